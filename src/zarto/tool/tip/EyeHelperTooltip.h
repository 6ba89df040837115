#pragma once
// The tool that marks one text line.
// Its gestures and commands come with its own issue; until then it is a
// tip that answers its tool query and the base's neutral values.
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class EyeHelperTooltip : public sys::actions::Tooltip {
public:
    EyeHelperTooltip() = default;

    bool isEyeHelperTool() const override { return true; }
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "EyeHelperTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<EyeHelperTooltip>();
    }
};

}  // namespace zarto::tool::tip
