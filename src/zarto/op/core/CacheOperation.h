#pragma once
// A step that refreshes the cached metrics of a subtree, the same on exec
// and undo.
#include "zarto/doc/core/tree/DocComposite.h"
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

class CacheOperation : public AbsTipOperation {
public:
    CacheOperation(sys::actions::Tooltip& tip, doc::core::DocComposite& target)
        : AbsTipOperation(tip), target_(&target) {}

    doc::core::DocComposite& target() const { return *target_; }

    void midExec() override { target_->cachePropagate(); }
    void midUndo() override { target_->cachePropagate(); }
    std::string_view shortName() const override { return "CacheOperation"; }

private:
    doc::core::Ref<doc::core::DocComposite> target_;
};

}  // namespace zarto::op::core
