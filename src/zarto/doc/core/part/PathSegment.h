#pragma once
// The segments of a path figure: a move to a point (starts a figure), a line,
// a quadratic and a cubic curve, and a close back to the figure's start. A
// segment stores only its own points: its start is the end of the segment
// before it in the figure's ring, which the sub-path keeps.
#include <cstddef>
#include <vector>

#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/part/CorePoint.h"
#include "zarto/doc/core/tree/Node.h"

namespace zarto::sys::central {
class AbsGraphicContext;
}
namespace zarto::io::zrt {
class AbsZrtWriter;
}

namespace zarto::doc::core {

class Path;

// Segments and sub-paths: a node with links to its neighbours in the same
// container. The links are side links; the container owns the elements.
class PathElement : public Node {
public:
    PathElement* prev() const { return prev_; }
    void prev(PathElement* p) { prev_ = p; }
    PathElement* next() const { return next_; }
    void next(PathElement* n) { next_ = n; }

private:
    PathElement* prev_ = nullptr;  // not owned
    PathElement* next_ = nullptr;  // not owned
};

class PathSegment : public PathElement {
public:
    // Adds the segment to the context's current path (form coordinates).
    virtual void appendSegment(sys::central::AbsGraphicContext& gc) const = 0;
    // Appends the segment's own point objects, which handles then move.
    virtual void collectPoints(std::vector<Ref<AbsPoint>>& points) const = 0;
    // Copies the source's coordinates into the receiver's points; the source
    // must have the receiver's shape (TypeError otherwise).
    virtual void copyValuesFrom(const PathSegment& source) = 0;
    // Grows the rectangle over the segment's points (not its start).
    virtual void maxRect(RectDouble& r) const = 0;
    virtual void transform(const Matrix& m) = 0;
    virtual void writeZRT(io::zrt::AbsZrtWriter& writer) = 0;
    // The first point: the start for move, line and close, the (first)
    // control point for curves.
    virtual double x() const = 0;
    virtual double y() const = 0;
    // The end point.
    virtual double x2() const = 0;
    virtual double y2() const = 0;

    // The path that holds the segment, or none.
    Path* blockParent() const;
    // The segment before (after) this one in its figure, or none when the
    // segment lies in no sub-path.
    const PathSegment* prevSegment() const;
    const PathSegment* nextSegment() const;

protected:
    // " [p q]", then the points through the path's form and display stacks
    // while the path is shown.
    void printPoints(sys::util::TabbedStream& s, std::initializer_list<const AbsPoint*> points) const;
};

// A segment with one end point of its own.
class AbsSegment : public PathSegment {
public:
    using PathSegment::x;
    using PathSegment::y;

    // The end point.
    virtual Ref<AbsPoint> p() const { return end_; }

    // Any move, line or close segment is a fitting source.
    void copyValuesFrom(const PathSegment& source) override;
    void maxRect(RectDouble& r) const override;
    void transform(const Matrix& m) override;
    void printBoundary(sys::util::TabbedStream& s) const override;

protected:
    AbsSegment() = default;
    explicit AbsSegment(Ref<AbsPoint> end) : end_(std::move(end)) {}
    const Ref<AbsPoint>& endPoint() const { return end_; }
    void endPoint(Ref<AbsPoint> p) { end_ = std::move(p); }

private:
    Ref<AbsPoint> end_;
};

// A segment that ends at its own end point: move and line.
class PointSegment : public AbsSegment {
public:
    // A new, unlinked segment of the receiver's class ending at (x, y).
    virtual Ref<PointSegment> newPointSegment(double x, double y) const = 0;

    void collectPoints(std::vector<Ref<AbsPoint>>& points) const override { points.push_back(endPoint()); }
    // The start: the end of the segment before; a segment in no figure
    // starts at its own end.
    double x() const override;
    double y() const override;
    double x2() const override { return endPoint() ? endPoint()->x() : 0.0; }
    double y2() const override { return endPoint() ? endPoint()->y() : 0.0; }
    void setCloneValues(const CoreComponent& source) override;

    // The end point and its two values share the segment's heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

protected:
    PointSegment() = default;
    // makeRefIn only compares the segment's address with the block its thread
    // allocated last; it never reads the segment. GCC 12 takes any address
    // handed on as const void* for a read and warns for a segment on the stack.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    PointSegment(double x, double y) : AbsSegment(makeRefIn<CorePoint>(this, this, x, y)) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
};

class MoveSegment : public PointSegment {
public:
    MoveSegment() = default;
    MoveSegment(double x, double y) : PointSegment(x, y) {}

    Ref<PointSegment> newPointSegment(double x, double y) const override { return makeRef<MoveSegment>(x, y); }
    void appendSegment(sys::central::AbsGraphicContext& gc) const override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view shortName() const override { return "Move "; }
    Ref<CoreComponent> newClone() const override { return makeRef<MoveSegment>(); }
};

class LineSegment : public PointSegment {
public:
    LineSegment() = default;
    LineSegment(double x, double y) : PointSegment(x, y) {}

    Ref<PointSegment> newPointSegment(double x, double y) const override { return makeRef<LineSegment>(x, y); }
    void appendSegment(sys::central::AbsGraphicContext& gc) const override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    std::string_view shortName() const override { return "Line "; }
    Ref<CoreComponent> newClone() const override { return makeRef<LineSegment>(); }
};

// Closes the figure: it ends where the figure began. Its stored point takes
// no part in the geometry.
class CloseSegment : public AbsSegment {
public:
    CloseSegment() : AbsSegment(makeRefIn<PointDouble>(this, 0, 0)) {}
    // The stored point shares the segment's heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    // A new point at the computed end, each time; changing it changes nothing.
    Ref<AbsPoint> p() const override { return makeRef<PointDouble>(x2(), y2()); }
    void appendSegment(sys::central::AbsGraphicContext& gc) const override;
    void collectPoints(std::vector<Ref<AbsPoint>>&) const override {}
    void maxRect(RectDouble&) const override {}
    // The end follows the figure's first point; nothing of its own moves.
    void transform(const Matrix&) override {}
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    double x() const override;
    double y() const override;
    // The end of the first segment after it that is not a close. A figure
    // of nothing but closes has no such point: (0, 0).
    double x2() const override;
    double y2() const override;
    std::string_view shortName() const override { return "Close"; }
    Ref<CoreComponent> newClone() const override { return makeRef<CloseSegment>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    const PathSegment* endSegment() const;
};

class CurveSegment : public PathSegment {
protected:
    CurveSegment() = default;
};

class QuadSegment : public CurveSegment {
public:
    QuadSegment() = default;
    QuadSegment(double cx, double cy, double x, double y)
        : control_(makeRefIn<PointDouble>(this, cx, cy)), end_(makeRefIn<PointDouble>(this, x, y)) {}
    // The points share the segment's heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    void appendSegment(sys::central::AbsGraphicContext& gc) const override;
    void collectPoints(std::vector<Ref<AbsPoint>>& points) const override;
    void copyValuesFrom(const PathSegment& source) override;
    void maxRect(RectDouble& r) const override;
    void transform(const Matrix& m) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    double x() const override { return control_->x(); }
    double y() const override { return control_->y(); }
    double x2() const override { return end_->x(); }
    double y2() const override { return end_->y(); }
    const PointDouble& control() const { return *control_; }
    const PointDouble& end() const { return *end_; }

    void printBoundary(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "Curve"; }
    Ref<CoreComponent> newClone() const override { return makeRef<QuadSegment>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<PointDouble> control_ = makeRefIn<PointDouble>(this);
    Ref<PointDouble> end_ = makeRefIn<PointDouble>(this);
};

class CubicSegment : public CurveSegment {
public:
    CubicSegment() = default;
    CubicSegment(double c1x, double c1y, double c2x, double c2y, double x, double y)
        : control1_(makeRefIn<PointDouble>(this, c1x, c1y)),
          control2_(makeRefIn<PointDouble>(this, c2x, c2y)),
          end_(makeRefIn<PointDouble>(this, x, y)) {}
    // The points share the segment's heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    void appendSegment(sys::central::AbsGraphicContext& gc) const override;
    void collectPoints(std::vector<Ref<AbsPoint>>& points) const override;
    void copyValuesFrom(const PathSegment& source) override;
    void maxRect(RectDouble& r) const override;
    void transform(const Matrix& m) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    double x() const override { return control1_->x(); }
    double y() const override { return control1_->y(); }
    double x2() const override { return end_->x(); }
    double y2() const override { return end_->y(); }
    const PointDouble& control1() const { return *control1_; }
    const PointDouble& control2() const { return *control2_; }
    const PointDouble& end() const { return *end_; }

    void printBoundary(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "Curve"; }
    Ref<CoreComponent> newClone() const override { return makeRef<CubicSegment>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<PointDouble> control1_ = makeRefIn<PointDouble>(this);
    Ref<PointDouble> control2_ = makeRefIn<PointDouble>(this);
    Ref<PointDouble> end_ = makeRefIn<PointDouble>(this);
};

}  // namespace zarto::doc::core
