#include "zarto/doc/core/part/EllipsePart.h"

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::doc::core {

using supp::ZrtColor;

Ref<EllipsePart> EllipsePart::brandNew(double x, double y, double x2, double y2) {
    auto part = makeRef<EllipsePart>();
    part->makeBrandNew(x, y, x2, y2);
    return part;
}

void EllipsePart::setCloneValues(const CoreComponent& source) { copyFrom(source, "EllipsePart::setCloneValues"); }

void EllipsePart::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    // The drawing interface fills when the opacity is above 0 and strokes
    // when the display thickness is; a missing colour turns its half off.
    const ZrtColor none(0, 0, 0, 0);
    const auto fill = fillColorAlpha();
    const auto line = lineColorPartInherited();
    const FrameBoundary* frame = frameBoundary();
    const double disp = line && frame ? frame->normThicknessDisp(gc.tran(), gc.stack()) : 0.0;
    gc.printEllipse(boundary().extent(), fill.value_or(none), line.value_or(none), fill ? opacityPartInherited() : 0.0,
                    lineThicknessPartInherited(), disp);
}

void EllipsePart::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeEllipse(*this);
    DocComposite::writeZRT(writer);
}

}  // namespace zarto::doc::core
