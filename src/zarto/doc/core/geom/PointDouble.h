#pragma once
// Point values of the geometry, and the number texts that points and
// rectangles print with.
#include <initializer_list>
#include <string>
#include <string_view>

#include "zarto/doc/core/tree/Value.h"

namespace zarto::doc::core {

// Abstract point; the path points of the paths hold formula values instead
// of doubles and are the other kind.
class AbsPoint : public Value {
public:
    // The printf-style format of the point's text: one directive per
    // coordinate, chosen by its value (numberDirective), joined by a blank.
    virtual std::string stringFormat() const;
    virtual double x() const = 0;
    virtual void x(double value) = 0;
    virtual void xy(double x, double y) = 0;
    virtual double y() const = 0;
    virtual void y(double value) = 0;

    // stringFormat applied to x and y.
    std::string pointString() const;
};

class PointDouble : public AbsPoint {
public:
    PointDouble() noexcept = default;
    PointDouble(double x, double y) noexcept : x_(x), y_(y) {}

    double x() const override { return x_; }
    void x(double value) override { x_ = value; }
    void xy(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    double y() const override { return y_; }
    void y(double value) override { y_ = value; }

    std::string_view shortName() const override { return "Point"; }
    Ref<CoreComponent> newClone() const override;
    // The source must be a PointDouble (TypeError otherwise).
    void setCloneValues(const CoreComponent& source) override;

private:
    double x_ = 0.0;
    double y_ = 0.0;
};

// "%3.2e" for values above 1e10, "%3.20f" for all others (negative values
// and NaN included).
std::string_view numberDirective(double v);

// Applies a printf-style format that holds "%<width>.<precision>f" and
// "%<width>.<precision>e" directives (and "%%") to the values in order.
// Numbers go through NumberText, so the decimal point is always '.'.
// Anything else in the format is copied as it stands.
std::string formatNumbers(std::string_view format, std::initializer_list<double> values);

}  // namespace zarto::doc::core
