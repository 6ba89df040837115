/*
 * Gives window tests a book panel that counts calls and a main window to hold it. A
 * StandInBookPanels object installs a static maker, so it has to exist before a book panel is to
 * be made. Each panel passes transform and focus calls to the one adapter that setView made
 * active. The window assembles its stage, its menu and, if asked, its root panel while it is
 * constructed.
 */
#include "zartofx/support/FxWindowFakes.h"

#include <QVBoxLayout>

#include "zarto/app/core/AbsBookView.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/support/FxFakes.h"

namespace zartofx::test {

using zarto::app::core::BookAdapter;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;

StandInBookPanel::StandInBookPanel(Ref<zarto::doc::core::CoreBook> book) : book_(std::move(book)), grid_(new QWidget) {
    label("AppBookPanel");
    adapters_ = {BookAdapter::pageViewAdapter(*this),     BookAdapter::twoPageViewAdapter(*this),
                 BookAdapter::fourPageViewAdapter(*this), BookAdapter::eightPageViewAdapter(*this),
                 BookAdapter::bookViewAdapter(*this),     BookAdapter::eighteenPageViewAdapter(*this)};
    setView(1);
}

StandInBookPanel::~StandInBookPanel() = default;

// tran_ answers only until the constructor's setView(1) has picked an adapter; a rejected mode
// later leaves active_ as it was.
const zarto::doc::core::Transform& StandInBookPanel::tranDisp() const { return active_ ? active_->transform() : tran_; }

void StandInBookPanel::setView(int32_t mode) {
    // The factory order puts the whole book fifth and eighteen pages sixth.
    if (mode < 1 || mode > 6) return;
    // Modes count from 1, so mode 5 takes index 4, the whole book.
    active_ = adapters_[static_cast<size_t>(mode - 1)].get();
    active_->parent(this);
    if (auto* v = active_->view()) v->normalizePageNum();
}

void StandInBookPanel::zoomFitBookAll() {
    ++fits;
    // Stops one short of the end: of six adapters, indices 0 to 4 are fitted and the eighteen-page
    // zoom stays untouched.
    for (size_t i = 0; i + 1 < adapters_.size(); ++i)
        adapters_[i]->transform().zoom = adapters_[i]->zoomValueToFitBook();
}

void StandInBookPanel::takeFocus22() {
    ++focusTaken;
    if (active_) active_->takeFocus22();
}

void StandInBookPanel::loseFocus22() {
    ++focusLost;
    if (active_) active_->loseFocus22();
}

StandInBookPanels::StandInBookPanels() {
    app::core::FX_AppPackagePanel::bookPanelMaker(
        [](zarto::app::inter::AppMainWindow_I*, Ref<zarto::doc::core::CoreBook> book) -> Ref<app::core::FX_AppElement> {
            return makeRef<StandInBookPanel>(std::move(book));
        });
}

// Installs an empty maker rather than restoring an earlier one, so keep only one of these objects
// alive at a time.
StandInBookPanels::~StandInBookPanels() { app::core::FX_AppPackagePanel::bookPanelMaker({}); }

TestMainWindow::TestMainWindow(zarto::io::zrt::ZrtFormat& format, bool withRootPanel)
    : FX_AppMainWindow("ZartodFX Main Window", format) {
    ensureQtApp();
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centerPane());
    window->resize(800, 600);
    stage(window);
    initKeyboardHanlers();
    menu_ = makeRef<app::fx::FX_WindowMenu>(this, "Window");
    add(*menu_);
    if (withRootPanel) buildRootPanel();
}

TestMainWindow::~TestMainWindow() = default;

void TestMainWindow::buildRootPanel() {
    // A repeated call keeps the existing panel, so tests may call this after either form of
    // construction.
    if (rootPanel()) return;
    auto root = makeRef<app::core::FX_AppRootPanel>(this);
    add(*root);
    rootPanel(*root);
}

void TestMainWindow::updateUI() {
    const std::lock_guard<std::recursive_mutex> hold(*uiLock());
    ++refreshes;
    if (auto* root = rootPanel()) root->updateUI();
    menu_->updateUI();
}

}  // namespace zartofx::test
