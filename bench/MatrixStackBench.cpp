// A token's display stack has nine levels: the adapter's scroll and scale,
// the book view, the page frame, the page, a group, a rotated cell, its text
// canvas and the line. Each stack is compared with the same work done on a
// plain six-double struct (same matrices, same products, same order, the
// sine and cosine computed at run time), written inline as plain arithmetic
// would be, so the optimiser folds what it can; the products on bare Matrix
// objects are kept beside them for the old yardstick.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchAllocations.h"
#include "PlainAffine.h"
#include "zarto/doc/core/geom/MatrixStack.h"

using zarto::bench::PlainAffine;
using zarto::bench::PlainLevel;

using zarto::doc::core::Matrix;
using zarto::doc::core::MatrixStack;
using zarto::doc::core::PointDouble;

namespace {

constexpr double kScale = 1.5;
constexpr double kDegrees = 30;
constexpr double kPi = 3.141592653589793;

// The angle comes from a variable the optimiser cannot see through, so the
// plain references compute their sine and cosine at run time as the stack does.
double runtimeDegrees() {
    double d = kDegrees;
    benchmark::DoNotOptimize(d);
    return d;
}

// The nine products on the plain struct.
PlainAffine multiplyNinePlain(double scroll, double degrees) {
    PlainAffine m = PlainAffine::translation(-12, -scroll);
    m = PlainAffine::scale(kScale).then(m);
    m = PlainAffine::translation(4, 4).then(m);
    m = PlainAffine::translation(18, 18).then(m);
    m = PlainAffine::translation(9, 9).then(m);
    m = PlainAffine::translation(100, 120).then(m);
    m = PlainAffine::rotation(degrees).then(m);
    m = PlainAffine::translation(2, 2).then(m);
    m = PlainAffine::translation(0, 14.5).then(m);
    return m;
}

// The nine products and their inverses, level by level, as a stack keeps them.
PlainLevel multiplyNinePlainWithInverses(double scroll, double degrees) {
    PlainLevel l;
    l = zarto::bench::pushInline(l, PlainAffine::translation(-12, -scroll));
    l = zarto::bench::pushInline(l, PlainAffine::scale(kScale));
    l = zarto::bench::pushInline(l, PlainAffine::translation(4, 4));
    l = zarto::bench::pushInline(l, PlainAffine::translation(18, 18));
    l = zarto::bench::pushInline(l, PlainAffine::translation(9, 9));
    l = zarto::bench::pushInline(l, PlainAffine::translation(100, 120));
    l = zarto::bench::pushInline(l, PlainAffine::rotation(degrees));
    l = zarto::bench::pushInline(l, PlainAffine::translation(2, 2));
    l = zarto::bench::pushInline(l, PlainAffine::translation(0, 14.5));
    return l;
}

void pushNineLevels(MatrixStack& s, double scroll) {
    s.translate("BookAdapter", -12, -scroll);
    s.scalePre(kScale);
    s.translate("BookView", 4, 4);
    s.translate("PageFrame", 18, 18);
    s.translate("CorePage", 9, 9);
    s.translate("Group", 100, 120);
    s.rotatePre("Cell Pre", kDegrees);
    s.translate("TextCanvas", 2, 2);
    s.translate("Line", 0, 14.5);
}

// The same nine matrices multiplied by hand, each applied before the levels
// below it (m.multi(cumulative)), as the stack does.
Matrix multiplyNineByHand(double scroll) {
    const double radians = (kDegrees * kPi) / 180;
    const double sin = std::sin(radians);
    const double cos = std::cos(radians);
    Matrix m = Matrix("BookAdapter", 1, 0, 0, 1, -12, -scroll);
    m = Matrix("Book Adapter", kScale, 0, 0, kScale, 0, 0).multi(m);
    m = Matrix("BookView", 1, 0, 0, 1, 4, 4).multi(m);
    m = Matrix("PageFrame", 1, 0, 0, 1, 18, 18).multi(m);
    m = Matrix("CorePage", 1, 0, 0, 1, 9, 9).multi(m);
    m = Matrix("Group", 1, 0, 0, 1, 100, 120).multi(m);
    m = Matrix("Cell Pre", cos, sin, -sin, cos, 0, 0).multi(m);
    m = Matrix("TextCanvas", 1, 0, 0, 1, 2, 2).multi(m);
    m = Matrix("Line", 1, 0, 0, 1, 0, 14.5).multi(m);
    return m;
}

// Pair 1: one point through the cumulative matrix of a built stack.
void BM_StackPoint(benchmark::State& state) {
    MatrixStack s;
    pushNineLevels(s, 340);
    double x = 10, y = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        const PointDouble p = s.point(x, y);
        benchmark::DoNotOptimize(p.x());
        benchmark::DoNotOptimize(p.y());
    }
}
BENCHMARK(BM_StackPoint);

void BM_HandPoint(benchmark::State& state) {
    const Matrix m = multiplyNineByHand(340);
    double x = 10, y = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        const PointDouble p = m.apply(x, y);
        benchmark::DoNotOptimize(p.x());
        benchmark::DoNotOptimize(p.y());
    }
}
BENCHMARK(BM_HandPoint);

void BM_PlainPoint(benchmark::State& state) {
    const PlainAffine m = multiplyNinePlain(340, runtimeDegrees());
    double x = 10, y = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        double px, py;
        m.apply(x, y, px, py);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
    }
}
BENCHMARK(BM_PlainPoint);

// Pair 2: building the nine levels (with their inverses) against the same
// nine products and inverses on the plain struct; the products on Matrix
// objects without inverses are the old yardstick.
void BM_StackBuildNine(benchmark::State& state) {
    double scroll = 340;
    const size_t before = zarto::bench::allocationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroll);
        MatrixStack s;
        pushNineLevels(s, scroll);
        benchmark::DoNotOptimize(s.current().tx());
    }
    zarto::bench::reportAllocations(state, before);
}
BENCHMARK(BM_StackBuildNine);

void BM_PlainMultiplyNineWithInverses(benchmark::State& state) {
    double scroll = 340;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroll);
        const PlainLevel l = multiplyNinePlainWithInverses(scroll, runtimeDegrees());
        benchmark::DoNotOptimize(l.cumulative.tx);
        benchmark::DoNotOptimize(l.inverse.tx);
    }
}
BENCHMARK(BM_PlainMultiplyNineWithInverses);

void BM_PlainMultiplyNine(benchmark::State& state) {
    double scroll = 340;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroll);
        const PlainAffine m = multiplyNinePlain(scroll, runtimeDegrees());
        benchmark::DoNotOptimize(m.tx);
    }
}
BENCHMARK(BM_PlainMultiplyNine);

void BM_HandMultiplyNine(benchmark::State& state) {
    double scroll = 340;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scroll);
        const Matrix m = multiplyNineByHand(scroll);
        benchmark::DoNotOptimize(m.tx());
    }
}
BENCHMARK(BM_HandMultiplyNine);

// For reference: a push and a pop on a stack that is already nine deep.
void BM_StackPushPop(benchmark::State& state) {
    MatrixStack s;
    pushNineLevels(s, 340);
    double dx = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dx);
        s.translate("Token", dx, 0);
        benchmark::DoNotOptimize(s.current().tx());
        s.pop();
    }
}
BENCHMARK(BM_StackPushPop);

}  // namespace
