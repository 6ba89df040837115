#pragma once
// The line part as documents hold it: read, copied and written like the
// other shapes, it draws nothing of its own (the line tool makes paths
// instead); on the screen only the design overlays show it.
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class LinePart : public TwoPoint {
public:
    LinePart() = default;

    std::string_view shortName() const override { return "Line"; }
    Ref<CoreComponent> newClone() const override { return makeRef<LinePart>(); }
    void setCloneValues(const CoreComponent& source) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view idPrefix() const override { return "line"; }
};

}  // namespace zarto::doc::core
