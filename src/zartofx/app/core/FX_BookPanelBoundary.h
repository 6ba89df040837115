#pragma once
// The extent of a book panel as the core measures it: from (0, 0) to the
// width and height of the main window's centre pane, read from the owner
// panel on every question.
#include "zarto/doc/core/geom/Boundary.h"

namespace zartofx::app::core {

class FX_AppBookPanel;

class FX_BookPanelBoundary : public zarto::doc::core::DerivedRectBoundary {
public:
    FX_BookPanelBoundary() = default;
    explicit FX_BookPanelBoundary(FX_AppBookPanel* owner) : owner_(owner) {}

    FX_AppBookPanel* ownerPanel() const { return owner_; }
    // The panel clears the link when it dies.
    void ownerPanel(FX_AppBookPanel* panel) { owner_ = panel; }

    using DerivedRectBoundary::h;
    using DerivedRectBoundary::w;
    using DerivedRectBoundary::x;
    using DerivedRectBoundary::x2;
    using DerivedRectBoundary::xMid;
    using DerivedRectBoundary::y;
    using DerivedRectBoundary::y2;
    using DerivedRectBoundary::yMid;
    double x() const override { return 0.0; }
    double y() const override { return 0.0; }
    double w() const override;
    double h() const override;
    double x2() const override { return w(); }
    double y2() const override { return h(); }
    double xMid() const override { return w() / 2; }
    double yMid() const override { return h() / 2; }

    // "[", the rectangle (0, 0, w, h), "]".
    void printBoundary(zarto::sys::util::TabbedStream& s) const override;
    // A boundary of no panel.
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override;
    std::string_view shortName() const override { return "FX_BookPanelBoundary"; }

private:
    FX_AppBookPanel* owner_ = nullptr;  // not owned
};

}  // namespace zartofx::app::core
