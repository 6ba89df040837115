#pragma once
// The rectangle: filled, then framed, with its inherited graphic values.
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class RectPart : public TwoPoint {
public:
    // The zero rectangle; the reader or the copy step gives the rest.
    RectPart() = default;
    // A rectangle drawn by the user, in page coordinates: a new identifier
    // and the all-unset graphic style, so every value comes from the book.
    static Ref<RectPart> brandNew(double x, double y, double x2, double y2);

    std::string_view shortName() const override { return "Rect"; }
    Ref<CoreComponent> newClone() const override { return makeRef<RectPart>(); }
    void setCloneValues(const CoreComponent& source) override;
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view idPrefix() const override { return "rect"; }
};

}  // namespace zarto::doc::core
