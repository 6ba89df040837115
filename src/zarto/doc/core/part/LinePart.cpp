#include "zarto/doc/core/part/LinePart.h"

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::doc::core {

void LinePart::setCloneValues(const CoreComponent& source) { copyFrom(source, "LinePart::setCloneValues"); }

void LinePart::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    // From the first corner to the second as stored, as the e-book draws it:
    // a level or upright line has an empty rectangle but is still seen.
    if (!(lineThicknessPartInherited() > 0.0)) return;
    const auto line = lineColorPartInherited();
    const FrameBoundary* frame = frameBoundary();
    if (!line || !frame) return;
    const Boundary& b = boundary();
    gc.setPaintMode();
    gc.drawLine(RectDouble(b.x(), b.y(), b.x2(), b.y2()), *line, frame->normThicknessDisp(gc.tran(), gc.stack()));
}

void LinePart::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeLine(*this);
    DocComposite::writeZRT(writer);
}

}  // namespace zarto::doc::core
