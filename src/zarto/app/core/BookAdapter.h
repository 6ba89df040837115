#pragma once
// One view mode of a book panel: the root of display coordinates, holding the
// view, the view transform and the tool with the tips of that view mode. It
// keeps its own zoom and normalised centre while inactive, places the view on
// the panel's canvas, feeds the scroll bars and paints the view in its fixed
// order.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::app::core {

class BookAdapter : public doc::core::Block {
public:
    // An adapter without a tool (a clone gets its tool separately).
    BookAdapter();
    // Creates the tool of the view mode with its seven tips for the book.
    explicit BookAdapter(doc::core::CoreBook* book);
    ~BookAdapter() override;

    // The six view modes, in the order a panel makes them: the view is the
    // adapter's only child and the panel is kept (not owned).
    static doc::core::Ref<BookAdapter> pageViewAdapter(inter::AppBookPanel_I& panel);
    static doc::core::Ref<BookAdapter> twoPageViewAdapter(inter::AppBookPanel_I& panel);
    static doc::core::Ref<BookAdapter> fourPageViewAdapter(inter::AppBookPanel_I& panel);
    static doc::core::Ref<BookAdapter> eightPageViewAdapter(inter::AppBookPanel_I& panel);
    static doc::core::Ref<BookAdapter> bookViewAdapter(inter::AppBookPanel_I& panel);
    static doc::core::Ref<BookAdapter> eighteenPageViewAdapter(inter::AppBookPanel_I& panel);

    // The panel that made the adapter; not owned (it owns its adapters).
    inter::AppBookPanel_I* bookPanel() const { return bookPanel_; }
    void bookPanel(inter::AppBookPanel_I* panel) { bookPanel_ = panel; }
    // The view, the adapter's only child.
    AbsBookView* view() const;
    void view(doc::core::Ref<AbsBookView> v);
    tool::tip::Tool* tool() const { return tool_.get(); }
    void tool(doc::core::Ref<tool::tip::Tool> t);
    doc::core::Transform& transform() { return transform_; }
    class BookAdapterBoundary& adapterBoundary() const;

    // The view's extent in display pixels (points times zoom times dpp).
    double pageViewWidthDisp() const;
    double viewHeightDisp() const;
    // Places the view on the canvas from the normalised centre and the zoom.
    void setViewX();
    void setViewY();
    void setView_XY_WH_Value();
    // The normalised centre from the scroll offset; 0.5 when the view fits.
    void saveNormX();
    void saveNormY();
    // A scroll-bar value: stored unclamped, the normalised centre follows.
    void xValueNew(double v);
    void yValueNew(double v);
    void updateScrollBars();
    // The zoom at which the whole view fits the canvas in its tighter direction.
    double zoomValueToFitBook() const;
    // A long book fitted whole shrinks its pages below a pixel, and nothing of
    // them is drawn: a fit never makes a page's shorter side smaller than this.
    static constexpr double kLeastPagePixels = 8.0;
    struct Fit {
        double zoom;
        // The floor decided: the view then starts at its first page.
        bool floored;
    };
    // What every fit of the whole view (opening, Fit View) zooms to: the
    // fitting zoom, raised to the floor where it falls below. Not finite or
    // not above 0 while the canvas has no size.
    Fit fitZoom() const;
    // Sets the zoom to fitZoom's, at the first page when floored; false (and
    // nothing changed) when there is no usable fit.
    bool zoomToFit();
    // The canvas and view sizes in whole pixels, as the scroll bars get them.
    int32_t canvasWidth() const { return canvasW_; }
    int32_t canvasHeight() const { return canvasH_; }
    int32_t viewWidth() const { return viewW_; }
    int32_t viewHeight() const { return viewH_; }

    // The view got or lost the keyboard focus: tells the current tip.
    void takeFocus22();
    void loseFocus22();

    // The book panel's book; none without a panel.
    doc::core::CoreBook* book() const override;
    int32_t depth() const override { return 1; }
    bool hasFormBoundary() const override { return false; }
    std::string_view shortName() const override { return "Book Adapter"; }
    const doc::core::Transform& tranDisp() const override { return transform_; }
    // Every display stack in the view starts here.
    doc::core::MatrixStack stackDispYesRotation() const override { return doc::core::MatrixStack(); }
    // The view's origin on the canvas, then the zoom: two levels.
    void setTransformChild(doc::core::MatrixStack& stack) const override;
    void resetTransformChild(doc::core::MatrixStack& stack) const override;
    // The parent when it is a book panel, else the parent's view root; found
    // once per FixedPlaceWalk.
    inter::AppBookPanel_I* viewRoot() const override;
    // Flags, prePaint, the view clipped to its extent, the chains on demand,
    // then the tip's overlay and postPaint inside the kept clip.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& dirty) override;
    // Repaints the view.
    void repaint() override;
    using Block::repaint;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
    void setCloneValues(const doc::core::CoreComponent& source) override;

    // Debug text: the view's form rectangle, its display extent, the scroll
    // offsets with the transform, and the place on the canvas, one a line.
    void printBoundary(sys::util::TabbedStream& s) const override;
    // One labelled rectangle: "[label][rectangle]".
    static void printBoundary(sys::util::TabbedStream& s, std::string_view label, const doc::core::AbsRect& r);

private:
    static doc::core::Ref<BookAdapter> pageGrid(inter::AppBookPanel_I& panel, int32_t rows, int32_t columns,
                                                int32_t viewType);
    double canvasW() const;
    double canvasH() const;

    inter::AppBookPanel_I* bookPanel_ = nullptr;  // not owned
    doc::core::Transform transform_;
    doc::core::Ref<tool::tip::Tool> tool_;
    // The view last handed in (view() checks that it is still the child).
    doc::core::Ref<AbsBookView> view_;
    int32_t canvasW_ = 0, canvasH_ = 0, viewW_ = 0, viewH_ = 0;
    mutable inter::AppBookPanel_I* viewRoot_ = nullptr;
    mutable uint64_t viewRootWalk_ = 0;
};

// The adapter's place on the canvas: the centring margin and the view's
// display size, shifted by the scroll offsets, and the normalised centre.
class BookAdapterBoundary : public doc::core::AbsRectBoundary {
public:
    BookAdapterBoundary();
    explicit BookAdapterBoundary(BookAdapter* owner);

    using AbsRectBoundary::x;
    using AbsRectBoundary::x2;
    using AbsRectBoundary::y;
    using AbsRectBoundary::y2;
    double x() const override { return AbsRectBoundary::x() - scrollX; }
    double x2() const override { return AbsRectBoundary::x2() - scrollX; }
    double y() const override { return AbsRectBoundary::y() - scrollY; }
    double y2() const override { return AbsRectBoundary::y2() - scrollY; }
    doc::core::CoreBook* book() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
    void setCloneValues(const doc::core::CoreComponent& source) override;

    double normX = 0.5, normY = 0.5;
    double scrollX = 0.0, scrollY = 0.0;
};

}  // namespace zarto::app::core
