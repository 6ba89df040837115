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
double mappedLength(const Matrix& m, double length) {
    double x1, y1, x0, y0;
    m.apply(length, 0.0, x1, y1);
    m.apply(0.0, 0.0, x0, y0);
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

RectDouble mapCorners(const Matrix& m, const AbsRect& r) {
    double x1, y1, x2, y2;
    m.apply(r.x, r.y, x1, y1);
    m.apply(r.x2, r.y2, x2, y2);
    return RectDouble(x1, y1, x2, y2);
}

}  // namespace

MatrixStack::MatrixStack() noexcept : top_(::new (inline_) Level()) {}

MatrixStack::MatrixStack(const MatrixStack& other) : ZrtObj(other) {
    top_ = ::new (inline_) Level(*other.level(0));
    try {
        copyLevelsFrom(other);
    } catch (...) {
        destroyAbove(-1);
        throw;
    }
}

MatrixStack::MatrixStack(MatrixStack&& other) noexcept : ZrtObj(std::move(other)) { takeLevelsFrom(other); }

MatrixStack& MatrixStack::operator=(const MatrixStack& other) {
    if (this == &other) return *this;
    destroyAbove(0);
    *level(0) = *other.level(0);
    copyLevelsFrom(other);
    return *this;
}

MatrixStack& MatrixStack::operator=(MatrixStack&& other) noexcept {
    if (this == &other) return *this;
    destroyAbove(-1);
    chunks_.clear();
    takeLevelsFrom(other);
    return *this;
}

MatrixStack::~MatrixStack() { destroyAbove(-1); }

// Levels 1.. of `other` onto this stack, which holds level 0 only.
void MatrixStack::copyLevelsFrom(const MatrixStack& other) {
    for (int32_t i = 1; i <= other.depth_; ++i) {
        top_ = ::new (slot(i)) Level(*other.level(i));
        depth_ = i;
    }
    lastSin_ = other.lastSin_;
    lastCos_ = other.lastCos_;
}

// Moves the inline levels and adopts the chunks (whose levels stay in
// place); `other` is left as a fresh stack. This stack holds no level.
void MatrixStack::takeLevelsFrom(MatrixStack& other) noexcept {
    const int32_t inlineTop = other.depth_ < kInlineLevels ? other.depth_ : kInlineLevels - 1;
    for (int32_t i = 0; i <= inlineTop; ++i) ::new (slot(i)) Level(std::move(*other.level(i)));
    chunks_ = std::move(other.chunks_);
    other.chunks_.clear();
    depth_ = other.depth_;
    top_ = level(depth_);
    lastSin_ = other.lastSin_;
    lastCos_ = other.lastCos_;
    for (int32_t i = inlineTop; i >= 0; --i) other.level(i)->~Level();
    other.top_ = ::new (other.inline_) Level();
    other.depth_ = 0;
    other.lastSin_ = other.lastCos_ = 0.0;
}

void* MatrixStack::slot(int32_t i) {
    if (i < kInlineLevels) return inline_ + static_cast<size_t>(i) * sizeof(Level);
    const auto chunk = static_cast<size_t>((i - kInlineLevels) / kChunkLevels);
    if (chunk == chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
    return chunks_[chunk]->bytes + static_cast<size_t>((i - kInlineLevels) % kChunkLevels) * sizeof(Level);
}

MatrixStack::Level* MatrixStack::level(int32_t i) const noexcept {
    const std::byte* raw;
    if (i < kInlineLevels) {
        raw = inline_ + static_cast<size_t>(i) * sizeof(Level);
    } else {
        const auto chunk = static_cast<size_t>((i - kInlineLevels) / kChunkLevels);
        raw = chunks_[chunk]->bytes + static_cast<size_t>((i - kInlineLevels) % kChunkLevels) * sizeof(Level);
    }
    return std::launder(reinterpret_cast<Level*>(const_cast<std::byte*>(raw)));
}

// Destroys the levels above `keep` (-1: all of them, level 0 included).
void MatrixStack::destroyAbove(int32_t keep) noexcept {
    for (; depth_ > keep; --depth_) level(depth_)->~Level();
    if (depth_ < 0) {
        depth_ = 0;
        top_ = nullptr;
    } else {
        top_ = level(depth_);
    }
}

void MatrixStack::pushMatrix(Product kind, Matrix&& m) {
    const Matrix& below = top_->cumulative;
    Matrix cumulative = kind == Product::General ? m.multi(below)
                        : kind == Product::Tran  ? m.multiTran(below)
                                                 : Matrix(below.a() * m.a(), below.b() * m.a(), below.c() * m.d(),
                                                          below.d() * m.d(), below.tx(), below.ty());
    // slot() may make a chunk; `below` stays valid because levels never move.
    top_ = ::new (slot(depth_ + 1)) Level(std::move(m), std::move(cumulative));
    ++depth_;
}

void MatrixStack::push(const Matrix& m) { pushMatrix(Product::General, Matrix(m)); }
void MatrixStack::pushScale(const Matrix& m) { pushMatrix(Product::Scale, Matrix(m)); }
void MatrixStack::pushTran(const Matrix& m) { pushMatrix(Product::Tran, Matrix(m)); }

void MatrixStack::pop() noexcept {
    if (depth_ > 0) destroyAbove(depth_ - 1);
}

void MatrixStack::translate(std::string_view owner, double dx, double dy) {
    pushMatrix(Product::Tran, Matrix(owner, 1.0, 0.0, 0.0, 1.0, dx, dy));
}

void MatrixStack::scalePre(double s) { pushMatrix(Product::Scale, Matrix("Book Adapter", s, 0.0, 0.0, s, 0.0, 0.0)); }

void MatrixStack::scalePre(double sx, double sy) {
    pushMatrix(Product::Scale, Matrix("Path", sx, 0.0, 0.0, sy, 0.0, 0.0));
}

void MatrixStack::rotatePre(std::string_view owner, double degrees) {
    if (degrees == 0) {
        lastSin_ = 0.0;
        lastCos_ = 1.0;
    } else if (degrees == 90) {
        lastSin_ = 1.0;
        lastCos_ = 0.0;
    } else if (degrees == 180) {
        lastSin_ = 0.0;
        lastCos_ = -1.0;
    } else if (degrees == 270) {
        lastSin_ = -1.0;
        lastCos_ = 0.0;
    } else {
        const double radians = (degrees * kPi) / 180;
        lastSin_ = std::sin(radians);
        lastCos_ = std::cos(radians);
    }
    pushMatrix(Product::General, Matrix(owner, lastCos_, lastSin_, -lastSin_, lastCos_, 0.0, 0.0));
}

RectDouble MatrixStack::rect(const AbsRect& r) const noexcept { return mapCorners(current(), r); }

RectDouble MatrixStack::rectProper(const AbsRect& r) const noexcept {
    const RectDouble m = rect(r);
    return RectDouble(nanMin(m.x, m.x2), nanMin(m.y, m.y2), nanMax(m.x, m.x2), nanMax(m.y, m.y2));
}

RectDouble MatrixStack::rectMaximal(const AbsRect& r) const noexcept {
    return current().rectMaximal(r.x, r.y, r.x2, r.y2);
}

RectDouble MatrixStack::recti(const AbsRect& r) const noexcept { return mapCorners(currentInverse(), r); }

double MatrixStack::tranFormToDisp(double length) const noexcept { return mappedLength(current(), length); }

double MatrixStack::tranDispToForm(double length) const noexcept { return mappedLength(currentInverse(), length); }

double MatrixStack::normThicknessFormToDisp(double t, double minDisp) const noexcept {
    double l = mappedLength(current(), t);
    if (l < minDisp) return 0.0;
    if (l < 1.0) l = 1.0;
    return roundHalfUp(l);
}

double MatrixStack::normThicknessFormToForm(double t, double minDisp) const noexcept {
    const double l = mappedLength(current(), t);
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
    for (int32_t i = 0; i <= depth_; ++i) {
        const Matrix& p = level(i)->pushed;
        const Matrix& c = level(i)->cumulative;
        std::string first = row(p.a(), p.b(), c.a(), c.b());
        first += "     -- ";
        first += p.owner().value_or("null");
        first += " --";
        s.writeCR(first);
        s.writeCR(row(p.c(), p.d(), c.c(), c.d()));
        s.writeCR(row(p.tx(), p.ty(), c.tx(), c.ty()));
        s.writeCR("");
    }
    return s.toString();
}

}  // namespace zarto::doc::core
