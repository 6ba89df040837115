#pragma once
// The path part: free-form figures of move, line, curve and close segments.
// It keeps no rectangle and no origin: its points are in the coordinates of
// its parent, so moving, resizing and undoing act on the points themselves.
// A path is never rotated.
#include <vector>

#include "zarto/doc/core/part/PathBoundary.h"
#include "zarto/doc/core/part/SinglePart.h"

namespace zarto::doc::core {

class Path : public SinglePart {
public:
    // A frame around an empty path boundary, both owned by the path.
    Path();
    // A path, its path boundary and its frame share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;
    // For the path creation tool: the all-unset style, an identifier, no figure yet.
    static Ref<Path> brandNew();
    // For the line creation tool: one open figure from (x1, y1) to (x2, y2).
    static Ref<Path> brandNewLineSegment(double x1, double y1, double x2, double y2);

    PathBoundary& pathBoundary() const;
    void appendSegment(Ref<PathSegment> segment) { pathBoundary().appendSegment(std::move(segment)); }
    void appendSubPath(Ref<SubPath> sub) { pathBoundary().appendSubPath(std::move(sub)); }
    void startNewSubpath() { pathBoundary().startNewSubpath(); }
    void closeSubpath() { pathBoundary().closeSubpath(); }
    // Every editable point, in drawing order.
    std::vector<Ref<AbsPoint>> collectPoints() const;
    // Moves one of the path's points to a display position; the caller repaints.
    void setPointDisp(AbsPoint& point, double x, double y) const;

    // Its points move: a path boundary takes no coordinates of its own.
    void adjustToPage(const Block& page) override;
    std::string_view idPrefix() const override { return "path"; }
    std::string_view shortName() const override { return "Path"; }
    bool hasRotation() const override { return false; }
    void resetTransformSelf(MatrixStack&) const override {}
    // Scales every point about the old rectangle's centre onto the new
    // rectangle's centre; an axis without extent keeps its size.
    void setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) override;
    // Scales and moves the points so that their extent becomes the form rectangle.
    void setBoundaryForm(const RectDouble& form);
    // Fills by the even-odd rule and strokes the figures.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    void search(const DepthCondition& depth, const Condition& condition, SearchResults& results) override;
    using SinglePart::search;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    void printChildren(sys::util::TabbedStream& s) const override;
    Ref<CoreComponent> newClone() const override { return makeRef<Path>(); }
};

}  // namespace zarto::doc::core
