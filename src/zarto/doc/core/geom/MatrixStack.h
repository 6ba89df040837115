#pragma once
// Transform stack between form coordinates (document points) and display
// coordinates (pixels): each level keeps the pushed matrix, the cumulative
// matrix to level 0 and its inverse, so both directions cost one mapping.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/util/InlineVector.h"

namespace zarto::doc::core {

// A level's label text that lives as long as the program (a literal, or a
// block's short name), perhaps followed by " Pre": a level keeps it by
// pointer instead of copying it on every push.
class LastingLabel {
public:
    template <size_t N>
    consteval explicit LastingLabel(const char (&text)[N]) noexcept
        : text_(text), size_(static_cast<uint32_t>(N - 1)) {}
    // The caller vouches that `text` lasts.
    static constexpr LastingLabel of(std::string_view text) noexcept { return LastingLabel(text, false); }
    // `text` followed by " Pre".
    static constexpr LastingLabel pre(std::string_view text) noexcept { return LastingLabel(text, true); }

    std::string_view text() const noexcept { return {text_, size_}; }
    bool isPre() const noexcept { return pre_; }

private:
    // Sixteen bytes, so that it is handed over in registers. Labels are
    // short class names.
    constexpr LastingLabel(std::string_view text, bool pre) noexcept
        : text_(text.data()), size_(static_cast<uint32_t>(text.size())), pre_(pre) {}
    const char* text_;
    uint32_t size_;
    bool pre_ = false;
};

// Stacks are built per question and live on the call stack: the first
// kInlineLevels levels are held inline, so a push, a pop and a mapping never
// touch the heap; deeper stacks grow onto the heap instead of failing.
class MatrixStack : public ZrtObj {
public:
    // The depth the model is laid out for: the view's two levels, one per
    // enclosing element and three per rotated element fit well within it.
    static constexpr int32_t kDesignDepth = 100;
    static constexpr int32_t kInlineLevels = 16;

    // Level 0: three identities.
    MatrixStack() noexcept;
    MatrixStack(const MatrixStack& other) = default;
    // The source is left as a fresh stack.
    MatrixStack(MatrixStack&& other) noexcept;
    MatrixStack& operator=(const MatrixStack& other) = default;
    MatrixStack& operator=(MatrixStack&& other) noexcept;
    ~MatrixStack() override = default;

    // m is applied to a point first, the levels below afterwards.
    void push(const Matrix& m);
    // m taken as a pure scale (only its a and d enter the product).
    void pushScale(const Matrix& m);
    // m taken as a translation (see Matrix::multiTran).
    void pushTran(const Matrix& m);
    // Takes the top level off; at level 0 it does nothing. Inline, as the
    // paint walk's pushes: three of each per cell.
    void pop() noexcept {
        if (levels_.size() > 1) levels_.pop_back();
    }

    void translate(std::string_view owner, double dx, double dy);
    // The same with a label kept by pointer (the paint walk's pushes).
    void translate(LastingLabel owner, double dx, double dy) noexcept {
        levels_.emplace_back(owner, levels_.back(), dx, dy);
    }
    // translate(first, dx, dy), then translate(second, dx2, dy2): the same
    // two levels, made with one look at the room left (a canvas pushes its
    // origin and its top line's together).
    void translateTwice(LastingLabel first, double dx, double dy, LastingLabel second, double dx2,
                        double dy2) noexcept {
        if (levels_.size() + 2 <= levels_.capacity()) {
            const Level& made = levels_.emplaceWithinCapacity(first, levels_.back(), dx, dy);
            levels_.emplaceWithinCapacity(second, made, dx2, dy2);
            return;
        }
        translate(first, dx, dy);
        translate(second, dx2, dy2);
    }
    // The view's display scale (owner "Book Adapter").
    void scalePre(double s);
    // A path's point scale (owner "Path").
    void scalePre(double sx, double sy);
    // About the current origin, in degrees; 0, 90, 180 and 270 are exact.
    void rotatePre(std::string_view owner, double degrees);
    void rotatePre(LastingLabel owner, double degrees);
    // The sine and cosine rotatePre uses: exact at the right angles.
    static void rotationSinCos(double degrees, double& sin, double& cos) noexcept;

    // Form to display, through the current matrix.
    PointDouble point(double x, double y) const noexcept {
        double px, py;
        levels_.back().cumulative.apply(x, y, px, py);
        return PointDouble(px, py);
    }
    PointDouble point(const AbsPoint& p) const { return point(p.x(), p.y()); }
    // The two mapped corners in the order given (not normalised).
    RectDouble rect(const AbsRect& r) const noexcept;
    RectDouble rectNotProper(const AbsRect& r) const noexcept { return rect(r); }
    // Normalised: never of negative size.
    RectDouble rectProper(const AbsRect& r) const noexcept;
    // Bounding box of the four mapped corners.
    RectDouble rectMaximal(const AbsRect& r) const noexcept;
    // rect and rectProper on bare corners, for the paint walk.
    RectEdges edges(const RectEdges& r) const noexcept {
        RectEdges m;
        levels_.back().cumulative.apply(r.x, r.y, m.x, m.y);
        levels_.back().cumulative.apply(r.x2, r.y2, m.x2, m.y2);
        return m;
    }
    RectEdges edgesProper(const RectEdges& r) const noexcept { return edges(r).ordered(); }
    // Length of the image of (length, 0) seen from the image of (0, 0).
    double tranFormToDisp(double length) const noexcept;

    // Display to form, through the current inverse.
    RectDouble recti(const AbsRect& r) const noexcept;
    double tranDispToForm(double length) const noexcept;

    // Display width in whole pixels of a line of form thickness t, at least
    // one pixel; 0 when it is thinner than `minDisp` (or undefined).
    double normThicknessFormToDisp(double t, double minDisp) const noexcept;
    // The form thickness that covers that whole number of pixels, or 0.
    double normThicknessFormToForm(double t, double minDisp) const noexcept;
    // Both at once, measuring the line once (every framed block of the
    // paint walk asks it).
    void normThickness(double t, double minDisp, double& form, double& disp) const noexcept {
        double x1, y1, x0, y0;
        const Affine& m = levels_.back().cumulative;
        m.apply(t, 0.0, x1, y1);
        m.apply(0.0, 0.0, x0, y0);
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double l = std::sqrt(dx * dx + dy * dy);
        if (l < minDisp) {
            form = disp = 0.0;
            return;
        }
        // Halves go up; an undefined length rounds to 0.
        const double shown = l < 1.0 ? 1.0 : l;
        const double pixels = std::isnan(shown) ? 0.0 : std::floor(shown + 0.5);
        disp = pixels;
        form = t * pixels / l;
    }

    // The levels keep bare elements; these make the matrix object on request.
    Matrix current() const noexcept { return Matrix(levels_.back().cumulative); }
    Matrix currentInverse() const noexcept { return Matrix(currentInverseElements()); }
    const Affine& currentElements() const noexcept { return levels_.back().cumulative; }
    const Affine& currentInverseElements() const noexcept { return inverseAt(levels_.size() - 1); }
    int32_t top() const noexcept { return static_cast<int32_t>(levels_.size()) - 1; }
    double lastSin() const noexcept { return lastSin_; }
    double lastCos() const noexcept { return lastCos_; }

    // "Matrix Stack", then per level the pushed and the cumulative matrix
    // side by side and the pusher's label.
    std::string toString() const override;
    using ZrtObj::toString;
    std::string_view shortName() const override { return "MatrixStack"; }

private:
    enum class Product { General, Scale, Tran };

    // Plain elements: a level is made on every push and must cost no more
    // than its products. Its inverse is worked out the first time it is
    // asked for (most levels of the paint walk never are), from the same
    // elements and by the same steps as at the push, so its bits are the
    // same. Stacks are touched on one thread, as the document is.
    enum class Pending : uint8_t {
        None,
        // From the cumulative matrix.
        Whole,
        // A translation on a level with a computed inverse: its linear part
        // taken over from the level below, the offsets divided anew.
        Offsets,
    };
    // The matrix a level was pushed with, for the debug text only: a
    // translation keeps its offsets alone (its linear part is the identity).
    union Pushed {
        Pushed() noexcept : whole() {}
        explicit Pushed(const Affine& m) noexcept : whole(m) {}
        Pushed(double dx, double dy) noexcept : offsets{dx, dy} {}
        Affine whole;
        double offsets[2];
    };
    struct Level {
        // Level 0: the identity, "No Owner".
        Level() noexcept : lasting(Matrix::kNoOwner), inverse() {}
        Level(const InlineLabel& o, const Affine& p, const Affine& c) noexcept
            : copied(o), pushed(p), cumulative(c), inverted(true), pending(Pending::Whole) {}
        Level(LastingLabel o, const Affine& p, const Affine& c) noexcept
            : lasting(o.text()),
              lastingPre(o.isPre()),
              pushed(p),
              cumulative(c),
              inverted(true),
              pending(Pending::Whole) {}
        // A translation by (dx, dy) on `below`, the label made in place.
        Level(std::string_view o, const Level& below, double dx, double dy) noexcept;
        Level(LastingLabel o, const Level& below, double dx, double dy) noexcept
            : lasting(o.text()),
              lastingPre(o.isPre()),
              pushedTran(true),
              pushed(dx, dy),
              cumulative(Affine{1.0, 0.0, 0.0, 1.0, dx, dy}.multiTran(below.cumulative)),
              inverted(true),
              pending(below.inverted ? Pending::Offsets : Pending::Whole) {}

        // The label as the debug text shows it.
        std::string labelText() const;
        // A translation by (offsets[0], offsets[1]), or the whole matrix.
        Affine pushedMatrix() const noexcept {
            return pushedTran ? Affine{1.0, 0.0, 0.0, 1.0, pushed.offsets[0], pushed.offsets[1]} : pushed.whole;
        }

        // The label: a lasting text (perhaps with " Pre"), or a copy.
        std::string_view lasting;
        bool lastingPre = false;
        std::optional<InlineLabel> copied;
        bool pushedTran = false;
        Pushed pushed;
        Affine cumulative;
        // Left unset at a push (most levels of the paint walk are never
        // inverted): a union is copied as its bytes, so copying a level
        // whose inverse is still pending reads no value.
        union {
            mutable Affine inverse;
        };
        // Whether `inverse` is (or will be) computed from `cumulative`
        // (level 0 holds the identity as it stands).
        bool inverted = false;
        mutable Pending pending = Pending::None;
    };

    // The inverse of level i, worked out with those below it first where
    // they are still pending (level 0 never is).
    const Affine& inverseAt(size_t i) const noexcept;
    template <class Label>
    void pushMatrix(Product kind, const Label& owner, const Affine& m);
    // Back to level 0 alone.
    void reset() noexcept;

    sys::util::InlineVector<Level, kInlineLevels> levels_;
    double lastSin_ = 0.0;
    double lastCos_ = 0.0;
};

}  // namespace zarto::doc::core
