#pragma once
// The point of the straight path segments: its coordinates are number values
// of the formula language, so that a point can one day be given by a
// formula. Setting a coordinate replaces the value by a new one.
#include "zarto/doc/core/geom/PointDouble.h"
#include "zarto/doc/core/value/Double.h"

namespace zarto::doc::core {

class CorePoint : public AbsPoint {
public:
    // No values: only a copy in the making is without them.
    CorePoint() = default;
    CorePoint(Ref<Double> x, Ref<Double> y) : x_(std::move(x)), y_(std::move(y)) {}
    CorePoint(double x, double y) : x_(makeRef<Double>(x)), y_(makeRef<Double>(y)) {}
    // The values made in the heap block of the object at block when it has
    // rooms left for them (see makeRefIn).
    CorePoint(const void* block, double x, double y)
        : x_(makeRefIn<Double>(block, x)), y_(makeRefIn<Double>(block, y)) {}

    using AbsPoint::x;
    using AbsPoint::y;
    // A missing value reads as 0.
    double x() const override { return x_ ? x_->number() : 0.0; }
    void x(double value) override { x_ = makeRef<Double>(value); }
    void xy(double x, double y) override {
        x_ = makeRef<Double>(x);
        y_ = makeRef<Double>(y);
    }
    double y() const override { return y_ ? y_->number() : 0.0; }
    void y(double value) override { y_ = makeRef<Double>(value); }

    const Ref<Double>& xValue() const { return x_; }
    const Ref<Double>& yValue() const { return y_; }

    // "[D(x y)]  [F(x y)]  [RAW(x y)]" with whole numbers and raw texts;
    // "xa" and "ya" stand for missing values.
    void printMid(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "Point"; }
    Ref<CoreComponent> newClone() const override { return makeRef<CorePoint>(); }
    // The source must be a CorePoint; its values are copied deeply.
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<Double> x_;
    Ref<Double> y_;
};

}  // namespace zarto::doc::core
