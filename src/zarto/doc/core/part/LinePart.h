#pragma once
// The line part as documents hold it: read, copied and written like the
// other shapes (the line tool makes paths instead); it draws the stroke
// between its two corners.
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class LinePart : public TwoPoint {
public:
    LinePart() = default;

    std::string_view shortName() const override { return "Line"; }
    Ref<CoreComponent> newClone() const override { return makeRef<LinePart>(); }
    void setCloneValues(const CoreComponent& source) override;
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view idPrefix() const override { return "line"; }
};

}  // namespace zarto::doc::core
