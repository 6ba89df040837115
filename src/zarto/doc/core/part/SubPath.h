#pragma once
// One figure of a path: its segments in drawing order, linked in a ring so
// that each segment finds its start at the end of the one before.
#include <cstddef>
#include <vector>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/part/PathSegment.h"

namespace zarto::doc::core {

class SubPath : public PathElement {
public:
    SubPath();
    // The segment list shares the figure's heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    // Links the segment into the ring after the last one and takes it in.
    // A segment still in a figure is refused (InvalidArgument).
    void appendSegment(Ref<PathSegment> segment);
    // Unlinks the segment (which keeps its own links) and lets it go.
    void removeSegment(PathSegment& segment);
    // Appends a close unless the figure is closed already; an empty figure
    // has nothing to close.
    void close();
    bool isClosed() const;

    // The figure into the context's current path. A figure that does not
    // begin with a move starts at its ring start, the end of its last segment.
    void appendSegments(sys::central::AbsGraphicContext& gc) const;
    void collectPoints(std::vector<Ref<AbsPoint>>& points) const;
    void transform(const Matrix& m);
    // Segment by segment over the shorter of the two figures; the source
    // must match the receiver's shapes (TypeError otherwise).
    void copyValuesFrom(const SubPath& source);
    // The box around every end and control point; the zero rectangle when
    // the figure is empty.
    Ref<RectDouble> rect() const;

    int32_t count() const { return segments_->count(); }
    PathSegment& segment(int32_t i) const;
    // The path that holds the figure, or none.
    Path* blockParent() const;

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "SubPath"; }
    Ref<CoreComponent> newClone() const override { return makeRef<SubPath>(); }
    void postSerialize() override;
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<ManyComposite> segments_;
};

}  // namespace zarto::doc::core
