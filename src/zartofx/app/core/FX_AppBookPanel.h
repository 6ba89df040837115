#pragma once
// One book of an open package on screen: its tab, a grid with the drawing
// canvas and two scroll bars, and one view adapter per view mode, one of
// them active. Repaint requests are merged into one pending rectangle that
// the next paint draws through a graphic context made for that paint only.
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/sys/util/LifeToken.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/sys/fx/FX_Tab.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

class QRect;
class QGridLayout;

namespace zarto::app::core {
class BookAdapter;
}
namespace zartofx::app::act {
class FX_AppScrollBar;
}

namespace zartofx::app::core {

class FX_AppBookPanel : public FX_AppContainer, public zarto::app::inter::AppBookPanel_I {
public:
    // The light grey around and between the pages.
    static constexpr int32_t kBackGrey = 210;

    // A panel with its six adapters for a book, in the book's preferred view
    // (the one-page view when the book prefers none of the six).
    static zarto::doc::core::Ref<FX_AppBookPanel> newBookPanelFor(
        zarto::app::inter::AppMainWindow_I* owner, zarto::doc::core::Ref<zarto::doc::core::CoreBook> book);
    // A new book of one page, in no package yet, and its panel.
    static zarto::doc::core::Ref<FX_AppBookPanel> newBookPanel(zarto::app::inter::AppMainWindow_I* owner);

    // The toolkit parts only; no adapter yet.
    FX_AppBookPanel(zarto::app::inter::AppMainWindow_I* owner, zarto::doc::core::Ref<zarto::doc::core::CoreBook> book);
    ~FX_AppBookPanel() override;

    // The adapter of a view mode (1 one page ... 5 whole book, 6 eighteen
    // pages); none for another number or before the adapters are made.
    zarto::app::core::BookAdapter* adapterOf(int32_t viewMode) const;
    // The pending rectangle; none after every paint.
    const std::optional<zarto::doc::core::RectDouble>& pending() const { return pending_; }
    sys::fx::FX_Tab* tab() const { return tab_.get(); }
    sys::fx::FX_ZrtCanvas* canvas() const { return canvas_.data(); }
    act::FX_AppScrollBar* scrollBarX() const { return scrollX_.get(); }
    act::FX_AppScrollBar* scrollBarY() const { return scrollY_.get(); }
    // Whether a fit waits for the canvas's first size.
    bool fitPending() const { return fitPending_; }
    // Tells tasks posted for this panel whether it still exists.
    zarto::sys::util::LifeWatch watch() const noexcept { return life_.watch(); }

    // The main window's centre pane; the grid's own size while the window
    // answers none.
    double centreWidth() const;
    double centreHeight() const;
    // (0, 0) to the centre pane's size.
    zarto::doc::core::RectDouble rect() const;

    // The scroll bars from the active adapter, whichever adapter asks.
    void updateScrollBar_X();
    void updateScrollBar_Y();

    // --- the core's book panel ---
    zarto::app::inter::AppMainWindow_I* win() const override { return owner_; }
    using zarto::app::inter::AppBookPanel_I::repaint;
    void repaint() override;
    void repaint(const zarto::doc::core::RectDouble& r) override;
    const zarto::doc::core::Transform& tranDisp() const override;
    double xMid() const override;
    double yMid() const override;
    zarto::doc::core::CoreBook* book() const override { return book_.get(); }
    int32_t startPageNum() const override { return startPage_; }
    void startPageNum(int32_t page) override { startPage_ = page; }
    void setView(int32_t viewMode) override;
    zarto::app::core::BookAdapter* activeAdapter() const override { return active_; }
    double bookCanvas_w() const override;
    double bookCanvas_h() const override;
    // The arguments are the asking adapter's; the active adapter decides.
    void updateScrollBar_X(int32_t, int32_t, int32_t) override { updateScrollBar_X(); }
    void updateScrollBar_Y(int32_t, int32_t, int32_t) override { updateScrollBar_Y(); }
    void paintCanvas_FX() override;
    void zoomFitBookAll() override;
    double x2() const override;
    double y2() const override;
    void takeFocus22() override;
    void loseFocus22() override;
    zarto::app::inter::AppPackagePanel_I* packPanel() const override { return FX_AppContainer::packPanel(); }
    zarto::app::inter::AppRootPanel_I* rootPanel() const override { return FX_AppContainer::rootPanel(); }

    // --- the element ---
    double h() const;
    double w() const;
    // The tab shows the book's current name.
    void updateUI() override;
    // The grid.
    QWidget* fxNode() const override;
    // The scroll bars, the canvas's rectangle, then the active adapter.
    void printChildren(zarto::sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "FX_BookPanel"; }
    std::string_view tinyName() const override { return "FX_AppBookPanel"; }
    // Never cloned.
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override { return {}; }

private:
    void makeAdapters();
    // Activates pending layouts, so that a canvas about to be shown has its size.
    void layOut() const;
    // The canvas got a new backing image: paint it whole, and fit first when
    // a fit waited for this size.
    void canvasResized(const QRect& whole);

    zarto::app::inter::AppMainWindow_I* owner_;  // not owned
    zarto::doc::core::Ref<zarto::doc::core::CoreBook> book_;
    // One page, two, four, eight, eighteen pages, the whole book.
    std::array<zarto::doc::core::Ref<zarto::app::core::BookAdapter>, 6> adapters_;
    zarto::app::core::BookAdapter* active_ = nullptr;  // one of adapters_
    std::optional<zarto::doc::core::RectDouble> pending_;
    int32_t startPage_ = 0;
    bool fitPending_ = false;
    zarto::doc::core::Ref<act::FX_AppScrollBar> scrollX_, scrollY_;
    FxOwned<QWidget> grid_;
    FxOwned<sys::fx::FX_Tab> tab_;
    QPointer<sys::fx::FX_ZrtCanvas> canvas_;  // child of the grid
    zarto::sys::util::LifeToken life_;
};

}  // namespace zartofx::app::core
