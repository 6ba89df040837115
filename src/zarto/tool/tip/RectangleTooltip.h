/*
 * Plugs a rectangle into the drag gesture of the base, which handles the mouse, the minimum size
 * and the undo step.
 */
#pragma once
// The creation tool for rectangles.
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/tool/tip/RectBasedTooltip.h"

namespace zarto::tool::tip {

class RectangleTooltip : public RectBasedTooltip {
public:
    RectangleTooltip() = default;

    std::string_view shortName() const override { return "RectangleTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<RectangleTooltip>();
    }
    bool isRectTool() const override { return true; }
    // The page is not needed: on a release the corners arrive sorted and already in its form
    // coordinates.
    doc::core::Ref<doc::core::Part> createPart(doc::core::CorePage&, double x, double y, double x2,
                                               double y2) override {
        return doc::core::RectPart::brandNew(x, y, x2, y2);
    }
};

}  // namespace zarto::tool::tip
