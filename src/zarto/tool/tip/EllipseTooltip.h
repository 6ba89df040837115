/*
 * Plugs an ellipse into the rectangle-based creation tool: createPart makes a brand-new
 * EllipsePart from two corner points. The page argument is unused, so the part is not yet on a
 * page when it is handed back.
 */
#pragma once
// The creation tool for ellipses.
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/tool/tip/RectBasedTooltip.h"

namespace zarto::tool::tip {

class EllipseTooltip : public RectBasedTooltip {
public:
    EllipseTooltip() = default;

    std::string_view shortName() const override { return "EllipseTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<EllipseTooltip>(); }
    bool isEllipseTool() const override { return true; }
    doc::core::Ref<doc::core::Part> createPart(doc::core::CorePage&, double x, double y, double x2,
                                               double y2) override {
        return doc::core::EllipsePart::brandNew(x, y, x2, y2);
    }
};

}  // namespace zarto::tool::tip
