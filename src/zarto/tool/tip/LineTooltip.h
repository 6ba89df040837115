#pragma once
// The creation tool for lines: a one-segment path from the press point to
// the last drag point, of any length, a click making one of none.
#include "zarto/doc/core/part/Path.h"
#include "zarto/tool/tip/RectBasedTooltip.h"

namespace zarto::tool::tip {

class LineTooltip : public RectBasedTooltip {
public:
    LineTooltip() = default;

    std::string_view shortName() const override { return "LineTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<LineTooltip>(); }
    bool isLineTool() const override { return true; }
    doc::core::Ref<doc::core::Part> createPart(doc::core::CorePage&, double x, double y, double x2,
                                               double y2) override {
        return doc::core::Path::brandNewLineSegment(x, y, x2, y2);
    }
    // The points unordered and no minimum length.
    void mouseReleased(const MouseEvent& e, double x, double y) override;
};

}  // namespace zarto::tool::tip
