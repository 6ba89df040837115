#pragma once
// The yardstick of the matrix benchmarks: six doubles and the two products
// and the inverse the matrix stack uses, with no object overhead (no id, no
// label, no virtual table).
#include <cmath>

// A call the optimiser may neither inline nor specialise for its constants.
#if defined(__clang__)
#define ZARTO_BENCH_OPAQUE [[gnu::noinline]]
#else
#define ZARTO_BENCH_OPAQUE [[gnu::noipa]]
#endif

namespace zarto::bench {

struct PlainAffine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // This first, then `o` (as Matrix::multi).
    PlainAffine then(const PlainAffine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    PlainAffine inverse() const {
        const double det = d * a - b * c;
        return {d / det, -b / det, -c / det, a / det, (ty * c - tx * d) / det, (b * tx - a * ty) / det};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    static PlainAffine translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static PlainAffine scale(double s) { return {s, 0, 0, s, 0, 0}; }
    static PlainAffine rotation(double degrees) {
        const double r = degrees * 3.141592653589793 / 180;
        const double s = std::sin(r);
        const double co = std::cos(r);
        return {co, s, -s, co, 0, 0};
    }
};

// A level of a plain stack: the cumulative matrix and its inverse, as the
// matrix stack keeps them.
struct PlainLevel {
    PlainAffine cumulative;
    PlainAffine inverse;
};

// One push: the product with the level below and its inverse. Inlined, the
// optimiser folds the ones and zeros of every translation and scale away
// and keeps the levels in registers, which no stack whose levels are pushed
// one call at a time can do.
inline PlainLevel pushInline(const PlainLevel& below, const PlainAffine& m) {
    const PlainAffine c = m.then(below.cumulative);
    return {c, c.inverse()};
}

// The same push as a call that sees no constants (as MatrixStack::push is
// for its callers): the general product and inverse on run-time values.
ZARTO_BENCH_OPAQUE inline PlainLevel push(const PlainLevel& below, const PlainAffine& m) {
    return pushInline(below, m);
}

}  // namespace zarto::bench
