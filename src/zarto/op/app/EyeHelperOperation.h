#pragma once
// One move of the reading-line mark: marks the target line (none removes the
// mark) and brings it into view, going to its page group and panning as
// needed. Undo marks the line of before again and gives back the page and
// both scroll values; redo repeats the recorded page change and pans without
// working them out again. Never marks the package as modified.
#include "zarto/Forward.h"
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class PageGoToOperation;

class EyeHelperOperation : public AdapterOperation {
public:
    // Remembers where the tip's mark stands now.
    EyeHelperOperation(tool::tip::EyeHelperTooltip& tip, doc::core::AbsLine* target);
    ~EyeHelperOperation() override;

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    std::string_view shortName() const override { return "EyeHelperOperation"; }
    // The mark, the page shown and the scroll values, and the undo stack.
    zarto::app::inter::RefreshKinds refreshReach() const override {
        return zarto::app::inter::refresh::kView | zarto::app::inter::refresh::kUndo;
    }

    // What the execution made, for the tests of what it shows.
    bool wentToPage() const { return goTo_ != nullptr; }
    bool pannedX() const { return panX_ != nullptr; }
    bool pannedY() const { return panY_ != nullptr; }

private:
    tool::tip::EyeHelperTooltip& eye() const;

    // Held: a reflow may drop the line from its canvas before this runs.
    doc::core::Ref<doc::core::AbsLine> target_;
    doc::core::Ref<LineRefCache> before_;
    doc::core::Ref<LineRefCache> after_;
    doc::core::Ref<PageGoToOperation> goTo_;
    doc::core::Ref<PanXOperation> panX_;
    doc::core::Ref<PanYOperation> panY_;
};

}  // namespace zarto::op::app
