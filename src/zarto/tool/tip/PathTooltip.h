#pragma once
// The creation tool for paths.
// Its gestures and commands come with its own issue; until then it is a
// tip that answers its tool query and the base's neutral values.
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class PathTooltip : public sys::actions::Tooltip {
public:
    PathTooltip() = default;

    bool isPathTool() const override { return true; }
    // The tool's own choice of drawing mode: the base's commands switch to
    // this tip and then ask it. Its modes come with its own work; until then
    // the choice changes and records nothing (the base's version would
    // switch to this tip a second time).
    void activateBezier() override {}
    void activatePoly() override {}
    void activateQuad() override {}
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "PathTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PathTooltip>(); }
};

}  // namespace zarto::tool::tip
