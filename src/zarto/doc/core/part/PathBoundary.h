#pragma once
// The boundary of a path: the path's figures themselves. Every rectangle the
// part base asks of it is computed from the points; setting a coordinate
// does nothing, since a path changes only through its points.
#include <vector>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/SubPath.h"

namespace zarto::doc::core {

class PathBoundary : public Boundary {
public:
    PathBoundary();
    // Its figure list made in the heap block of the object at block when
    // that has a room left for it (a path keeps one; see makeRefIn).
    explicit PathBoundary(const void* block);

    using Boundary::h;
    using Boundary::rect;
    using Boundary::w;
    using Boundary::x;
    using Boundary::x2;
    using Boundary::y;
    using Boundary::y2;

    // A new, empty figure at the end; it becomes the current one.
    void startNewSubpath();
    void appendSubPath(Ref<SubPath> sub);
    // Onto the current (last) figure; path data that does not begin with a
    // move starts a figure here.
    void appendSegment(Ref<PathSegment> segment);
    // Closes the current figure; nothing without one.
    void closeSubpath();
    void appendSegments(sys::central::AbsGraphicContext& gc) const;
    void collectPoints(std::vector<Ref<AbsPoint>>& points) const;
    void transform(const Matrix& m);

    int32_t count() const { return subPaths_->count(); }
    SubPath& subPath(int32_t i) const;
    // The owning path, or none.
    Path* path() const;

    // Figure by figure over the shorter list; the source must be a path
    // boundary (TypeError otherwise).
    void copyValuesFrom(const Boundary& other) override;
    double h() const override { return rect()->h; }
    void moveBy(double dx, double dy) override;
    // The union of the figures' rectangles, anew on every call; the zero
    // rectangle for a path without figures.
    Ref<RectDouble> rect() const override;
    double w() const override { return rect()->w; }
    double x() const override { return rect()->x; }
    double x2() const override { return rect()->x2; }
    double y() const override { return rect()->y; }
    double y2() const override { return rect()->y2; }

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "PathBoundary"; }
    Ref<CoreComponent> newClone() const override { return makeRef<PathBoundary>(); }
    void postSerialize() override;
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<ManyComposite> subPaths_;
};

}  // namespace zarto::doc::core
