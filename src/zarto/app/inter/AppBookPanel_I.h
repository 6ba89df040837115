#pragma once
// The book panel as the core sees it: the panel of the main window that shows
// one book through its six view adapters. The toolkit implements it. Members
// other than the four abstract ones answer neutral values here, so that a
// panel that only collects repaints (a stand-in) needs nothing more.
#include <cstdint>

#include "zarto/Forward.h"

namespace zarto::app::core {
class BookAdapter;
}

namespace zarto::app::inter {

class AppBookPanel_I {
public:
    virtual ~AppBookPanel_I() = default;

    // The main window that holds the panel; none for a panel outside one.
    virtual AppMainWindow_I* win() const { return nullptr; }
    // Marks the whole panel for redrawing.
    virtual void repaint() {}

    // Merges a display rectangle into the panel's dirty area; painting happens later.
    virtual void repaint(const zarto::doc::core::RectDouble& rect) = 0;
    // The display transform of the panel's active view adapter.
    virtual const zarto::doc::core::Transform& tranDisp() const = 0;
    // The middle of the panel's boundary.
    virtual double xMid() const = 0;
    virtual double yMid() const = 0;

    // The book the panel shows.
    virtual zarto::doc::core::CoreBook* book() const { return nullptr; }
    // The first page that the page views show, shared by the panel's adapters;
    // written only by the page views.
    virtual int32_t startPageNum() const { return 0; }
    virtual void startPageNum(int32_t page) {}
    // Makes the adapter of the view mode (1 one page ... 6 eighteen pages) the
    // active one and normalises the start page for its view.
    virtual void setView(int32_t viewMode) {}
    // The adapter of the view mode shown; none before the first setView.
    virtual app::core::BookAdapter* activeAdapter() const { return nullptr; }
    // The drawing canvas in whole pixels.
    virtual double bookCanvas_w() const { return 0.0; }
    virtual double bookCanvas_h() const { return 0.0; }
    // Sets a scroll bar from the offset, the canvas extent and the view extent.
    virtual void updateScrollBar_X(int32_t offset, int32_t canvas, int32_t view) {}
    virtual void updateScrollBar_Y(int32_t offset, int32_t canvas, int32_t view) {}
    // Paints the merged dirty rectangle through the active adapter and clears it.
    virtual void paintCanvas_FX() {}
    // Stores the fit-to-window zoom in the adapters it fits.
    virtual void zoomFitBookAll() {}
    virtual double x2() const { return 0.0; }
    virtual double y2() const { return 0.0; }

    // Tell the active adapter's tip that the panel got or lost the focus.
    virtual void takeFocus22() {}
    virtual void loseFocus22() {}

    // The panels that hold the panel; none outside a window.
    virtual AppPackagePanel_I* packPanel() const { return nullptr; }
    virtual AppRootPanel_I* rootPanel() const { return nullptr; }
};

}  // namespace zarto::app::inter
