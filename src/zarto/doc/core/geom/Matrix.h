#pragma once
// Two-dimensional affine matrix with a debugging label, and the owner label
// it keeps inline.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

// A short label that may be null, held in a fixed buffer so that making a
// matrix never touches the heap. Labels are class names, perhaps followed
// by " Pre"; a longer one is cut to kCapacity bytes at a character boundary.
class InlineLabel {
public:
    static constexpr size_t kCapacity = 39;

    constexpr InlineLabel() noexcept = default;  // null
    explicit InlineLabel(std::optional<std::string_view> text) noexcept { assign(text); }
    // Never null. Matrices are made by the million; taking the text without
    // an optional around it spares the hot constructors a stall on the
    // optional's flag.
    constexpr explicit InlineLabel(std::string_view text) noexcept { assign(text); }

    void assign(std::optional<std::string_view> text) noexcept {
        if (text)
            assign(*text);
        else
            len_ = kNull;
    }
    constexpr void assign(std::string_view text) noexcept {
        size_t n = text.size();
        if (n > kCapacity) {
            n = kCapacity;
            // Back up to the start of a UTF-8 character.
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        }
        if (std::is_constant_evaluated())
            for (size_t i = 0; i < n; ++i) text_[i] = text[i];
        else
            std::memcpy(text_, text.data(), n);
        len_ = static_cast<uint8_t>(n);
    }
    // Empty for a null label; the view lives as long as the label.
    std::optional<std::string_view> view() const noexcept {
        if (len_ == kNull) return std::nullopt;
        return std::string_view(text_, len_);
    }
    // The label, or "null".
    std::string_view text() const noexcept {
        return len_ == kNull ? std::string_view("null") : std::string_view(text_, len_);
    }

private:
    static constexpr uint8_t kNull = 0xFF;
    char text_[kCapacity] = {};
    uint8_t len_ = kNull;
};

// The six elements of an affine map without the object around them: what
// the matrix stack keeps per level and multiplies on every push. Matrix
// uses the same products, so both give the same bits.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    // This map first, then `o`.
    Affine multi(const Affine& o) const noexcept {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    // The same for a translation (only d, tx and ty of this map enter).
    Affine multiTran(const Affine& o) const noexcept {
        return {o.a, o.b, o.c * d, o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
    }
    Affine inverse() const noexcept {
        const double det = d * a - b * c;
        return {d / det, -b / det, -c / det, a / det, (ty * c - tx * d) / det, (b * tx - a * ty) / det};
    }
    void apply(double x, double y, double& outX, double& outY) const noexcept {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }
    // Bounding box of the four mapped corners.
    RectEdges boundsOf(double x, double y, double x2, double y2) const noexcept {
        double px[4], py[4];
        apply(x, y, px[0], py[0]);
        apply(x, y2, px[1], py[1]);
        apply(x2, y, px[2], py[2]);
        apply(x2, y2, px[3], py[3]);
        double minX = px[0], minY = py[0], maxX = px[0], maxY = py[0];
        for (int i = 1; i < 4; ++i) {
            minX = nanMin(minX, px[i]);
            minY = nanMin(minY, py[i]);
            maxX = nanMax(maxX, px[i]);
            maxY = nanMax(maxY, py[i]);
        }
        return {minX, minY, maxX, maxY};
    }
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty). Never changed after it is
// built: every operation answers a new matrix (with owner "No Owner").
class Matrix : public CoreComponent {
public:
    static constexpr std::string_view kNoOwner = "No Owner";

    // The identity.
    Matrix() noexcept : Matrix(1.0, 0.0, 0.0, 1.0, 0.0, 0.0) {}
    Matrix(double a, double b, double c, double d, double tx, double ty) noexcept
        : Matrix(noOwnerLabel(), a, b, c, d, tx, ty) {}
    // std::nullopt (or nullptr) gives a null owner, printed "null".
    Matrix(std::optional<std::string_view> owner, double a, double b, double c, double d, double tx, double ty) noexcept
        : owner_(owner), a_(a), b_(b), c_(c), d_(d), tx_(tx), ty_(ty) {}
    Matrix(const InlineLabel& owner, double a, double b, double c, double d, double tx, double ty) noexcept
        : owner_(owner), a_(a), b_(b), c_(c), d_(d), tx_(tx), ty_(ty) {}
    Matrix(const InlineLabel& owner, const Affine& m) noexcept : Matrix(owner, m.a, m.b, m.c, m.d, m.tx, m.ty) {}
    // Owner "No Owner".
    explicit Matrix(const Affine& m) noexcept : Matrix(noOwnerLabel(), m) {}
    Matrix(std::nullptr_t, double a, double b, double c, double d, double tx, double ty) noexcept
        : Matrix(std::nullopt, a, b, c, d, tx, ty) {}

    double a() const noexcept { return a_; }
    double b() const noexcept { return b_; }
    double c() const noexcept { return c_; }
    double d() const noexcept { return d_; }
    double tx() const noexcept { return tx_; }
    double ty() const noexcept { return ty_; }
    Affine elements() const noexcept { return {a_, b_, c_, d_, tx_, ty_}; }
    const InlineLabel& ownerLabel() const noexcept { return owner_; }
    // Who pushed the matrix (debugging only); empty when null. The view
    // points into this matrix.
    std::optional<std::string_view> owner() const noexcept { return owner_.view(); }

    // This matrix first, then `other`: maps p to other(this(p)).
    Matrix multi(const Matrix& other) const noexcept;
    // The same product for a this matrix that is a translation: its a is
    // taken as 1 and b and c as 0 (only d, tx and ty enter).
    Matrix multiTran(const Matrix& other) const noexcept;
    // No test of the determinant: a singular matrix gives infinite or NaN
    // elements.
    Matrix inverse() const noexcept;
    // Bounding box of the four mapped corners.
    RectDouble rectMaximal(double x, double y, double x2, double y2) const noexcept;

    PointDouble apply(double x, double y) const noexcept {
        return PointDouble(a_ * x + c_ * y + tx_, b_ * x + d_ * y + ty_);
    }
    void apply(double x, double y, double& outX, double& outY) const noexcept {
        outX = a_ * x + c_ * y + tx_;
        outY = b_ * x + d_ * y + ty_;
    }

    // One shared identity, owner "No Owner".
    static const Matrix& identity();

    // "Matrix (owner)", then the pairs (a, b), (c, d), (tx, ty), each line
    // ended by a carriage return.
    std::string toString() const override;
    using CoreComponent::toString;
    std::string_view shortName() const override { return "Matrix"; }
    // All elements 0 and a null owner.
    Ref<CoreComponent> newClone() const override;
    // Copies the elements and the owner; the source must be a Matrix.
    void setCloneValues(const CoreComponent& source) override;

private:
    static const InlineLabel& noOwnerLabel() noexcept {
        static constexpr InlineLabel label(kNoOwner);
        return label;
    }

    InlineLabel owner_;
    double a_, b_, c_, d_, tx_, ty_;
};

}  // namespace zarto::doc::core
