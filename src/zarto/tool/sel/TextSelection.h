#pragma once
// The text selection: the tip of a caret or a range in a story. So far the
// kind itself and the two ends with the split records the text model keeps
// in it (its range view), which the reflow and token-join steps hand on; its
// caret and range tips and the caret blinker come with the cursor references.
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::sel {

class TextSelection : public sys::actions::Tooltip, public doc::core::TwoTokenRef {
public:
    TextSelection() = default;

    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "TextSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<TextSelection>(); }
};

}  // namespace zarto::tool::sel
