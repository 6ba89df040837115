/*
 * Makes, copies, paints and writes a rectangle part, drawing the frame over the fill and writing
 * the part's own record before what DocComposite adds.
 */
#include "zarto/doc/core/part/RectPart.h"

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::doc::core {

Ref<RectPart> RectPart::brandNew(double x, double y, double x2, double y2) {
    auto part = makeRef<RectPart>();
    part->makeBrandNew(x, y, x2, y2);
    return part;
}

void RectPart::setCloneValues(const CoreComponent& source) { copyFrom(source, "RectPart::setCloneValues"); }

void RectPart::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    // Fill and frame are decided apart: zero opacity or a missing fill colour still leaves the
    // frame.
    if (opacityPartInherited() > 0.0)
        if (auto fill = fillColorAlpha()) gc.fillRect(boundary().extent(), *fill);
    if (lineThicknessPartInherited() > 0.0) {
        gc.setPaintMode();
        auto line = lineColorPartInherited();
        // Without a frame boundary or a line colour no line is drawn.
        if (FrameBoundary* frame = frameBoundary(); frame && line) frame->paintSelf(gc, clip, *line);
    }
}

void RectPart::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeRectPart(*this);
    DocComposite::writeZRT(writer);
}

}  // namespace zarto::doc::core
