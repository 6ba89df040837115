#pragma once
// The program's main window: placed from the stored settings, it lays out the
// menu bar, the five toolbars and the centre pane, refreshes every control
// after each command and writes its geometry back at exit.
#include <QSize>
#include <QWidget>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarto/app/exec/ExecUA.h"
#include "zarto/sys/util/LifeToken.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/app/fx/FX_AppToolBar.h"
#include "zartofx/app/fx/FX_WindowMenu.h"

class QGridLayout;
class QMenu;
#include <QMenuBar>

namespace zarto::io::settings {
class ZartoSettings;
}
namespace zarto::app::core {
class Ticker;
}

namespace zartofx::uiBuild::ZartoConsole {
class ZartoConsoleFX2;
}

namespace zartofx::uiBuild::BrisVale {

class FX_ExitAction;
class FX_FontDialogGrid;

class FX_ZartoFX : public app::core::FX_AppMainWindow, public app::act::FX_FontDialogOpener {
public:
    // The main window's place and outer size in whole pixels.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Geometry&) const = default;
    };
    static constexpr Geometry defaultGeometry{150, 150, 1200, 1000};
    // What a frame of another system adds to the scene; stands wherever the
    // window system reports no frame of its own.
    static constexpr QSize assumedFrame{16, 39};
    static constexpr int defaultConsoleX = 1450;
    static constexpr int defaultConsoleY = 480;

    // The stored geometry, value by value: one that is not a finite number
    // above 0 of a screen's size gives its default; fractions are dropped.
    static Geometry storedGeometry(const zarto::io::settings::ZartoSettings& settings);
    // The console's stored place, by the same rule, with its own defaults.
    static QPoint storedConsolePosition(const zarto::io::settings::ZartoSettings& settings);
    // The scene that gives a window of the outer size inside the frame; at
    // least one pixel each way.
    static QSize sceneSize(int outerWidth, int outerHeight, QSize frame);

    // Reads the settings file and makes the window on the stage, which it
    // takes over.
    static zarto::doc::core::Ref<FX_ZartoFX> NewZartoFX(QWidget* stage);
    FX_ZartoFX(QWidget* stage, int x, int y, int width, int height);
    ~FX_ZartoFX() override;

    // The scene's root: the grid the menu bar, toolbars and centre lie in.
    QWidget& rootGrid() const { return *rootGrid_.get(); }
    QGridLayout& gridLayout() const;
    std::recursive_mutex& stageLock() const { return stageLock_; }
    // The window lock, then the stage lock: every holder of both takes them
    // in this one order, so two threads can never wait on each other.
    class WindowAndStageLock {
    public:
        explicit WindowAndStageLock(const FX_ZartoFX& window) : window_(*window.uiLock()), stage_(window.stageLock()) {}

    private:
        std::lock_guard<std::recursive_mutex> window_;
        std::lock_guard<std::recursive_mutex> stage_;
    };
    // The frame in use: the one measured after the first show, else the assumed one.
    QSize frame() const { return frame_; }

    // After the stage is first shown: measures the window system's frame and
    // sizes the scene so that the outer size is the stored one.
    void fitToFrame();
    // The same with the frame's width and height as the window system gave them.
    void fitToFrame(QSize measured);

    // Lays out the grid and builds the menus, toolbars and console once.
    void buildUI();
    // The console shown beside the window (start-up).
    void showConsole();
    // Start-up's caret thread.
    void realizeKYV();
    // Stops the caret thread and waits for it; nothing once it is stopped.
    void stopCaretThread();

    QMenuBar* menuBar() const { return menuBar_.get(); }
    app::fx::FX_WindowMenu* windowMenu() const { return windowMenu_.get(); }
    ZartoConsole::ZartoConsoleFX2* console() const { return console_.get(); }
    FX_FontDialogGrid* fontDialog() const { return fontDialog_.get(); }
    app::act::FX_ZoomComboAction* zoomCombo() const { return zoomCombo_.get(); }
    // The font dialog for the level, refreshed and shown.
    void openFontDialog(int level) override;
    zarto::app::inter::AppConsole_I* consoleWindow() const override;
    // The command of the given class that buildUI made; none before it.
    template <class Command>
    Command* command() const {
        for (const auto& c : commands_)
            if (auto* found = dynamic_cast<Command*>(c.get())) return found;
        return nullptr;
    }
    // Every command buildUI made, in the order it made them.
    const std::vector<zarto::doc::core::Ref<app::act::FX_AbsButtonAction>>& commands() const { return commands_; }
    // The spinner or field of the given class that buildUI made; none before it.
    template <class Control>
    Control* control() const {
        for (const auto& c : controls_)
            if (auto* found = dynamic_cast<Control*>(c.get())) return found;
        return nullptr;
    }
    // A paging command of the six (0 first to 5 last) on the bottom (0) or right (1) toolbar.
    app::act::FX_AbsButtonAction* paging(int which, int toolbar) const {
        return which >= 0 && which < 6 && toolbar >= 0 && toolbar < 2 ? paging_[which][toolbar] : nullptr;
    }
    // The caret thread runs from start-up to exit.
    bool caretThreadRunning() const;
    // Posts the selection's caret repaint to the UI thread; it runs there
    // only while this window lives, a book is open and the selection lives.
    void repaintAndPaintCaret(zarto::tool::sel::TextSelection* selection) override;
    // What the book panels take as their size: the centre pane's.
    double centrePaneWidth() const override;
    double centrePaneHeight() const override;
    // "Top Panel", "Left Panel", "Right Panel", "Bottom Panel", "Bottom Right Corner Panel".
    app::fx::FX_AppToolBar* toolBar(int index) const;

    void setWindowTitle();
    void updateUI() override;
    void updateUIFor(zarto::app::inter::RefreshKinds changed) override;
    void holdRefresh() override { ++refreshHolds_; }
    void releaseRefresh() override;
    // The refresh, then the recorder's action line with the five values.
    void updateWin(int32_t x, int32_t y, int32_t eventId, const std::string& text, int32_t level) override;
    // Ends the program: geometry to the settings file, window hidden, the
    // caret thread stopped and joined, the event loop left (status 0).
    void exitApp();
    bool exited() const { return exited_; }
    // The console's place, then the window's outer place and size.
    using FX_AppMainWindow::updateZartoSettings;
    void updateZartoSettings(zarto::io::settings::ZartoSettings& settings) override;
    void updateZartoSettingsBrisVale(zarto::io::settings::ZartoSettings& settings);
    // The scene and the frame in use (measured, or the assumed one).
    QSize outerWindowSize() const override;

    zarto::sys::actions::UserActions& ua() const { return *userActions(); }
    // The stage: no layout takes it, but the dialogs are owned by it.
    QWidget* fxNode() const override { return stage(); }

private:
    zarto::sys::util::LifeToken life_;
    // The toolkit's close button or the system's close request.
    void closeRequested();
    // Keeps the command; a command the window keeps lives as long as it.
    template <class Command>
    Command& keep(zarto::doc::core::Ref<Command> command) {
        Command& c = *command;
        commands_.push_back(std::move(command));
        return c;
    }
    // A menu's item, and its button on "Top Panel" as a 32-pixel square.
    void inMenu(QMenu& menu, app::act::FX_AbsButtonAction& command, bool onTopPanel);
    // A 32-pixel square button on the toolbar.
    void squareOn(app::fx::FX_AppToolBar& bar, app::act::FX_AbsButtonAction& command);
    // Keeps a control that is no button.
    template <class Control>
    Control& keepControl(zarto::doc::core::Ref<Control> control) {
        Control& c = *control;
        controls_.push_back(std::move(control));
        return c;
    }
    // The six paging commands of one toolbar, with their icons.
    void pagingSet(app::fx::FX_AppToolBar& bar, int toolbar, const std::array<const char*, 6>& icons, bool square);

    app::core::FxOwned<QWidget> rootGrid_;
    app::core::FxOwned<QMenuBar> menuBar_;
    zarto::doc::core::Ref<app::fx::FX_AppToolBar> toolBars_[5];
    zarto::doc::core::Ref<app::fx::FX_WindowMenu> windowMenu_;
    zarto::doc::core::Ref<ZartoConsole::ZartoConsoleFX2> console_;
    zarto::doc::core::Ref<FX_FontDialogGrid> fontDialog_;
    std::unique_ptr<zarto::app::exec::BookOpenExec> zoomEnabled_;
    zarto::doc::core::Ref<app::act::FX_ZoomComboAction> zoomCombo_;
    std::unique_ptr<zarto::app::core::Ticker> ticker_;
    std::vector<zarto::doc::core::Ref<app::act::FX_AbsButtonAction>> commands_;
    // The commands that stand only in a menu, refreshed after the toolbars.
    std::vector<app::act::FX_AbsAction*> menuOnly_;
    std::vector<zarto::doc::core::Ref<app::act::FX_AbsAction>> controls_;
    app::act::FX_AbsButtonAction* paging_[6][2] = {};
    // The close request runs its questions.
    FX_ExitAction* exit_ = nullptr;
    QSize frame_ = assumedFrame;
    bool fitted_ = false;
    bool exited_ = false;
    int refreshHolds_ = 0;
    bool refreshAsked_ = false;                                                       // while held
    zarto::app::inter::RefreshKinds askedKinds_ = zarto::app::inter::refresh::kNone;  // what those asked for
    mutable std::recursive_mutex stageLock_;
    QObject* closeFilter_ = nullptr;  // child of the stage
};

}  // namespace zartofx::uiBuild::BrisVale
