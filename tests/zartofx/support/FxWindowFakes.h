#pragma once
// Stand-ins for the window tests: a book panel element with its six real
// view adapters that counts what it is asked, and a main window of the base
// with a stage, the centre pane, the root panel and the Window menu.
#include <QWidget>
#include <memory>
#include <vector>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/app/fx/FX_WindowMenu.h"

namespace zartofx::test {

class StandInBookPanel : public app::core::FX_AppContainer, public zarto::app::inter::AppBookPanel_I {
public:
    explicit StandInBookPanel(zarto::doc::core::Ref<zarto::doc::core::CoreBook> book);
    ~StandInBookPanel() override;

    int repaints = 0, paints = 0, focusTaken = 0, focusLost = 0, fits = 0;
    double canvasW = 1000, canvasH = 800;

    QWidget* fxNode() const override { return grid_.get(); }
    zarto::app::inter::AppMainWindow_I* win() const override { return FX_AppContainer::win(); }
    zarto::app::inter::AppPackagePanel_I* packPanel() const override { return FX_AppContainer::packPanel(); }
    zarto::app::inter::AppRootPanel_I* rootPanel() const override { return FX_AppContainer::rootPanel(); }

    using FX_AppContainer::repaint;
    void repaint() override { ++repaints; }
    void repaint(const zarto::doc::core::RectDouble&) override { ++repaints; }
    void paintCanvas_FX() override { ++paints; }
    const zarto::doc::core::Transform& tranDisp() const override;
    double xMid() const override { return canvasW / 2; }
    double yMid() const override { return canvasH / 2; }
    zarto::doc::core::CoreBook* book() const override { return book_.get(); }
    int32_t startPageNum() const override { return start_; }
    void startPageNum(int32_t page) override { start_ = page; }
    void setView(int32_t mode) override;
    zarto::app::core::BookAdapter* activeAdapter() const override { return active_; }
    double bookCanvas_w() const override { return canvasW; }
    double bookCanvas_h() const override { return canvasH; }
    void zoomFitBookAll() override;
    void takeFocus22() override;
    void loseFocus22() override;

private:
    zarto::doc::core::Ref<zarto::doc::core::CoreBook> book_;
    std::vector<zarto::doc::core::Ref<zarto::app::core::BookAdapter>> adapters_;
    zarto::app::core::BookAdapter* active_ = nullptr;
    int32_t start_ = 0;
    zarto::doc::core::Transform tran_ = zarto::doc::core::Transform::viewTransform();
    app::core::FxOwned<QWidget> grid_;
};

// Makes stand-in book panels for every package panel while it lives.
class StandInBookPanels {
public:
    StandInBookPanels();
    ~StandInBookPanels();
    StandInBookPanels(const StandInBookPanels&) = delete;
    StandInBookPanels& operator=(const StandInBookPanels&) = delete;
};

class TestMainWindow : public app::core::FX_AppMainWindow {
public:
    explicit TestMainWindow(zarto::io::zrt::ZrtFormat& format = zarto::io::zrt::ZrtFormat::standard(),
                            bool withRootPanel = true);
    ~TestMainWindow() override;

    int refreshes = 0;
    // The root panel's and the Window menu's refresh, as the program's window does.
    void updateUI() override;
    app::fx::FX_WindowMenu& windowMenu() const { return *menu_; }
    // Makes and adds the root panel (the window's UI building does so).
    void buildRootPanel();
    using FX_AppMainWindow::makeFileManager;

private:
    zarto::doc::core::Ref<app::fx::FX_WindowMenu> menu_;
};

}  // namespace zartofx::test
