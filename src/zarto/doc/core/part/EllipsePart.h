#pragma once
// The ellipse inscribed in the part's rectangle, filled and stroked.
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class EllipsePart : public TwoPoint {
public:
    // The zero rectangle; the reader or the copy step gives the rest.
    EllipsePart() = default;
    // An ellipse drawn by the user, in page coordinates: a new identifier
    // and the all-unset graphic style, so every value comes from the book.
    static Ref<EllipsePart> brandNew(double x, double y, double x2, double y2);

    std::string_view shortName() const override { return "Ellipse"; }
    Ref<CoreComponent> newClone() const override { return makeRef<EllipsePart>(); }
    void setCloneValues(const CoreComponent& source) override;
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view idPrefix() const override { return "ellipse"; }
};

}  // namespace zarto::doc::core
