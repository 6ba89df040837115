#pragma once
// The base of the program's main window: the top of the toolkit-side
// element tree and the core's main window. It owns the one user-actions
// facade, keeps the root panel with the open packages, turns the window's
// key presses into core key events, ticks the active tip, reopens the most
// recent file at start-up, shows a node in the centre of the window and
// writes the window geometry back to the settings file. The concrete window
// builds the menus, toolbars and console and supplies the refresh.
#include <QPointer>
#include <memory>
#include <mutex>

#include "zarto/app/core/Ticker.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/FileChooserDialog_I.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AbsAppComposite.h"
#include "zartofx/app/core/FX_AppRootPanel.h"
#include "zartofx/app/core/FxOwned.h"

class QKeyEvent;
class QObject;

namespace zarto::io::settings {
class ZartoSettings;
}
namespace zartofx::uiBuild::FileChooser {
class FX_FileChooserDialog;
}

namespace zartofx::app::core {

class FX_AppMainWindow : public FX_AbsAppComposite, public zarto::app::inter::AppMainWindow_I {
public:
    ~FX_AppMainWindow() override;

    // The design flags that painting reads; the design toggles flip them.
    bool outline() const override { return outline_; }
    void outline(bool on) { outline_ = on; }
    bool paragMarker() const override { return paragMarker_; }
    void paragMarker(bool on) { paragMarker_ = on; }
    bool partGuidline() const override { return partGuide_; }
    void partGuidline(bool on) { partGuide_ = on; }
    bool paintChains() const override { return paintChains_; }
    void paintChains(bool on) { paintChains_ = on; }
    void setOutline(bool on) override { outline_ = on; }
    void setParagMarker(bool on) override { paragMarker_ = on; }
    void setPartGuidline(bool on) override { partGuide_ = on; }
    void setPaintChains(bool on) override { paintChains_ = on; }
    // The console's keep-dimensions switch.
    bool preserveWidthHeight() const override { return keepDimensions_; }
    void preserveWidthHeight(bool on) { keepDimensions_ = on; }
    void setPreserveWidthHeight(bool on) override { keepDimensions_ = on; }
    // Set at start-up before the UI is built; the console builds its editors then.
    bool fullEditor() const { return fullEditor_; }
    void fullEditor(bool on) { fullEditor_ = on; }
    const zarto::doc::core::AppSecurity& appSecurity() const override { return *security_; }
    void appSecurity(zarto::doc::core::Ref<const zarto::doc::core::AppSecurity> mode) { security_ = std::move(mode); }

    // The stage is visible on screen.
    bool isShowing() const override;
    // A root panel exists and holds at least one package panel.
    bool bookOpen() const override;
    FX_AppRootPanel* rootPanel() const override { return root_.get(); }
    // Keeps the root panel; the caller adds it to the window's children.
    void rootPanel(FX_AppRootPanel& root) { root_ = zarto::doc::core::Ref<FX_AppRootPanel>(&root); }
    zarto::sys::actions::UserActions* userActions() const override { return &facade_; }
    zarto::sys::file::FileManager* fileManager() const override { return files_.get(); }
    // The chooser dialog, made on its first request (start-up shows none);
    // none before the file manager.
    uiBuild::FileChooser::FX_FileChooserDialog* fileChooser() const;
    std::recursive_mutex* uiLock() const override { return &lock_; }
    // The package of the active package panel; none without one.
    zarto::doc::core::CorePackage* activePack() const;

    // Left to the concrete window.
    void updateUI() override = 0;
    // One caret tick: the active tip's tick while a book is open.
    void tick() override;
    zarto::app::inter::AppMainWindow_I* win() const override { return const_cast<FX_AppMainWindow*>(this); }
    std::string_view tinyName() const override { return "FX_AppMainWindow"; }

    // Every key press of the window's widgets, but those typed into a text
    // field, goes to keyPressed; the event stays unconsumed.
    void initKeyboardHanlers();
    virtual void keyPressed(const QKeyEvent& e);
    // Starts the caret thread, which ticks every 20 ms until stopTicker.
    void realizeKYV();
    // Stops the caret thread and waits for it (exit does so first).
    void stopTicker();
    zarto::app::core::Ticker* ticker() const { return ticker_.get(); }
    // Reopens the most recent file when the settings ask for it; a failure
    // is logged as "E089" and start-up goes on without a package.
    void loadRecentFileIfAuto();
    // Shows the node in the centre of the window; none empties the centre.
    void setCenterPane(QWidget* node);
    // The border pane whose centre shows the active package, and what it shows.
    QWidget* centerPane() const { return centre_.get(); }
    QWidget* centerNode() const { return centreNode_.data(); }
    double centrePaneWidth() const override;
    double centrePaneHeight() const override;
    // Writes the geometry of the window, the console and the file chooser
    // into the settings file, keeping its other values.
    void updateZartoSettings();

    // The top-level window.
    QWidget* stage() const { return stage_.get(); }

    // What the event recorder's window line reads: the window's outer place
    // and size, the root panel's place and size, and the sizes of the
    // active book panel's parts.
    zarto::doc::core::RectDouble windowBounds() const override;
    zarto::doc::core::RectDouble rootPanelBounds() const override;
    // Appends "CW,<w>,CH,<h>,tab_W,...,yBar_H,<h>," in whole pixels, the
    // fractions dropped: canvas, tab (the tab pane when the package holds two
    // or more books, else the book panel), book panel, the two scroll bars.
    // Appends nothing while no book panel is active.
    void printFieldsForRecordedTests(std::string& line) const override;

protected:
    // The name is the element's; the format reads the files that the facade opens.
    explicit FX_AppMainWindow(std::string name,
                              zarto::io::zrt::ZrtFormat& format = zarto::io::zrt::ZrtFormat::standard());
    // The window takes the top-level window; it is deleted with the window.
    void stage(QWidget* window);
    // Makes the file manager, once the stage is set; its chooser dialog is
    // made when first shown or asked for.
    void makeFileManager();
    // The concrete window's share of the write-back: the console's position
    // and the window's own geometry.
    virtual void updateZartoSettings(zarto::io::settings::ZartoSettings& settings) {}
    // The window's outer size, its frame included; the concrete window knows
    // the frame it uses.
    virtual QSize outerWindowSize() const;

private:
    bool outline_ = false, paragMarker_ = false, partGuide_ = false, paintChains_ = false, keepDimensions_ = false;
    bool fullEditor_ = false;
    zarto::doc::core::Ref<const zarto::doc::core::AppSecurity> security_ = zarto::doc::core::AppSecurity::full();
    mutable zarto::sys::actions::UserActions facade_;
    zarto::doc::core::Ref<FX_AppRootPanel> root_;
    // The file manager's dialog until the chooser is made.
    std::unique_ptr<zarto::app::inter::FileChooserDialog_I> chooserOnDemand_;
    std::unique_ptr<zarto::sys::file::FileManager> files_;
    mutable zarto::doc::core::Ref<uiBuild::FileChooser::FX_FileChooserDialog> chooser_;
    mutable std::recursive_mutex lock_;
    FxOwned<QWidget> stage_;
    FxOwned<QWidget> centre_;
    QPointer<QWidget> centreNode_;
    FxOwned<QObject> keyFilter_;
    // Last: stopped and joined before anything it could reach goes.
    std::unique_ptr<zarto::app::core::Ticker> ticker_;
};

}  // namespace zartofx::app::core
