#pragma once
// An operation made by a tip: it finds its book panel and window through the
// tip's tool and that tool's book adapter. It keeps its tip alive.
#include "zarto/Forward.h"
#include "zarto/op/core/Operation.h"

namespace zarto::op::core {

class AbsTipOperation : public Operation {
public:
    explicit AbsTipOperation(sys::actions::Tooltip& tip);
    ~AbsTipOperation() override;

    sys::actions::Tooltip& tip() const { return *tip_; }
    // Only the inner composite of a composite with its own steps has none.
    bool hasTip() const { return tip_ != nullptr; }

    // None when the tip is not in a view.
    zarto::app::inter::AppBookPanel_I* bookPanel() const override;
    zarto::app::inter::AppMainWindow_I* win() const override;

protected:
    // Without a tip: shown nowhere.
    AbsTipOperation();

private:
    doc::core::Ref<sys::actions::Tooltip> tip_;
};

}  // namespace zarto::op::core
