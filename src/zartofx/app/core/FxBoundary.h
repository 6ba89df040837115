#pragma once
// The boundary of a toolkit-side element: it measures its owner's toolkit
// node, as the node lies in its parent, on every read. Beside it the kind
// that the package and root panels use, measured from (0, 0).
#include "zarto/doc/core/geom/Boundary.h"

class QWidget;

namespace zartofx::app::core {

class FX_AppElement;

class FxBoundary : public zarto::doc::core::DerivedRectBoundary {
public:
    FxBoundary() = default;
    explicit FxBoundary(FX_AppElement* owner);

    using DerivedRectBoundary::h;
    using DerivedRectBoundary::w;
    using DerivedRectBoundary::x;
    using DerivedRectBoundary::x2;
    using DerivedRectBoundary::y;
    using DerivedRectBoundary::y2;

    // The element measured; none for a boundary without an owner.
    FX_AppElement* ownerElement() const;

    double h() const override;
    double w() const override;
    double x() const override;
    // From the virtual x and y, so that a kind that moves the corner moves them too.
    double x2() const override { return x() + w(); }
    double xMid() const override { return x() + w() / 2; }
    double y() const override;
    double y2() const override { return y() + h(); }
    double yMid() const override { return y() + h() / 2; }
    // "[", the rectangle (x, y, x2, y2), "]".
    void printBoundary(zarto::sys::util::TabbedStream& s) const override;
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override;

protected:
    // The owner's toolkit node; none without an owner or a node.
    QWidget* node() const;
};

class FxAppRootPanelBoundary : public FxBoundary {
public:
    using FxBoundary::FxBoundary;
    using FxBoundary::x;
    using FxBoundary::y;
    double x() const override { return 0.0; }
    double y() const override { return 0.0; }
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override;
};

}  // namespace zartofx::app::core
