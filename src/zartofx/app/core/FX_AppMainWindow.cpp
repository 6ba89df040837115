/*
 * Runs the window that the open packages live in: its centre pane, its keyboard input, its
 * periodic tick and its settings. A key press comes in through an application-wide filter, passes
 * keyPressed and becomes a core event for the user-actions facade. A tick goes from the root panel
 * down to the current tip. The file manager has to be made before the chooser dialog can be, and
 * the ticker stops before the rest of the window is taken apart.
 */
#include "zartofx/app/core/FX_AppMainWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::app::core {

namespace {

// Typing into a field of the window is the field's, not the document's.
bool isTextInput(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The scene's key handler: an application filter that sees each key press
// once, where it is delivered first (the focus widget, or the window itself
// when nothing has the focus), for the widgets of one window.
class KeyFilter : public QObject {
public:
    explicit KeyFilter(FX_AppMainWindow& window) : window_(window) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(receiver);
        QWidget* stage = window_.stage();
        if (!w || !stage || w->window() != stage) return false;
        // Qt offers an ignored key press to the parent widgets in turn, and each offer passes this
        // filter again. With a canvas in focus inside a page, the canvas equals the focus widget
        // and gets through, while the page and the stage do not, so the key is handled once.
        QWidget* focus = QApplication::focusWidget();
        if (w != (focus ? focus : stage)) return false;
        if (isTextInput(w)) return false;
        window_.keyPressed(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    FX_AppMainWindow& window_;
};

}  // namespace

// The facade gets the window while root_, files_, stage_ and centre_ are not built yet, so its
// constructor may keep the reference but must not ask the window for them.
FX_AppMainWindow::FX_AppMainWindow(std::string name, zarto::io::zrt::ZrtFormat& format)
    : facade_(*this, format), centre_(new QWidget) {
    label(std::move(name));
    auto* layout = new QVBoxLayout(centre_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

FX_AppMainWindow::~FX_AppMainWindow() {
    stopTicker();
    // The centre shows nodes of panels that may outlive the window's widgets.
    setCenterPane(nullptr);
    // Another holder may keep the root panel alive longer than the window; with the parent link
    // cleared, its walks up end there instead of reaching a destroyed window.
    if (root_) root_->parent(nullptr);
}

void FX_AppMainWindow::stage(QWidget* window) {
    // stage_ owns the window and the base keeps a QPointer to it. The pointer turns null when the
    // widget is deleted, so the base destructor, which runs after stage_ is gone, does not delete
    // it again.
    stage_.reset(window);
    fxObject(window);
}

namespace {

// Stands for the chooser dialog until it is first shown or asked a
// question: a dialog of many controls that start-up does not show. Once
// made, the dialog takes the file manager over itself, placed from the
// settings and reading the manager's state anew.
class ChooserOnDemand final : public zarto::app::inter::FileChooserDialog_I {
public:
    explicit ChooserOnDemand(const FX_AppMainWindow& window) : window_(window) {}
    // Geometry and refresh calls made before the dialog exists can be dropped: the two calls that
    // need it refresh the real dialog first, and until then updateZartoSettings takes the geometry
    // from the file manager.
    void setDialogGeometry(int, int, int, int) override {}
    void refresh() override {}
    void showDialog() override {
        // Needs files_ to be set, since fileChooser answers null before that; the file manager
        // must not show or ask anything from its own constructor.
        auto* chooser = window_.fileChooser();
        chooser->refresh();
        chooser->showDialog();
    }
    void hideDialog() override {}
    zarto::app::inter::ChooserAnswer askYesNoCancel(const std::string& question) override {
        auto* chooser = window_.fileChooser();
        chooser->refresh();
        return chooser->askYesNoCancel(question);
    }

private:
    const FX_AppMainWindow& window_;
};

}  // namespace

void FX_AppMainWindow::makeFileManager() {
    if (files_) return;
    // The on-demand chooser comes first because the manager is handed its bare pointer; as it is
    // declared before files_, it is also destroyed after the manager.
    chooserOnDemand_ = std::make_unique<ChooserOnDemand>(*this);
    files_ = std::make_unique<zarto::sys::file::FileManager>(facade_, chooserOnDemand_.get());
}

uiBuild::FileChooser::FX_FileChooserDialog* FX_AppMainWindow::fileChooser() const {
    if (!chooser_ && files_) {
        // Made on demand, so from a const request; the window is its owner.
        auto& owner = const_cast<FX_AppMainWindow&>(*this);
        chooser_ = zarto::doc::core::makeRef<uiBuild::FileChooser::FX_FileChooserDialog>(owner, *files_);
    }
    return chooser_.get();
}

bool FX_AppMainWindow::isShowing() const { return stage_ && stage_->isVisible(); }

bool FX_AppMainWindow::bookOpen() const { return root_ && root_->packagePanelCount() > 0; }

zarto::doc::core::CorePackage* FX_AppMainWindow::activePack() const {
    auto* panel = root_ ? root_->activePackPanel() : nullptr;
    return panel ? panel->pack() : nullptr;
}

void FX_AppMainWindow::tick() {
    if (!bookOpen()) return;
    // The package may have closed since the ticker looked.
    auto* adapter = root_->activeAdapter();
    auto* tool = adapter ? adapter->tool() : nullptr;
    auto* tip = tool ? tool->currentTip() : nullptr;
    if (tip) tip->tick();
}

void FX_AppMainWindow::realizeKYV() {
    // stopTicker keeps the ticker object, so a call after it returns here and the ticks do not
    // start again.
    if (ticker_) return;
    ticker_ = std::make_unique<zarto::app::core::Ticker>(*this);
    ticker_->start();
}

void FX_AppMainWindow::stopTicker() {
    if (ticker_) ticker_->stop();
}

QSize FX_AppMainWindow::outerWindowSize() const { return stage_ ? stage_->frameGeometry().size() : QSize(); }

zarto::doc::core::RectDouble FX_AppMainWindow::windowBounds() const {
    if (!stage_) return {};
    const QPoint at = stage_->pos();
    const QSize size = outerWindowSize();
    // The rectangle takes two corners, not a size: a window at 100, 50 that measures 800 by 600
    // gives 100, 50, 900, 650.
    return zarto::doc::core::RectDouble(at.x(), at.y(), at.x() + size.width(), at.y() + size.height());
}

zarto::doc::core::RectDouble FX_AppMainWindow::rootPanelBounds() const {
    if (!root_) return {};
    const zarto::doc::core::Boundary* b = root_->boundary();
    const double x = b ? b->x() : 0.0;
    const double y = b ? b->y() : 0.0;
    return zarto::doc::core::RectDouble(x, y, x + root_->w(), y + root_->h());
}

void FX_AppMainWindow::printFieldsForRecordedTests(std::string& line) const {
    FX_AppPackagePanel* pack = root_ ? root_->activePackPanel() : nullptr;
    auto* book = pack ? dynamic_cast<FX_AppBookPanel*>(pack->activeBookPanel()) : nullptr;
    if (!book) return;
    auto widthOf = [](const QWidget* w) { return w ? w->width() : 0; };
    auto heightOf = [](const QWidget* w) { return w ? w->height() : 0; };
    // With fewer than two books hookToMainWinGridPane shows the book's node without the tab pane,
    // so the book panel's size is reported for the tab.
    const bool tabbed = pack->tabs().size() >= 2 && pack->tabPane();
    const QWidget* xBar = book->scrollBarX() ? book->scrollBarX()->fxNode() : nullptr;
    const QWidget* yBar = book->scrollBarY() ? book->scrollBarY()->fxNode() : nullptr;
    const std::pair<const char*, double> fields[] = {
        {"CW", book->bookCanvas_w()},
        {"CH", book->bookCanvas_h()},
        {"tab_W", tabbed ? pack->tabPane()->width() : book->w()},
        {"tab_H", tabbed ? pack->tabPane()->height() : book->h()},
        {"bookPanel_W", book->w()},
        {"bookPanel_H", book->h()},
        {"xBar_W", widthOf(xBar)},
        {"xBar_H", heightOf(xBar)},
        {"yBar_W", widthOf(yBar)},
        {"yBar_H", heightOf(yBar)},
    };
    for (const auto& [name, value] : fields) {
        line += name;
        line += ',';
        line += zarto::sys::util::NumberText::intText(zarto::sys::util::truncToInt32(value));
        line += ',';
    }
}

double FX_AppMainWindow::centrePaneWidth() const { return centre_ ? centre_->width() : 0.0; }

double FX_AppMainWindow::centrePaneHeight() const { return centre_ ? centre_->height() : 0.0; }

void FX_AppMainWindow::initKeyboardHanlers() {
    // A second filter on the application would pass each key press to the window twice.
    if (keyFilter_) return;
    auto* filter = new KeyFilter(*this);
    keyFilter_.reset(filter);
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(filter);
}

void FX_AppMainWindow::keyPressed(const QKeyEvent& e) {
    facade_.keyPressedUA(sys::fx::FX_CoreEvent_From_FXEvent::fxKeyEventToCoreInputEvent(e));
}

void FX_AppMainWindow::loadRecentFileIfAuto() {
    zarto::io::settings::ZartoSettings settings;
    settings.read();
    // An empty list or an empty first entry is no failure: nothing is opened and nothing is
    // logged.
    if (!settings.autoOpen || settings.recentFiles.empty()) return;
    const std::string& file = settings.recentFiles.front();
    if (file.empty()) return;
    bool opened = false;
    try {
        auto op = facade_.openFileAction(zarto::sys::util::FileDesc::newDesc(file));
        opened = op && op->builder() && op->builder()->package();
    } catch (const std::exception&) {
        opened = false;
    }
    // A file that yields no package is as much a failure as one that throws.
    if (!opened)
        zarto::sys::util::AbsLogger::logUserAndFile(zarto::sys::util::LogEntry("E089", "Failed to open recent File"));
}

void FX_AppMainWindow::setCenterPane(QWidget* node) {
    QWidget* centre = centre_.get();
    if (!centre) return;
    QWidget* previous = centreNode_.data();
    // A node that has moved elsewhere since is left alone: when a second book opens, the first
    // book's node is already back on its tab page. One still here is detached, not deleted, since
    // its panel may go on using it, and hidden because a widget without a parent is a window of
    // its own.
    if (previous != node && previous && previous->parentWidget() == centre) {
        centre->layout()->removeWidget(previous);
        previous->hide();
        previous->setParent(nullptr);
    }
    centreNode_ = node;
    if (node && node->parentWidget() != centre) centre->layout()->addWidget(node);
    if (node) node->show();
    // The toolkit lays the window out anew.
    centre->layout()->activate();
    centre->updateGeometry();
}

void FX_AppMainWindow::updateZartoSettings() {
    zarto::io::settings::ZartoSettings settings;
    settings.read();
    // The virtual overload lets the concrete window fill in its share first; the file is written
    // once, after the chooser's values are in too.
    updateZartoSettings(settings);
    if (chooser_) {
        chooser_->updateZartoSettings(settings);
    } else if (files_) {
        // Never made: its place and size are the ones it would have been made with.
        const auto g = files_->dialogGeometry();
        settings.fileChooserX = g.x;
        settings.fileChooserY = g.y;
        settings.fileChooserWidth = g.width;
        settings.fileChooserHeight = g.height;
    }
    settings.writer().writeToFile();
}

}  // namespace zartofx::app::core
