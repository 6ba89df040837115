#pragma once
// The block that holds one page while a view shows it: it places the page in
// the view's grid, paints the page background and its drop shadow, and
// answers the page-level questions the tree asks of a page's parent.
//
// The frame is the page's display parent only; the book owns its pages. When
// a frame is taken out of its view (or dies) it lets go of its page, which
// then has no display parent and is not repainted.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::app::core {

class PageFrame : public doc::core::BlockForm {
public:
    // An empty frame; the caller adds the page, then adds the frame to the view.
    PageFrame();
    ~PageFrame() override;

    // The page shown, the frame's only child; none once released.
    doc::core::CorePage* page() const override;
    // Empties the frame, clearing the page's display parent if it is this frame.
    void releasePage();
    // The view holding the frame, or none.
    AbsBookView* view() const;

    // The page's own book.
    doc::core::CoreBook* book() const override;
    int32_t depth() const override { return 3; }
    bool isPageFrame() const override { return true; }
    // Light grey for a shadow page, else the page's colour at its opacity.
    std::optional<doc::supp::ZrtColor> fillColor() const override;
    double opacity() const override;
    // The book's page gap: the frame's rectangles reach half a gap beyond the page.
    double lineThicknessPartInherited() const override;
    // The background, then the shadow strips.
    void paintSelf(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& clip) override;
    // Two grey strips a quarter gap wide right of and below the page.
    void paintHalfBorder(sys::central::AbsGraphicContext& gc);
    // The shared preset: white fill, black line 1.0, opacity 0.0.
    const doc::core::Ref<const doc::core::GraphStyle>& graphStyle() const { return graphStyle_; }
    std::string_view shortName() const override { return "PageFrame"; }

    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
    // The block copy, then a clone of the source's page held by this frame.
    void setCloneValues(const doc::core::CoreComponent& source) override;

private:
    doc::core::Ref<const doc::core::GraphStyle> graphStyle_;
};

// The page's grid cell in the view moved right and down by half a gap,
// computed on every read, or once per FixedPlaceWalk. Outside a view the cell
// lies at the view's origin.
class PageFrameBoundary : public doc::core::DerivedRectBoundary {
public:
    using doc::core::DerivedRectBoundary::x;
    using doc::core::DerivedRectBoundary::x2;
    using doc::core::DerivedRectBoundary::y;
    using doc::core::DerivedRectBoundary::y2;

    double x() const override;
    double x2() const override;
    double y() const override;
    double y2() const override;
    // The owner frame's page, and that page's own book.
    doc::core::CorePage* page() const;
    doc::core::CoreBook* book() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;

private:
    // All four edges at once: a read of one costs about as much as all.
    const doc::core::RectDouble& place() const;

    mutable doc::core::RectDouble place_;
    mutable uint64_t walk_ = 0;
};

}  // namespace zarto::app::core
