#pragma once
// The unsaved group that frames the parts of a multiple selection. Its
// members stay where they are (on their page); the group only refers to them
// and is shown through the block whose child frame holds them, its display
// parent, without being one of that block's children.
#include <vector>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/tree/CompPart.h"

namespace zarto::tool::sel {

class TransientGroup : public doc::core::CompPart {
public:
    TransientGroup();

    // The framed parts, in the order they were added.
    const std::vector<doc::core::Ref<doc::core::Part>>& groupElements() const { return elements_; }
    void addElement(doc::core::Ref<doc::core::Part> part);

    std::string_view idPrefix() const override { return "trans"; }
    bool isTransientGroup() const override { return true; }
    // Resizing the frame moves and scales every member from the group's
    // current display rectangle into the new one; the flag goes on unchanged.
    void setBoundaryDispNoRotation(const doc::core::RectDouble& disp, int32_t flag) override;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<TransientGroup>(); }

private:
    std::vector<doc::core::Ref<doc::core::Part>> elements_;
};

// The bounding box of the group's members, in the frame in which their
// boundaries are given; recomputed on every read. No members: an empty
// rectangle at the origin.
class TransientGroupBoundary : public doc::core::DerivedRectBoundary {
public:
    using doc::core::DerivedRectBoundary::rect;
    doc::core::Ref<doc::core::RectDouble> rect() const override;
    double x() const override { return box().x; }
    double y() const override { return box().y; }
    double x2() const override { return box().x2; }
    double y2() const override { return box().y2; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<TransientGroupBoundary>();
    }

private:
    doc::core::RectDouble box() const;
};

}  // namespace zarto::tool::sel
