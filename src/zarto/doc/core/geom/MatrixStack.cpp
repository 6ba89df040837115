#include "zarto/doc/core/geom/MatrixStack.h"

#include <cmath>

#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

namespace {

constexpr double kPi = 3.141592653589793;

// Halves go up; an undefined length rounds to 0.
double roundHalfUp(double v) { return std::isnan(v) ? 0.0 : std::floor(v + 0.5); }

// Distance between the images of (length, 0) and (0, 0).
double mappedLength(const Affine& m, double length) {
    double x1, y1, x0, y0;
    m.apply(length, 0.0, x1, y1);
    m.apply(0.0, 0.0, x0, y0);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

RectDouble mapCorners(const Affine& m, const AbsRect& r) {
    double x1, y1, x2, y2;
    m.apply(r.x, r.y, x1, y1);
    m.apply(r.x2, r.y2, x2, y2);
    return RectDouble(x1, y1, x2, y2);
}

}  // namespace

MatrixStack::MatrixStack() noexcept { levels_.emplace_back(); }

// The object root has no state: it is copied, so that `other` is not read
// after a move.
MatrixStack::MatrixStack(MatrixStack&& other) noexcept
    : ZrtObj(other), levels_(std::move(other.levels_)), lastSin_(other.lastSin_), lastCos_(other.lastCos_) {
    other.reset();
}

MatrixStack& MatrixStack::operator=(MatrixStack&& other) noexcept {
    if (this == &other) return *this;
    levels_ = std::move(other.levels_);
    lastSin_ = other.lastSin_;
    lastCos_ = other.lastCos_;
    other.reset();
    return *this;
}

void MatrixStack::reset() noexcept {
    levels_.clear();
    levels_.emplace_back();
    lastSin_ = lastCos_ = 0.0;
}

template <class Label>
void MatrixStack::pushMatrix(Product kind, const Label& owner, const Affine& m) {
    const Affine& below = levels_.back().cumulative;
    const Affine cumulative = kind == Product::General ? m.multi(below)
                              : kind == Product::Tran  ? m.multiTran(below)
                                                       : Affine{below.a * m.a, below.b * m.a, below.c * m.d,
                                                               below.d * m.d, below.tx,      below.ty};
    // Made from locals: growing past the inline levels may move `below`.
    levels_.emplace_back(owner, m, cumulative);
}

void MatrixStack::push(const Matrix& m) { pushMatrix(Product::General, m.ownerLabel(), m.elements()); }
void MatrixStack::pushScale(const Matrix& m) { pushMatrix(Product::Scale, m.ownerLabel(), m.elements()); }
void MatrixStack::pushTran(const Matrix& m) { pushMatrix(Product::Tran, m.ownerLabel(), m.elements()); }

// As pushMatrix with Product::Tran, step for step. A translation keeps the
// linear part of the level below (multiTran multiplies it by one), so the
// inverse's linear part comes from the same four elements by the same
// divisions as the one below it: it is taken over, and only the offsets are
// divided anew (see inverseAt). Three of every four pushes of the paint walk
// are translations.
MatrixStack::Level::Level(std::string_view o, const Level& below, double dx, double dy) noexcept
    : copied(InlineLabel(o)),
      pushedTran(true),
      pushed(dx, dy),
      cumulative(Affine{1.0, 0.0, 0.0, 1.0, dx, dy}.multiTran(below.cumulative)),
      inverted(true),
      pending(below.inverted ? Pending::Offsets : Pending::Whole) {}

// Cut as a copied label would be (InlineLabel's capacity, at a character
// boundary), so both forms give the same text.
std::string MatrixStack::Level::labelText() const {
    if (copied) return std::string(copied->text());
    if (!lastingPre) return std::string(InlineLabel(lasting).text());
    std::string withPre(lasting);
    withPre += " Pre";
    return std::string(InlineLabel(std::string_view(withPre)).text());
}

const Affine& MatrixStack::inverseAt(size_t i) const noexcept {
    if (levels_[i].pending == Pending::None) return levels_[i].inverse;
    size_t from = i;
    while (levels_[from].pending != Pending::None) --from;
    for (size_t k = from + 1; k <= i; ++k) {
        const Level& l = levels_[k];
        if (l.pending == Pending::Whole) {
            l.inverse = l.cumulative.inverse();
        } else {
            const Affine& below = levels_[k - 1].inverse;
            const Affine& c = l.cumulative;
            const double det = c.d * c.a - c.b * c.c;
            l.inverse = {
                below.a, below.b, below.c, below.d, (c.ty * c.c - c.tx * c.d) / det, (c.b * c.tx - c.a * c.ty) / det};
        }
        l.pending = Pending::None;
    }
    return levels_[i].inverse;
}

void MatrixStack::translate(std::string_view owner, double dx, double dy) {
    // Made from the level below in place: growing past the inline levels
    // makes the new level before the old ones move.
    levels_.emplace_back(owner, levels_.back(), dx, dy);
}

void MatrixStack::scalePre(double s) {
    pushMatrix(Product::Scale, InlineLabel(std::string_view("Book Adapter")), Affine{s, 0.0, 0.0, s, 0.0, 0.0});
}

void MatrixStack::scalePre(double sx, double sy) {
    pushMatrix(Product::Scale, InlineLabel(std::string_view("Path")), Affine{sx, 0.0, 0.0, sy, 0.0, 0.0});
}

void MatrixStack::rotationSinCos(double degrees, double& sin, double& cos) noexcept {
    if (degrees == 0) {
        sin = 0.0;
        cos = 1.0;
    } else if (degrees == 90) {
        sin = 1.0;
        cos = 0.0;
    } else if (degrees == 180) {
        sin = 0.0;
        cos = -1.0;
    } else if (degrees == 270) {
        sin = -1.0;
        cos = 0.0;
    } else {
        const double radians = (degrees * kPi) / 180;
        sin = std::sin(radians);
        cos = std::cos(radians);
    }
}

void MatrixStack::rotatePre(std::string_view owner, double degrees) {
    rotationSinCos(degrees, lastSin_, lastCos_);
    pushMatrix(Product::General, InlineLabel(owner), Affine{lastCos_, lastSin_, -lastSin_, lastCos_, 0.0, 0.0});
}

void MatrixStack::rotatePre(LastingLabel owner, double degrees) {
    rotationSinCos(degrees, lastSin_, lastCos_);
    pushMatrix(Product::General, owner, Affine{lastCos_, lastSin_, -lastSin_, lastCos_, 0.0, 0.0});
}

RectDouble MatrixStack::rect(const AbsRect& r) const noexcept { return mapCorners(currentElements(), r); }

RectDouble MatrixStack::rectProper(const AbsRect& r) const noexcept {
    const RectDouble m = rect(r);
    return RectDouble(nanMin(m.x, m.x2), nanMin(m.y, m.y2), nanMax(m.x, m.x2), nanMax(m.y, m.y2));
}

RectDouble MatrixStack::rectMaximal(const AbsRect& r) const noexcept {
    return current().rectMaximal(r.x, r.y, r.x2, r.y2);
}

RectDouble MatrixStack::recti(const AbsRect& r) const noexcept { return mapCorners(currentInverseElements(), r); }

double MatrixStack::tranFormToDisp(double length) const noexcept { return mappedLength(currentElements(), length); }

double MatrixStack::tranDispToForm(double length) const noexcept {
    return mappedLength(currentInverseElements(), length);
}

double MatrixStack::normThicknessFormToDisp(double t, double minDisp) const noexcept {
    double l = mappedLength(currentElements(), t);
    if (l < minDisp) return 0.0;
    if (l < 1.0) l = 1.0;
    return roundHalfUp(l);
}

double MatrixStack::normThicknessFormToForm(double t, double minDisp) const noexcept {
    const double l = mappedLength(currentElements(), t);
    if (l < minDisp) return 0.0;
    const double pixels = roundHalfUp(l < 1.0 ? 1.0 : l);
    return t * pixels / l;
}

std::string MatrixStack::toString() const {
    auto f = [](double v) { return NumberText::printfFixed(v, 4, 3); };
    auto row = [&f](double p, double q, double cp, double cq) {
        return f(p) + "  " + f(q) + "    " + f(cp) + "  " + f(cq);
    };
    sys::util::TabbedStream s;
    s.writeCR("Matrix Stack");
    for (const Level& level : levels_) {
        const Affine p = level.pushedMatrix();
        const Affine& c = level.cumulative;
        std::string first = row(p.a, p.b, c.a, c.b);
        first += "     -- ";
        first += level.labelText();
        first += " --";
        s.writeCR(first);
        s.writeCR(row(p.c, p.d, c.c, c.d));
        s.writeCR(row(p.tx, p.ty, c.tx, c.ty));
        s.writeCR("");
    }
    return s.toString();
}

}  // namespace zarto::doc::core
