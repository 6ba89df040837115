/*
 * Builds the main window's widgets on a stage passed in, then keeps controls, title and stored
 * geometry in step with the program's state. The constructor sizes the stage for an assumed frame
 * and installs a watcher, whose show, move and resize events lead to a single correction once a
 * real frame can be measured. buildUI must run after that: it creates commands, puts them on
 * toolbars or in menus and records them where the refresh finds them. Refreshes run under the
 * window and stage locks, and while a hold is on they are merged into one that runs at the last
 * release. Closing goes through the Exit command where there is one, and exitApp saves, hides and
 * stops the ticker before leaving the event loop.
 */
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPoint>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/core/Ticker.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/act/FX_AppLabel.h"
#include "zartofx/app/core/FxScreenPlace.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/uiBuild/BrisVale/FX_AboutZartoAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsBookAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsFileAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsPageAction.h"
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"
#include "zartofx/uiBuild/BrisVale/FX_FontDialogGrid.h"
#include "zartofx/uiBuild/BrisVale/FX_PageSetupDialog.h"
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ToolAction.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::io::settings::ZartoSettings;

namespace {

// The stored value when it is usable (finite, above 0, of a screen's size:
// within int), its fraction dropped; else the default.
int storedPixels(double stored, int fallback) {
    // The range check has to come before the cast, since casting a double outside int's range is
    // undefined. A stored 300.7 gives 300; a value that is not finite gives the fallback.
    const double v = ZartoSettings::orDefault(stored, static_cast<double>(fallback));
    return static_cast<int>(std::trunc(v));
}

// The stage's show, close and resize events, handed to the window.
class StageWatcher : public QObject {
public:
    // The stage is the parent, so Qt deletes the watcher with it unless the window's destructor
    // does so first. The window is held by reference and must outlive the watcher.
    StageWatcher(QWidget& stage, FX_ZartoFX& window, std::function<void()> onClose)
        : QObject(&stage), window_(window), onClose_(std::move(onClose)) {
        stage.installEventFilter(this);
    }

protected:
    // Runs before the stage's own handlers. Returning true ends the event here, which only the
    // close request does; the others are acted on and then passed along.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* stage = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::Close:
                // Every close request is consumed: the Exit command decides.
                event->ignore();
                // The event is ignored first, so the stage stays open whatever the callback does;
                // if the user backs out of exiting, nothing has to be undone.
                app::act::FX_AbsAction::fromToolkit("Close request", onClose_);
                return true;
            case QEvent::Show:
                stage->activateWindow();
                stage->setFocus();
                window_.fitToFrame();
                break;
            case QEvent::Move:
                // A window manager may report its frame only once it has
                // framed the window.
                if (stage->isVisible()) window_.fitToFrame();
                break;
            case QEvent::Resize: {
                const auto* r = static_cast<QResizeEvent*>(event);
                // Fitting can itself resize the stage and so re-enter this case. The fitted_ flag,
                // set before that resize, keeps the nested call from fitting again.
                if (stage->isVisible()) window_.fitToFrame();
                // Width and height are reported separately: dragging a side edge reports only the
                // width, dragging a corner can report both, width first. The first resize event
                // has an invalid old size of -1 by -1, so it counts as a change of both.
                if (r->size().width() != r->oldSize().width())
                    app::act::FX_AbsAction::fromToolkit("Window width", [this] { window_.ua().windowResizedWidth(); });
                if (r->size().height() != r->oldSize().height())
                    app::act::FX_AbsAction::fromToolkit("Window height",
                                                        [this] { window_.ua().windowResizedHeight(); });
                break;
            }
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FX_ZartoFX& window_;
    std::function<void()> onClose_;
};

}  // namespace

// Each value falls back on its own, so one bad entry does not discard the rest: x 300.7 with a
// width that is not finite gives x 300 and width 1200.
FX_ZartoFX::Geometry FX_ZartoFX::storedGeometry(const ZartoSettings& s) {
    return {storedPixels(s.mainWindowX, defaultGeometry.x), storedPixels(s.mainWindowY, defaultGeometry.y),
            storedPixels(s.mainWindowWidth, defaultGeometry.width),
            storedPixels(s.mainWindowHeight, defaultGeometry.height)};
}

QPoint FX_ZartoFX::storedConsolePosition(const ZartoSettings& s) {
    return {storedPixels(s.consoleX, defaultConsoleX), storedPixels(s.consoleY, defaultConsoleY)};
}

// With the default outer size 1200 by 1000 and the assumed frame 16 by 39 the scene is 1184 by
// 961. An outer width of 10 would give -6 and is raised to 1.
QSize FX_ZartoFX::sceneSize(int outerWidth, int outerHeight, QSize frame) {
    return {std::max(1, outerWidth - frame.width()), std::max(1, outerHeight - frame.height())};
}

// Only the four geometry numbers outlive this call; the settings object is local, which is why
// buildUI reads the settings again for the console's place.
zarto::doc::core::Ref<FX_ZartoFX> FX_ZartoFX::NewZartoFX(QWidget* stage) {
    ZartoSettings settings;
    settings.read();
    const Geometry g = storedGeometry(settings);
    return zarto::doc::core::makeRef<FX_ZartoFX>(stage, g.x, g.y, g.width, g.height);
}

// The steps depend on each other: the stage is handed to the base class before anything asks for
// it, and the watcher is installed only after the first resize and move, so it does not see those
// two calls.
FX_ZartoFX::FX_ZartoFX(QWidget* stage, int x, int y, int width, int height) : FX_AppMainWindow("ZartodFX Main Window") {
    this->stage(stage);
    QWidget* const top = this->stage();
    makeFileManager();
    rootGrid_.reset(new QWidget);
    rootGrid_->setObjectName("rootGrid");
    // The id selector limits the colour to this one widget; a bare background rule would be
    // inherited by the menu bar and toolbars inside it. The palette below holds the same colour,
    // so the two must be changed together.
    rootGrid_->setStyleSheet("#rootGrid { background-color: #ccccdd; }");
    rootGrid_->setAutoFillBackground(true);
    {
        QPalette p = rootGrid_->palette();
        p.setColor(QPalette::Window, QColor(0xcc, 0xcc, 0xdd));
        rootGrid_->setPalette(p);
    }
    auto* grid = new QGridLayout(rootGrid_.get());
    grid->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gaps between the grid's cells show the root grid's background as thin dividing
    // lines.
    grid->setSpacing(1);

    // The scene: the stage's content, red where the grid leaves it bare.
    auto* scene = new QVBoxLayout(top);
    scene->setContentsMargins(0, 0, 0, 0);
    scene->setSpacing(0);
    // The stored size stands even where the toolbars want more room: what
    // does not fit is cut off at the window's edge.
    scene->setSizeConstraint(QLayout::SetNoConstraint);
    scene->addWidget(rootGrid_.get());
    {
        QPalette p = top->palette();
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        top->setPalette(p);
        top->setAutoFillBackground(true);
    }
    // No frame can be measured before the window is shown, so the assumed one is subtracted here.
    // fitToFrame corrects the size later if the real frame differs.
    top->resize(sceneSize(width, height, assumedFrame));
    top->move(x, y);
    // The stored place, unless that is off the screen the window opens on.
    app::core::FxScreenPlace::keepOnScreen(*top, frame_);
    const QImage& logo = app::fx::FX_Icons::logoImage();
    if (!logo.isNull()) top->setWindowIcon(QIcon(QPixmap::fromImage(logo)));
    // The pointer is kept so that the destructor can remove the watcher even while the stage lives
    // on. Both the reference and the lambda lead back to this window.
    closeFilter_ = new StageWatcher(*top, *this, [this] { closeRequested(); });
    initKeyboardHanlers();
    setWindowTitle();
}

// The watcher goes first, so no later stage event can call into a window being destroyed. The
// caret thread is stopped in the body because its ticker was given a reference to this window,
// whose members are still whole at this point.
FX_ZartoFX::~FX_ZartoFX() {
    delete closeFilter_;
    stopCaretThread();
}

// The cast relies on the constructor having given the root grid a QGridLayout; replacing that
// layout with another kind would break each user of this method.
QGridLayout& FX_ZartoFX::gridLayout() const { return *static_cast<QGridLayout*>(rootGrid_->layout()); }

void FX_ZartoFX::fitToFrame() {
    // The offscreen platforms invent margins of their own; nothing frames
    // their windows.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return;
    // The frame geometry includes the title bar and borders, the plain geometry does not, so the
    // difference is the frame: 1200 by 1000 around 1184 by 961 gives 16 by 39.
    const QRect outer = stage()->frameGeometry();
    const QRect inner = stage()->geometry();
    fitToFrame(QSize(outer.width() - inner.width(), outer.height() - inner.height()));
}

void FX_ZartoFX::fitToFrame(QSize measured) {
    // No frame reported (no window manager, offscreen): the assumed one stands.
    if (fitted_ || (measured.width() <= 0 && measured.height() <= 0)) return;
    // Set before the resize below, whose event comes back here through the watcher. From now on
    // the user's own resizing is left alone as well.
    fitted_ = true;
    const QSize inner = stage()->size();
    // The intended outer size is rebuilt with the old frame before frame_ is replaced. A scene of
    // 1184 by 961 with the assumed frame means 1200 by 1000; if 2 by 30 is then measured, the
    // scene becomes 1198 by 970 and the outer size stays as it was.
    const QSize outer(inner.width() + frame_.width(), inner.height() + frame_.height());
    frame_ = QSize(std::max(0, measured.width()), std::max(0, measured.height()));
    stage()->resize(sceneSize(outer.width(), outer.height(), frame_));
    // The place is checked again because the frame it was first checked with may have been smaller
    // or larger than the real one.
    app::core::FxScreenPlace::keepOnScreen(*stage(), frame_);
}

// The slots are 0 top, 1 left, 2 right, 3 bottom and 4 corner. An index outside that range gives
// null, and so does a valid one before buildUI has filled its slot.
app::fx::FX_AppToolBar* FX_ZartoFX::toolBar(int index) const {
    return index >= 0 && index < 5 ? toolBars_[index].get() : nullptr;
}

// Must run only once per window, since commands and controls are appended to lists that are not
// cleared. The order of creation matters too: it fixes the order of menu items and buttons, and
// the order in which commands() lists them.
void FX_ZartoFX::buildUI() {
    using app::fx::FX_AppToolBar;
    using zarto::doc::core::makeRef;
    QGridLayout& grid = gridLayout();
    // Columns 0 and 2 and rows 0, 1 and 3 take their content's size; the
    // middle column and row take what is left.
    grid.setColumnStretch(1, 1);
    grid.setRowStretch(2, 1);

    centerPane()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid.addWidget(centerPane(), 2, 1);

    menuBar_.reset(new QMenuBar);
    // Without this, platforms with a system-wide menu bar, such as macOS, would take the menus out
    // of the grid's top row.
    menuBar_->setNativeMenuBar(false);
    grid.addWidget(menuBar_.get(), 0, 0, 1, 3);

    auto root = makeRef<app::core::FX_AppRootPanel>(this);
    rootPanel(*root);
    add(*root);

    // This toolbar has to exist before the first inMenu call that asks for a button, because
    // inMenu dereferences slot 0 without a check.
    auto& top = *(toolBars_[0] = makeRef<FX_AppToolBar>("Top Panel", Qt::Horizontal));
    add(top);
    grid.addWidget(top.fxNode(), 1, 1);

    QMenu& file = *menuBar_->addMenu("File");
    inMenu(file, keep(makeRef<FX_NewAction>(*this)), true);
    inMenu(file, keep(makeRef<FX_OpenAction>(*this)), true);
    inMenu(file, keep(makeRef<FX_CloseAction>(*this)), false);
    inMenu(file, keep(makeRef<FX_SaveAction>(*this)), true);
    inMenu(file, keep(makeRef<FX_SaveAsAction>(*this)), true);
    inMenu(file, keep(makeRef<FX_AddPagesFromBookAction>(*this)), false);
    // The plain pointer stays valid because keep stores the command for the window's lifetime.
    // closeRequested uses it to run the same exit path as the menu item.
    inMenu(file, *(exit_ = &keep(makeRef<FX_ExitAction>(*this))), false);
    top.addToolbarSeparatorHorz(24);
    QMenu& exports = *menuBar_->addMenu("Export");
    inMenu(exports, keep(makeRef<FX_ExportBookAsEPUB3>(*this)), true);
    inMenu(exports, keep(makeRef<FX_ExportBookAsKF8>(*this)), true);
    top.addToolbarSeparatorHorz(24);
    QMenu& edit = *menuBar_->addMenu("Edit");
    inMenu(edit, keep(makeRef<FX_CutAction>(*this)), true);
    inMenu(edit, keep(makeRef<FX_CopyAction>(*this)), true);
    inMenu(edit, keep(makeRef<FX_PasteAction>(*this)), true);
    inMenu(edit, keep(makeRef<FX_DeleteAction>(*this)), true);
    top.addToolbarSeparatorHorz(24);
    QMenu& operation = *menuBar_->addMenu("Operation");
    inMenu(operation, keep(makeRef<FX_MacroUndoAction>(*this)), true);
    inMenu(operation, keep(makeRef<FX_UndoAction>(*this)), true);
    inMenu(operation, keep(makeRef<FX_RedoAction>(*this)), true);
    inMenu(operation, keep(makeRef<FX_MacroRedoAction>(*this)), true);
    top.addToolbarSeparatorHorz(24);
    QMenu& book = *menuBar_->addMenu("Book");
    inMenu(book, keep(makeRef<FX_AddBookAction>(*this)), false);
    inMenu(book, keep(makeRef<FX_DeleteBookAction>(*this)), false);
    inMenu(book, keep(makeRef<FX_CutBookAction>(*this)), false);
    inMenu(book, keep(makeRef<FX_CopyBookAction>(*this)), false);
    inMenu(book, keep(makeRef<FX_PasteBookAction>(*this)), false);
    QMenu& page = *menuBar_->addMenu("Page");
    inMenu(page, keep(makeRef<FX_AddPageAction>(*this)), true);
    inMenu(page, keep(makeRef<FX_PageSetupAction>(*this)), false);
    windowMenu_ = makeRef<app::fx::FX_WindowMenu>(this, "Window");
    menuBar_->addMenu(windowMenu_->menu());
    add(*windowMenu_);
    QMenu& help = *menuBar_->addMenu("Help");
    inMenu(help, keep(makeRef<FX_AboutZartoAction>(*this)), false);

    auto& bottom = *(toolBars_[3] = makeRef<FX_AppToolBar>("Bottom Panel", Qt::Horizontal));
    bottom.setAlignment(Qt::AlignCenter);
    add(bottom);
    grid.addWidget(bottom.fxNode(), 3, 1);
    squareOn(bottom, keep(makeRef<FX_ZoomOutAction>(*this)));
    // Made before the combo, which takes it by reference. It is also declared before zoomCombo_,
    // so the window's own handle to the combo is released before this object is destroyed.
    zoomEnabled_ = std::make_unique<zarto::app::exec::BookOpenExec>(ua());
    zoomCombo_ = makeRef<app::act::FX_ZoomComboAction>(this, *zoomEnabled_);
    bottom.addControl(*zoomCombo_);
    squareOn(bottom, keep(makeRef<FX_ZoomInAction>(*this)));
    squareOn(bottom, keep(makeRef<FX_FitSelectionAction>(*this)));
    squareOn(bottom, keep(makeRef<FX_FitBookAction>(*this)));
    bottom.addToolbarSeparatorHorz(24);
    squareOn(bottom, keep(makeRef<FX_PageViewAction>(*this)));
    squareOn(bottom, keep(makeRef<FX_TwoPageViewAction>(*this)));
    // Kept, placed nowhere.
    keep(makeRef<FX_FourPageViewAction>(*this));
    squareOn(bottom, keep(makeRef<FX_EightPageViewAction>(*this)));
    squareOn(bottom, keep(makeRef<FX_EighteenPageViewAction>(*this)));
    squareOn(bottom, keep(makeRef<FX_BookViewAction>(*this)));
    // The text serves as both of the label's string arguments. The returned reference is used
    // after the local handle is gone, as group does for the font size, so the bar has to hold the
    // label from addLabel on.
    auto label = [this](FX_AppToolBar& bar, const char* text, int width, int height) -> app::act::FX_AppLabel& {
        auto l = makeRef<app::act::FX_AppLabel>(this, text, text);
        l->width = width;
        l->height = height;
        bar.addLabel(*l);
        return *l;
    };
    label(bottom, "Columns", 50, 20);
    bottom.addSpinnerToToolbar(keepControl(makeRef<FX_NumOfRowsSpinner>(*this)));
    bottom.addToolbarSeparatorHorz(24);
    label(bottom, "Pages From", 70, 20);
    bottom.addWriteableTextToToolbar(keepControl(makeRef<FX_PageFromText>(*this)));
    label(bottom, "To", 20, 20);
    bottom.addWriteableTextToToolbar(keepControl(makeRef<FX_PageToText>(*this)));
    label(bottom, "Of", 20, 20);
    bottom.addWriteableTextToToolbar(keepControl(makeRef<FX_TotalPagesText>(*this)));
    bottom.addToolbarSeparatorHorz(24);
    bottom.addToolbarGrowableSeparator();
    // The second argument picks the column of paging_: 0 for this toolbar, 1 for the right one.
    // The icons must run from first to last, matching the order of the commands in pagingSet.
    pagingSet(bottom, 0,
              {"LeftDouble25.gif", "Left25.gif", "LeftMin25.gif", "RightMin25.gif", "Right25.gif", "RightDouble25.gif"},
              false);

    auto& right = *(toolBars_[2] = makeRef<FX_AppToolBar>("Right Panel", Qt::Vertical));
    add(right);
    grid.addWidget(right.fxNode(), 2, 2);
    right.addToolbarGrowableSeparator();
    pagingSet(right, 1,
              {"UpDouble25.gif", "Up25.gif", "UpMin25.gif", "DownMin25.gif", "Down25.gif", "DownDouble25.gif"}, true);

    auto& left = *(toolBars_[1] = makeRef<FX_AppToolBar>("Left Panel", Qt::Vertical));
    add(left);
    // The headings are 32 pixels wide, the same as the square buttons below them, so they do not
    // ask for a wider toolbar.
    auto group = [&](const char* text) { label(left, text, 32, 30).setFontSize(12); };
    group("Basic");
    grid.addWidget(left.fxNode(), 2, 0);
    squareOn(left, keep(makeRef<FX_SelectionToolAction>(*this, "Selection Tool", "Selection25.gif", 71, "Selection")));
    squareOn(left, keep(makeRef<FX_TextToolAction>(*this)));
    squareOn(left, keep(makeRef<FX_RectToolAction>(*this)));
    squareOn(left, keep(makeRef<FX_EllipseToolAction>(*this, "Ellipse Tool", "Ellipse25.gif", 76, "Ellipse")));
    squareOn(left, keep(makeRef<FX_LineToolAction>(*this, "Line Tool", "Line25.gif", 80, "Line")));
    group("Path");
    squareOn(left, keep(makeRef<FX_PathLineAction>(*this, "Path Line Tool", "PathLine25.gif", 84,
                                                   "Append line segment to path")));
    squareOn(left, keep(makeRef<FX_PathBezierAction>(*this, "Path Cubic Curve Tool", "PathCubicAliased25.gif", 85,
                                                     "Append Bezier cubic curve to path")));
    squareOn(left, keep(makeRef<FX_PathBezierQuadAction>(*this, "Path Quad Curve Tool", "PathBezier17.gif", 86,
                                                         "Append Bezier quad curve to path")));
    left.addToolbarSeparatorHorz(12);
    squareOn(left, keep(makeRef<FX_PathCloseAction>(*this, "Path Close Tool", "PathClose17.gif", 81,
                                                    "Close path and finish")));
    squareOn(left, keep(makeRef<FX_PathOpenAction>(*this, "Path Open Tool", "PathOpen17.gif", 82,
                                                   "Leave path open and finish")));
    group("Chain");
    squareOn(left, keep(makeRef<FX_ChainAction>(*this)));
    squareOn(left, keep(makeRef<FX_UnchainAction>(*this, "Unchain Tool", "Unchain25.gif", 99, "Unchain")));
    group("Aid");
    squareOn(left, keep(makeRef<FX_ParagMarkerAction>(*this, "Parag Marker Tool", "ParagMarker25.gif", 249,
                                                      "Mark begining of pargraph")));
    squareOn(left, keep(makeRef<FX_OutlineAction>(*this, "Outline Tool", "Outline25.gif", 179, "Outline")));
    squareOn(left,
             keep(makeRef<FX_PaintChainAction>(*this, "Paint Chain Tool", "ChainPaint25.gif", 244, "Paint Chains")));
    squareOn(left, keep(makeRef<FX_PartGuideAction>(*this, "Part Guides Tool", "PartGuide25.gif", 245, "Part guides")));

    // Not a child: nothing on it is refreshed by the walk over the children.
    auto& corner = *(toolBars_[4] = makeRef<FX_AppToolBar>("Bottom Right Corner Panel", Qt::Vertical));
    // The full and partial refreshes still reach this button, because they go through the
    // toolBars_ slots and not through the children.
    squareOn(corner, keep(makeRef<FX_PageScrollDirectionAction>(*this)));
    grid.addWidget(corner.fxNode(), 3, 2);

    // The console beside the window, at its stored place; its size is fixed.
    ZartoSettings settings;
    settings.read();
    const QPoint at = storedConsolePosition(settings);
    console_ = makeRef<ZartoConsole::ZartoConsoleFX2>(*this, at.x(), at.y(), 1075, 769);
    add(*console_);
    // Hidden until a font-name button opens it; no refresh of the window reaches it.
    fontDialog_ = makeRef<FX_FontDialogGrid>(*this, 200, 200, 1);
    add(*fontDialog_);
}

// The level is set before the refresh so that the dialog's controls are brought up to date for
// that level, and it is shown last so that it does not appear with old values. Before buildUI the
// call does nothing.
void FX_ZartoFX::openFontDialog(int level) {
    if (!fontDialog_) return;
    fontDialog_->level(level);
    fontDialog_->updateUI();
    fontDialog_->setVisible(true);
}

// A command goes either on the top toolbar or into menuOnly_, not both. The toolbars' refresh
// covers the first kind and the separate loop in updateUI the second; a command in neither place
// would keep a stale enabled state.
void FX_ZartoFX::inMenu(QMenu& menu, app::act::FX_AbsButtonAction& command, bool onTopPanel) {
    if (onTopPanel)
        squareOn(*toolBars_[0], command);
    else
        menuOnly_.push_back(&command);
    // A command may have no menu item, in which case it adds nothing to the menu but keeps its
    // place in the refresh.
    if (QAction* item = command.menuItem()) menu.addAction(item);
}

void FX_ZartoFX::squareOn(app::fx::FX_AppToolBar& bar, app::act::FX_AbsButtonAction& command) {
    bar.addButton(command);
    command.setSquare(32);
}

// The toolbar number must be 0 or 1, as it indexes paging_ unchecked. Each toolbar gets six
// commands of its own, so the same class occurs twice in commands_; command() finds only the
// first, and paging() tells them apart.
void FX_ZartoFX::pagingSet(app::fx::FX_AppToolBar& bar, int toolbar, const std::array<const char*, 6>& icons,
                           bool square) {
    using zarto::doc::core::makeRef;
    // A braced list is evaluated left to right, so the commands are kept in the order first to
    // last. The index in this array is also the first index of paging_, where 0 is first and 5 is
    // last.
    app::act::FX_AbsButtonAction* set[6] = {
        &keep(makeRef<FX_PageFirstAction>(*this, icons[0], toolbar)),
        &keep(makeRef<FX_PageLeftAction>(*this, icons[1], toolbar)),
        &keep(makeRef<FX_PageMinLeftAction>(*this, icons[2], toolbar)),
        &keep(makeRef<FX_PageMinRightAction>(*this, icons[3], toolbar)),
        &keep(makeRef<FX_PageRightAction>(*this, icons[4], toolbar)),
        &keep(makeRef<FX_PageLastAction>(*this, icons[5], toolbar)),
    };
    for (int i = 0; i < 6; ++i) {
        paging_[i][toolbar] = set[i];
        if (square)
            squareOn(bar, *set[i]);
        else
            bar.addButton(*set[i]);
    }
}

void FX_ZartoFX::showConsole() {
    if (console_) console_->show();
}

void FX_ZartoFX::realizeKYV() {
    // The ticker is not discarded when it is stopped, so this check also means that a call after
    // stopCaretThread does not start the thread again.
    if (ticker_) return;
    ticker_ = std::make_unique<zarto::app::core::Ticker>(*this);
    ticker_->start();
}

void FX_ZartoFX::stopCaretThread() {
    if (ticker_) ticker_->stop();
}

bool FX_ZartoFX::caretThreadRunning() const { return ticker_ && ticker_->running(); }

void FX_ZartoFX::repaintAndPaintCaret(zarto::tool::sel::TextSelection* selection) {
    // A null selection posts nothing. Otherwise the task carries life watches beside the two raw
    // pointers, since it may run after either object has been destroyed.
    if (!selection) return;
    // Both are looked at again when the task runs: either may be gone by then.
    zarto::sys::central::AbsToolkitFactory::runLater(
        [window = this, windowAlive = life_.watch(), selection, alive = selection->lifeWatch()] {
            // The order of the tests matters: the window pointer may be followed to bookOpen only
            // once its life watch has answered that it is alive.
            if (!windowAlive.alive() || !alive.alive() || !window->bookOpen()) return;
            selection->repaintAndPaintCaret();
        });
}

// Without a centre pane the size is 0, so callers need no check of their own.
double FX_ZartoFX::centrePaneWidth() const { return centerPane() ? centerPane()->width() : 0.0; }

double FX_ZartoFX::centrePaneHeight() const { return centerPane() ? centerPane()->height() : 0.0; }

void FX_ZartoFX::setWindowTitle() {
    const QString title = QString::fromStdString(ua().windowTitle());
    // The title is set only when it differs, as this runs on each full refresh and would otherwise
    // trouble the window system for nothing.
    if (stage()->windowTitle() != title) stage()->setWindowTitle(title);
}

void FX_ZartoFX::updateUI() {
    // While a hold is on, the request is only noted. A full refresh replaces any narrower kinds
    // noted so far, because it covers them.
    if (refreshHolds_ > 0) {
        refreshAsked_ = true;
        askedKinds_ = zarto::app::inter::refresh::kAll;
        return;
    }
    // Held to the end of the method, so the controls are refreshed as one step for other threads
    // that take these locks. Both mutexes are recursive, so a control that takes one again on this
    // thread does not block.
    const WindowAndStageLock hold(*this);
    // The tool bars' font buttons and the console ask the same style
    // questions over the same selection: one set of answers for all.
    const zarto::sys::actions::StyleAnswers answers;
    setWindowTitle();
    // Top, left, right, bottom, corner: the order the controls are refreshed in.
    for (int i : {0, 1, 2, 3, 4})
        if (toolBars_[i]) toolBars_[i]->updateUI();
    for (app::act::FX_AbsAction* command : menuOnly_) command->updateUI();
    if (auto* root = rootPanel()) root->updateUI();
    if (console_) console_->updateUI();
    if (windowMenu_) windowMenu_->updateUI();
}

namespace {
// The title names the active package's file, or tells it is new.
constexpr zarto::app::inter::RefreshKinds kTitleReads =
    zarto::app::inter::refresh::kActive | zarto::app::inter::refresh::kFile;
}  // namespace

// The same order as the full refresh, over the controls that read a kind
// changed.
void FX_ZartoFX::updateUIFor(zarto::app::inter::RefreshKinds changed) {
    namespace refresh = zarto::app::inter::refresh;
    // A request for every kind takes the full path, which updates each control without asking what
    // it reads.
    if (changed == refresh::kAll) return updateUI();
    if (refreshHolds_ > 0) {
        refreshAsked_ = true;
        // Kinds add up while held: one request for kActive and another for kFile lead to a single
        // refresh for both at the release.
        askedKinds_ |= changed;
        return;
    }
    const WindowAndStageLock hold(*this);
    const zarto::sys::actions::StyleAnswers answers;
    // The bit test skips the title when none of the kinds it is built from has changed.
    if (changed & kTitleReads) setWindowTitle();
    for (int i : {0, 1, 2, 3, 4})
        if (toolBars_[i]) toolBars_[i]->updateUIFor(changed);
    for (app::act::FX_AbsAction* command : menuOnly_) command->updateUIFor(changed);
    if (auto* root = rootPanel()) root->updateUIFor(changed);
    if (console_) console_->updateUIFor(changed);
    if (windowMenu_) windowMenu_->updateUIFor(changed);
}

// Holds nest, and only the release that brings the count to 0 refreshes. With two holds and three
// requests in between, the first release does nothing and the second runs one refresh. A release
// without a hold, or one with nothing asked for, has no effect.
void FX_ZartoFX::releaseRefresh() {
    if (refreshHolds_ == 0 || --refreshHolds_ > 0 || !refreshAsked_) return;
    // The notes are copied and cleared before the refresh starts, so a request that arrives under
    // a new hold during the refresh is kept for the next release and not wiped out afterwards.
    refreshAsked_ = false;
    const auto kinds = askedKinds_;
    askedKinds_ = zarto::app::inter::refresh::kNone;
    updateUIFor(kinds);
}

// Under a hold the refresh is put off until the release, but the action line is still written at
// once, so the log keeps the order of the commands.
void FX_ZartoFX::updateWin(int32_t x, int32_t y, int32_t eventId, const std::string& text, int32_t level) {
    updateUI();
    zarto::sys::util::AbsLogger::eventLogger().printActionData(x, y, eventId, text, level);
}

// The settings are saved first, while the stage is still shown and its place and size are current.
// QCoreApplication::exit only tells the event loop to end, so control returns to the caller and
// this object must stay usable until then.
void FX_ZartoFX::exitApp() {
    FX_AppMainWindow::updateZartoSettings();
    stage()->hide();
    stopCaretThread();
    exited_ = true;
    QCoreApplication::exit(0);
}

void FX_ZartoFX::updateZartoSettings(ZartoSettings& settings) {
    // Before buildUI there is no console, and its stored place is then left as the settings object
    // already has it.
    if (console_) console_->updateZartoSettings(settings);
    updateZartoSettingsBrisVale(settings);
}

void FX_ZartoFX::updateZartoSettingsBrisVale(ZartoSettings& settings) {
    // The outer window: the scene and the frame around it.
    const QPoint at = stage()->pos();
    const QSize outer = outerWindowSize();
    // For a top-level widget pos() is the frame's corner, which is also what move() in the
    // constructor expects, so a window that is saved and reopened does not drift by the height of
    // its title bar.
    settings.mainWindowX = at.x();
    settings.mainWindowY = at.y();
    // The outer size is stored because the constructor subtracts a frame again: a scene of 1184 by
    // 961 with a 16 by 39 frame is written as 1200 by 1000.
    settings.mainWindowWidth = outer.width();
    settings.mainWindowHeight = outer.height();
}

// Adds frame_ and does not ask the window system, so the result matches the frame used for sizing
// the scene. Without a stage the inner size is 0 and the frame's own size is returned.
QSize FX_ZartoFX::outerWindowSize() const {
    const QRect inner = stage() ? stage()->geometry() : QRect();
    return QSize(inner.width() + frame_.width(), inner.height() + frame_.height());
}

// Before buildUI there is no Exit command to ask anything, and the request then ends the program
// directly.
void FX_ZartoFX::closeRequested() {
    // Exit's questions and exit, without the recorder and the refresh.
    if (exit_)
        exit_->myActionPerformed(nullptr);
    else
        exitApp();
}

// Null until buildUI has made the console.
zarto::app::inter::AppConsole_I* FX_ZartoFX::consoleWindow() const { return console_.get(); }

}  // namespace zartofx::uiBuild::BrisVale
