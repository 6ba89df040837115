#pragma once
// The display transform of a view: document points to display pixels to
// device pixels, the zoom, and the factors text and export use.
#include <string>

#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

class Transform : public CoreComponent {
public:
    static constexpr double kMinThicknessDisp = 0.1;

    double dpp = 0.0;        // display pixels per document point
    double reduction = 0.0;  // font-size factor of the e-book export
    double affine = 0.0;
    double zoom = 0.0;              // the view's display scale is zoom * dpp
    double minThicknessDisp = 0.0;  // lines thinner than this on the display are not drawn
    double deviceScale = 0.0;       // device pixels per display pixel
    double spareScale = 0.0;

    Transform(double dpp, double reduction, double affine, double zoom, double deviceScale, double spareScale) noexcept
        : dpp(dpp),
          reduction(reduction),
          affine(affine),
          zoom(zoom),
          minThicknessDisp(kMinThicknessDisp),
          deviceScale(deviceScale),
          spareScale(spareScale) {}
    // A copy starts again from the standard minimum line thickness; a clone
    // (cloneZRT) keeps the source's. Assignment follows the copy.
    Transform(const Transform& o) noexcept
        : CoreComponent(o),
          dpp(o.dpp),
          reduction(o.reduction),
          affine(o.affine),
          zoom(o.zoom),
          minThicknessDisp(kMinThicknessDisp),
          deviceScale(o.deviceScale),
          spareScale(o.spareScale) {}
    Transform& operator=(const Transform& o) noexcept;
    // A move is the same object in a new place: all seven values stay.
    Transform(Transform&&) noexcept = default;
    Transform& operator=(Transform&&) noexcept = default;

    // Neutral transform for measuring text in form units and for hit testing.
    static const Transform& measureTransform();
    // Starting transform that every view copies.
    static const Transform& viewTransform();

    // "dpp = 1.0 reduction = 0.96 zoom = 0.75 affine = 1.0" and a carriage return.
    std::string toString() const override;
    using CoreComponent::toString;
    std::string_view shortName() const override { return "Transform"; }
    // All seven values 0.
    Ref<CoreComponent> newClone() const override;
    // Copies all seven values; the source must be a Transform.
    void setCloneValues(const CoreComponent& source) override;
};

}  // namespace zarto::doc::core
