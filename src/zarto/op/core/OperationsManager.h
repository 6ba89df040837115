#pragma once
// The undo stack of one package. What the tips use of it so far: recording
// and executing an operation, and the two positions.
#include <cstdint>
#include <vector>

#include "zarto/op/core/Operation.h"

namespace zarto::op::core {

class OperationsManager : public doc::core::CoreComponent {
public:
    // Records the operation (the undone ones above the top are dropped), then
    // executes it.
    void exec(doc::core::Ref<Operation> op);

    // The last done operation, -1 when none; the last recorded one, -1 when none.
    int32_t topIndex() const { return topIndex_; }
    int32_t topMostIndex() const { return topMostIndex_; }
    int32_t count() const { return static_cast<int32_t>(operations_.size()); }
    Operation& at(int32_t index) const { return *operations_.at(static_cast<size_t>(index)); }

    std::string_view shortName() const override { return "OperationsManager"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    void pushPrivate(doc::core::Ref<Operation> op);
    void topAll();

    int32_t topIndex_ = -1;
    std::vector<doc::core::Ref<Operation>> operations_;
    int32_t topMostIndex_ = -1;
};

}  // namespace zarto::op::core
