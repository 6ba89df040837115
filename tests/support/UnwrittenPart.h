#pragma once
// A kind of part that has no write operation of its own, for tests of what a
// save does when it meets one.
#include <string_view>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::test {

class UnwrittenPart : public doc::core::SinglePart {
public:
    UnwrittenPart() { boundary(doc::core::makeRef<doc::core::RectBoundary>(this, 0, 0, 1, 1)); }
    std::string_view idPrefix() const override { return "unwritten"; }
    std::string_view shortName() const override { return "Unwritten"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<UnwrittenPart>(); }
};

}  // namespace zarto::test
