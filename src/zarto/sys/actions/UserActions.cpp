#include "zarto/sys/actions/UserActions.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/EventLogger.h"
#include "zarto/app/core/PageView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/app/WindowResizedHeightOperation.h"
#include "zarto/op/io/AbsDesignActionOperation.h"
#include "zarto/op/io/ClosePackageOperation.h"
#include "zarto/op/io/SwitchPackageOperation.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::sys::actions {

using doc::core::makeRef;
using doc::core::Ref;

namespace {
// The axis code that scroll and scrollContinue take as horizontal. They treat each other value as
// vertical, so an unknown code scrolls in y.
constexpr int32_t kHorizontalBar = 77;
}

// Only the addresses are kept, so the window and the format must both outlive this object.
UserActions::UserActions(app::inter::AppMainWindow_I& window, io::zrt::ZrtFormat& format)
    : window_(&window), format_(&format) {}

// The result may be null, which is why callers test it before use.
app::inter::AppRootPanel_I* UserActions::rootPanel() const { return window_->rootPanel(); }

// The first step of the tip lookup. Null means either that there is no root panel or that the
// panel has no active adapter, and callers can't tell which.
app::core::BookAdapter* UserActions::activeAdapter() const {
    auto* root = rootPanel();
    return root ? root->activeAdapter() : nullptr;
}

tool::tip::Tool* UserActions::tool() const {
    auto* a = activeAdapter();
    return a ? a->tool() : nullptr;
}

// The pointer is borrowed from the tool and valid only for the moment. Fetch it again after
// anything that may switch book or tool, rather than storing it.
Tooltip* UserActions::tooltip() const {
    auto* t = tool();
    return t ? t->currentTip() : nullptr;
}

doc::core::CoreBook* UserActions::activeBook() const {
    auto* root = rootPanel();
    return root ? root->activeBook() : nullptr;
}

app::inter::AppPackagePanel_I* UserActions::activePackPanel() const {
    auto* root = rootPanel();
    return root ? root->activePackPanel() : nullptr;
}

// Goes through the active package panel, not through the adapter, so it can find a builder even
// where tooltip() finds no tip.
PackageBuilder* UserActions::packBuilder() const {
    auto* pack = activePackPanel();
    return pack ? pack->builder() : nullptr;
}

// A non-null result implies that packBuilder() is non-null too, which windowTitle relies on.
doc::core::CorePackage* UserActions::activePack() const {
    auto* builder = packBuilder();
    return builder ? builder->package() : nullptr;
}

// A window without a root panel counts as empty, so callers need no separate test for it. bookOpen
// gives the opposite answer from the same panel count.
bool UserActions::isRootPanelEmpty() const {
    auto* root = rootPanel();
    return !root || root->packagePanelCount() == 0;
}

// The search itself is the root panel's. Null covers both no root panel and no builder found.
PackageBuilder* UserActions::firstNeedToSaveBuilder() const {
    auto* root = rootPanel();
    return root ? root->firstNeedToSaveBuilder() : nullptr;
}

void UserActions::newPackageAction() {
    auto* root = rootPanel();
    auto factory = central::AbsToolkitFactory::newFactory();
    // Without a toolkit there is no font manager to give the package.
    if (!root || !factory) return;
    // The operation gets the root panel by reference and a builder made from the new factory and
    // the shared format. Nothing changes in the window until exec runs.
    auto op = makeRef<op::io::NewPackageOperation>(*root, PackageBuilder::newPackageBuilder(true, factory, *format_));
    op->exec();
}

// Opens by path. The operation is returned after it has run, so the caller can ask it about the
// outcome; null means only that there was no root panel and nothing was tried.
Ref<op::io::AddZrtPackageOperation> UserActions::openFileAction(const std::string& file) {
    auto* root = rootPanel();
    if (!root) return nullptr;
    auto desc = util::FileDesc::newDesc(file);
    // The name is read before desc is moved into the operation on the next line, since the
    // moved-from reference can't be counted on afterwards. When no descriptor could be made, the
    // raw path serves as the name.
    const std::string name = desc ? desc->fileNameAndExtString() : file;
    auto op = makeRef<op::io::AddZrtPackageOperation>(*root, file, std::move(desc), *format_);
    op->exec();
    // Must follow exec, because the log entry is measured on the book panel that is active once
    // the opening is done.
    recordWindow(name);
    return op;
}

// Opens from a ready descriptor, with no path handed over. Unlike the path overload, it gives up
// on a null descriptor, as there is then nothing left to name the file by.
Ref<op::io::AddZrtPackageOperation> UserActions::openFileAction(Ref<util::FileDesc> desc) {
    auto* root = rootPanel();
    if (!root || !desc) return nullptr;
    // A copy, taken while desc still holds the object: the move below gives the reference away,
    // yet the name is needed for the log afterwards.
    const std::string name = desc->name();
    auto op = makeRef<op::io::AddZrtPackageOperation>(*root, std::nullopt, std::move(desc), *format_);
    op->exec();
    recordWindow(name);
    return op;
}

void UserActions::recordWindow(const std::string& name) const {
    // The window's layout fields are measured on the active book panel: a
    // failed opening with nothing else open has none to measure.
    auto* root = rootPanel();
    // The test asks for any active book panel, not for the one just opened. If an opening fails
    // while another book is showing, an entry is still written, with the name of the file that was
    // asked for.
    if (window_ && root && root->activeBookPanel()) util::AbsLogger::eventLogger().printWinData(1, *window_, name);
}

// Works on the whole active package, not on one book inside it. The panel is tested first so that
// no close operation is run with nothing to close.
void UserActions::closeCurrentBook() {
    auto* root = rootPanel();
    if (!root || !root->activePackPanel()) return;
    makeRef<op::io::ClosePackageOperation>(*root)->exec();
}

// The panel to show comes from the caller and is passed on unchecked; it should belong to this
// window's root panel, on which the switch is run.
void UserActions::activatePackPanelAction(app::inter::AppPackagePanel_I& panel) {
    if (auto* root = rootPanel()) makeRef<op::io::SwitchPackageOperation>(*root, panel)->exec();
}

// Shared by the save and export commands below, which do nothing when it returns null.
sys::file::FileManager* UserActions::fileManager() const { return window_ ? window_->fileManager() : nullptr; }

void UserActions::saveFileAction() {
    if (auto* files = fileManager()) files->saveFileAction();
}

// Needs an active package panel as well as a file manager, because that panel is what the dialog
// is opened for.
void UserActions::saveAsFileActionZRT() {
    if (auto* files = fileManager(); files && activePackPanel()) files->showSaveAs(activePackPanel());
}

// Offered only while at least one package panel is open, so that the pages have somewhere to go.
void UserActions::addPagesFromBook() {
    if (auto* files = fileManager(); files && bookOpen()) files->showAddPages();
}

void UserActions::saveBookAsEPUB3() {
    if (auto* files = fileManager()) files->saveBookAsEPUB3();
}

void UserActions::saveBookAsKF8() {
    if (auto* files = fileManager()) files->saveBookAsKF8();
}

namespace {
// Runs the toggle for the root panel; a window without one has no aids to flip.
template <class Toggle>
void toggle(app::inter::AppRootPanel_I* root) {
    // The reference made here keeps the operation alive until exec returns, then lets go of it.
    if (root) makeRef<Toggle>(*root)->exec();
}
}  // namespace

void UserActions::toggleOutline() { toggle<op::io::ToggleOutlineOperation>(rootPanel()); }
void UserActions::togglePaintChains() { toggle<op::io::TogglePaintChainOperation>(rootPanel()); }
void UserActions::toggleParagMarker() { toggle<op::io::ToggleParagMarkerOperation>(rootPanel()); }
void UserActions::togglePartGuide() { toggle<op::io::TogglePartGuideOperation>(rootPanel()); }

// Builds the title in three forms: the bare name with no active package, the name plus " - NEW"
// for a package whose builder reports itself new, and otherwise the name plus the full path of its
// file.
std::string UserActions::windowTitle() const {
    std::string title = "Brisvale Publisher";
    if (!activePack()) return title;
    // Dereferenced without a test because activePack() was just non-null, and it reaches the
    // package through this same builder.
    const PackageBuilder& builder = *packBuilder();
    // Must come before the path is read: a new package takes the " - NEW" form and its file
    // descriptor is never asked for.
    if (builder.isNew()) return title + " - NEW";
    return title + " - " + builder.fileDesc().fullPath();
}

// Hands a command or query to the current tip; neutral without one.
#define ZARTO_TIP_COMMAND(name)                \
    void UserActions::name() {                 \
        if (Tooltip* t = tooltip()) t->name(); \
    }
// The null test comes first, so without a tip the answer is false. Buttons that follow these
// queries therefore read as unavailable or not chosen when no book is active.
#define ZARTO_TIP_QUERY(name)         \
    bool UserActions::name() const {  \
        const Tooltip* t = tooltip(); \
        return t && t->name();        \
    }

// Each entry defines a member of this class that calls the tip's method of the same name with no
// arguments. A new entry needs a matching declaration in the class and a method spelled
// identically on Tooltip; commands that take arguments, or whose names differ, are written out
// further down.
ZARTO_TIP_COMMAND(activateSelectionTool)
ZARTO_TIP_COMMAND(activateTextTool)
ZARTO_TIP_COMMAND(activateRectangleTool)
ZARTO_TIP_COMMAND(activateEllipseTool)
ZARTO_TIP_COMMAND(activateLineTool)
ZARTO_TIP_COMMAND(activateEyeHelperTool)
ZARTO_TIP_COMMAND(activatePoly)
ZARTO_TIP_COMMAND(activateBezier)
ZARTO_TIP_COMMAND(activateQuad)
ZARTO_TIP_COMMAND(graphAlignLeftButton)
ZARTO_TIP_COMMAND(graphAlignRightButton)
ZARTO_TIP_COMMAND(graphAlignTopButton)
ZARTO_TIP_COMMAND(graphAlignBottomButton)
ZARTO_TIP_COMMAND(graphAlignXCenterButton)
ZARTO_TIP_COMMAND(graphAlignYCenterButton)
ZARTO_TIP_COMMAND(graphStackLeftButton)
ZARTO_TIP_COMMAND(graphStackRightButton)
ZARTO_TIP_COMMAND(graphStackTopButton)
ZARTO_TIP_COMMAND(graphStackBottomButton)
ZARTO_TIP_COMMAND(equalWidthButton)
ZARTO_TIP_COMMAND(equalHeightButton)
ZARTO_TIP_COMMAND(cinchButtonX)
ZARTO_TIP_COMMAND(cinchButtonX2)
ZARTO_TIP_COMMAND(cinchButtonY)
ZARTO_TIP_COMMAND(cinchButtonY2)
ZARTO_TIP_COMMAND(bringToFrontAction)
ZARTO_TIP_COMMAND(pushToBackAction)
ZARTO_TIP_COMMAND(groupAction)
ZARTO_TIP_COMMAND(ungroupAction)
ZARTO_TIP_COMMAND(chainAction)
ZARTO_TIP_COMMAND(unchainAction)
ZARTO_TIP_COMMAND(fitSelectionAction)
ZARTO_TIP_COMMAND(finishAndLeaveOpenAction)
ZARTO_TIP_COMMAND(finishAndcloseAction)
ZARTO_TIP_COMMAND(copyAction)
ZARTO_TIP_COMMAND(cutAction)
ZARTO_TIP_COMMAND(pasteAction)
ZARTO_TIP_COMMAND(copyBookAction)
ZARTO_TIP_COMMAND(pasteBookAction)
ZARTO_TIP_COMMAND(deleteKey)
ZARTO_TIP_COMMAND(addPageAction)
ZARTO_TIP_COMMAND(addBookAction)
ZARTO_TIP_COMMAND(deleteBookAction)
ZARTO_TIP_COMMAND(undoAction)
ZARTO_TIP_COMMAND(redoAction)
ZARTO_TIP_COMMAND(undoAllAction)
ZARTO_TIP_COMMAND(redoAllAction)
ZARTO_TIP_COMMAND(pageModeAction)
ZARTO_TIP_COMMAND(twoPageModeAction)
ZARTO_TIP_COMMAND(fourPageModeAction)
ZARTO_TIP_COMMAND(eightPageModeAction)
ZARTO_TIP_COMMAND(eighteenPageModeAction)
ZARTO_TIP_COMMAND(bookModeAction)
ZARTO_TIP_COMMAND(zoomInAction)
ZARTO_TIP_COMMAND(zoomOutAction)
ZARTO_TIP_COMMAND(fitBookAction)
ZARTO_TIP_COMMAND(pageFirstAction)
ZARTO_TIP_COMMAND(pageLastAction)
ZARTO_TIP_COMMAND(pageLeftAction)
ZARTO_TIP_COMMAND(pageRightAction)
ZARTO_TIP_COMMAND(pageMinLeftAction)
ZARTO_TIP_COMMAND(pageMinRightAction)
ZARTO_TIP_COMMAND(pageScrollDirectionAction)

ZARTO_TIP_QUERY(atLeastOneCellSelected)
ZARTO_TIP_QUERY(atLeastOneSpanSelected)
ZARTO_TIP_QUERY(atLeastOnePartSelected)
ZARTO_TIP_QUERY(atLeastOnePageSelected)
ZARTO_TIP_QUERY(canBringToFront)
ZARTO_TIP_QUERY(canChain)
ZARTO_TIP_QUERY(canCinchX)
ZARTO_TIP_QUERY(canCinchY)
ZARTO_TIP_QUERY(canCopy)
ZARTO_TIP_QUERY(canCut)
ZARTO_TIP_QUERY(canDelete)
ZARTO_TIP_QUERY(canFitSelection)
ZARTO_TIP_QUERY(canGroup)
ZARTO_TIP_QUERY(canInputBook)
ZARTO_TIP_QUERY(canPaste)
ZARTO_TIP_QUERY(canPathFinish)
ZARTO_TIP_QUERY(canPerformGeometry)
ZARTO_TIP_QUERY(canPushToBack)
ZARTO_TIP_QUERY(canRadio)
ZARTO_TIP_QUERY(canUnchain)
ZARTO_TIP_QUERY(canUngroup)
ZARTO_TIP_QUERY(canPageFirst)
ZARTO_TIP_QUERY(canPageLast)
ZARTO_TIP_QUERY(canPageLeft)
ZARTO_TIP_QUERY(canPageLeftMin)
ZARTO_TIP_QUERY(canPageRight)
ZARTO_TIP_QUERY(isSelText)
ZARTO_TIP_QUERY(isSelectionTool)
ZARTO_TIP_QUERY(isTextTool)
ZARTO_TIP_QUERY(isRectTool)
ZARTO_TIP_QUERY(isEllipseTool)
ZARTO_TIP_QUERY(isLineTool)
ZARTO_TIP_QUERY(isEyeHelperTool)
ZARTO_TIP_QUERY(isPathTool)
ZARTO_TIP_QUERY(isPathBezierTool)
ZARTO_TIP_QUERY(isPathLineTool)
ZARTO_TIP_QUERY(isPathQuadTool)
ZARTO_TIP_QUERY(isOnePageMode)
ZARTO_TIP_QUERY(isTwoPageMode)
ZARTO_TIP_QUERY(isFourPageMode)
ZARTO_TIP_QUERY(isBookMode)
ZARTO_TIP_QUERY(isPageMode)
ZARTO_TIP_QUERY(needSave)
ZARTO_TIP_QUERY(opManIsEmpty)
ZARTO_TIP_QUERY(opManAtTop)

#undef ZARTO_TIP_COMMAND
#undef ZARTO_TIP_QUERY

bool UserActions::atLeastOneParagSelected() const {
    // Written by hand because the tip spells its method differently, and the query macro can only
    // forward to an identical name.
    const Tooltip* t = tooltip();
    return t && t->atLeastOnePargSelected();
}

void UserActions::zoomAction(double zoom) {
    if (Tooltip* t = tooltip()) t->zoomAction(zoom);
}

void UserActions::numOfRowsAction(int32_t columns) {
    if (Tooltip* t = tooltip()) t->numOfRowsAction(columns);
}

void UserActions::pageSetupAction(doc::core::Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts) {
    // The size reference is moved on to the tip, so this method holds no share of it after the
    // call. Without a tip it is simply dropped.
    if (Tooltip* t = tooltip()) t->pageSetupAction(std::move(size), moveParts);
}

void UserActions::addPagesFromBookAction(const std::string& file) {
    // The stored format goes along with the path, as the tip is given both to read the other
    // book's pages.
    if (Tooltip* t = tooltip()) t->addPagesFromBookAction(file, *format_);
}

// Starts from the given package's own active book panel instead of calling tooltip(), so the
// command reaches that package's tip even when another package is the active one in the window.
void UserActions::activateBookAction(app::inter::AppPackagePanel_I& pack, app::inter::AppBookPanel_I& panel) {
    auto* current = pack.activeBookPanel();
    auto* adapter = current ? current->activeAdapter() : nullptr;
    // Any gap in the chain (no book panel, no adapter, no tool) ends in a null tip, and the
    // request is dropped.
    Tooltip* tip = adapter && adapter->tool() ? adapter->tool()->currentTip() : nullptr;
    if (tip) tip->activateBookAction(panel);
}

void UserActions::nameEnterPressed(const std::string& name) {
    if (Tooltip* t = tooltip()) t->nameEnterPressed(name);
}

// Here x and y are the target position, whereas the relative form below passes distances to move
// by. The preserve flag is handed on unread.
void UserActions::pointAbsoluteEditorApplyPressed(bool preserve, double x, double y) {
    if (Tooltip* t = tooltip()) t->moveToForm(preserve, x, y);
}

void UserActions::pointRelativeEditorApplyPressed(bool preserve, double dx, double dy) {
    if (Tooltip* t = tooltip()) t->moveByForm(preserve, dx, dy);
}

// The mouse handlers pass event and coordinates straight to the tip. Unlike keyPressedUA they
// neither take keyLock_ nor ask for a refresh here, so any redraw has to come from the tip's side.
void UserActions::mousePressedUA(const doc::events::CoreMouseEvent& e, double x, double y) {
    if (Tooltip* t = tooltip()) t->mousePressed(e, x, y);
}

void UserActions::mouseDraggedUA(const doc::events::CoreMouseEvent& e, double x, double y) {
    if (Tooltip* t = tooltip()) t->mouseDragged(e, x, y);
}

void UserActions::mouseReleasedUA(const doc::events::CoreMouseEvent& e, double x, double y) {
    if (Tooltip* t = tooltip()) t->mouseReleased(e, x, y);
}

void UserActions::mouseClickedDoubleUA(const doc::events::CoreMouseEvent& e, double x, double y) {
    if (Tooltip* t = tooltip()) t->mouseClickedDouble(e, x, y);
}

void UserActions::mouseClickedTripleUA(const doc::events::CoreMouseEvent& e, double x, double y) {
    if (Tooltip* t = tooltip()) t->mouseClickedTriple(e, x, y);
}

namespace {
// The window's refreshes held for one key: the step's own and the key's
// come to one (also when the key throws).
class HeldRefresh {
public:
    // Holding starts on construction, and the destructor gives back exactly one release for it. A
    // null window is allowed and turns both into no-ops.
    explicit HeldRefresh(app::inter::AppMainWindow_I* window) : window_(window) {
        if (window_) window_->holdRefresh();
    }
    // Runs on early returns and during stack unwinding too, so a key that ends halfway can't leave
    // the window with its refreshes held.
    ~HeldRefresh() {
        if (window_) window_->releaseRefresh();
    }
    // A copy would release a second time for a single hold, so copying is ruled out.
    HeldRefresh(const HeldRefresh&) = delete;
    HeldRefresh& operator=(const HeldRefresh&) = delete;

private:
    app::inter::AppMainWindow_I* window_;
};
}  // namespace

// Entry point for keys. The lock lets one thread at a time handle a key; being recursive, it also
// lets a key handler on the same thread come back in here without deadlocking.
void UserActions::keyPressedUA(const doc::events::CoreKeyEvent& e) {
    std::lock_guard<std::recursive_mutex> hold(keyLock_);
    // Returns before the refresh is held, so a key pressed with no active adapter causes no window
    // update at all.
    if (!activeAdapter()) return;
    // Declared after the lock, so it is destroyed first: the held refresh is released while the
    // lock is still owned, before another thread's key can start.
    const HeldRefresh once(window_);
    // Only the control bit chooses the table; shift and alt play no part.
    if (e.modifiers & doc::events::CoreMouseEvent::CONTROL)
        processKeyPressedControl(e);
    else
        processKeyPressed(e);
}

void UserActions::refresh(app::inter::RefreshKinds changed) { window_->updateUIFor(changed); }

// Handles keys pressed with control. A case that breaks reaches the refresh at the end, while one
// that returns leaves the controls untouched, so a new key that changes anything must break.
void UserActions::processKeyPressedControl(const doc::events::CoreKeyEvent& e) {
    switch (e.keyCode) {
        case 67:  // C: the tip decides whether there is anything to copy
            copyAction();
            break;
        case 88:  // X
            // Also false when there is no tip, so the key then ends here without a refresh.
            if (!canCut()) return;
            cutAction();
            break;
        case 86:  // V: asked like the Paste key, else it pastes where rights forbid
            if (!canPaste()) return;
            pasteAction();
            break;
        case 85:  // U
            // The refresh below follows whether or not there was a tip to unselect in.
            if (Tooltip* t = tooltip()) t->unselectActiveAction();
            break;
        default:  // no undo, save or select-all key here
            return;
    }
    refresh();
}

namespace {

// The printable keys of the main block, which reach a tip only when it types.
bool isTypingKey(int32_t code) {
    // Both ends of each range count: 44, 57, 65 and 93 are typing keys, while 58, 60 and 64 are
    // not. Code 32 is outside the set as well, so it reaches the tip without the typing test.
    return (code >= 44 && code <= 57) || code == 59 || code == 61 || (code >= 65 && code <= 93) || code == 192 ||
           code == 222 || code == 517;
}

}  // namespace

void UserActions::processKeyPressed(const doc::events::CoreKeyEvent& e) {
    Tooltip* t = tooltip();
    if (!t) return;
    switch (e.keyCode) {
        case 8:
            if (!t->canBackspace()) return;
            t->backspace(e);
            break;
        case 10:
            t->enter(e);
            break;
        case 16:
        case 17:
        case 18:
        case 20:
        case 112:
        case 117:
        case 118:
        case 119:
        case 120:
            return;
        case 27:
            t->escapeAction();
            break;
        case 33:
            t->pageUpKey(e);
            break;
        case 34:
            t->pageDownKey(e);
            break;
        case 37:
            if (!t->canLeftKey()) return;
            t->leftKey(e);
            break;
        case 38:
            if (!t->canUpKey()) return;
            t->upKey(e);
            return refresh(t->upDownKeyReach());
        case 39:
            if (!t->canRightKey()) return;
            t->rightKey(e);
            break;
        case 40:
            if (!t->canDownKey()) return;
            t->downKey(e);
            return refresh(t->upDownKeyReach());
        case 127:
            if (!t->canDelete()) return;
            t->deleteKey();
            break;
        case 123:  // the debug dump leaves the controls as they are
            t->printToConsole();
            return;
        case 65485:
            if (!t->canCopy()) return;
            t->copyAction();
            break;
        case 65487:
            if (!t->canPaste()) return;
            t->pasteAction();
            break;
        case 65489:
            if (!t->canCut()) return;
            t->cutAction();
            break;
        default:
            // Keys outside the table go to the tip unasked; it ignores what
            // it does not understand.
            if (isTypingKey(e.keyCode) && (!t->canType() || (e.modifiers & doc::events::CoreMouseEvent::CONTROL)))
                return;
            t->keyPressed(e.keyChar, e);
            break;
    }
    refresh();
}

// Sets the position outright from the bar's value, without looking at a pan already under way;
// scrollContinue is the one that carries on an existing pan.
void UserActions::scroll(int32_t value, int32_t axisCode) {
    Tooltip* t = tooltip();
    if (!t) return;
    if (axisCode == kHorizontalBar)
        t->scrollX(static_cast<double>(value));
    else
        t->scrollY(static_cast<double>(value));
}

// Follows a bar while it is being moved. If the tool still has a pan operation for this axis, that
// operation is updated and run on, instead of a fresh scroll being made for each new value.
void UserActions::scrollContinue(int32_t value, int32_t axisCode) {
    Tooltip* t = tooltip();
    tool::tip::Tool* tl = tool();
    if (!t || !tl) return;
    const double v = static_cast<double>(value);
    // A pan of another tip (a switch came between) is not continued.
    if (axisCode == kHorizontalBar) {
        auto* pan = tl->xPanOp();
        // The pan is kept by the tool, so it can outlast a change of tip. Comparing addresses
        // catches that, and a plain scroll on the current tip takes over.
        if (!pan || &pan->tip() != t) return t->scrollX(v);
        // The new value has to be set before the operation continues, as midExecContinue takes no
        // argument of its own.
        pan->newX(v);
        pan->midExecContinue();
    } else {
        // The same steps for the vertical axis, with its own pan operation, so a pan in x is never
        // continued by a move in y.
        auto* pan = tl->yPanOp();
        if (!pan || &pan->tip() != t) return t->scrollY(v);
        pan->newY(v);
        pan->midExecContinue();
    }
}

void UserActions::windowResizedWidth() {
    // The operation is built on the tip, not on the root panel as the package operations are, so a
    // resize with no current tip does nothing.
    if (Tooltip* t = tooltip()) makeRef<op::app::WindowResizedWidthOperation>(*t)->exec();
}

void UserActions::windowResizedHeight() {
    if (Tooltip* t = tooltip()) makeRef<op::app::WindowResizedHeightOperation>(*t)->exec();
}

// Counts package panels, so it is true as soon as one package is open, even if no tip is active
// yet.
bool UserActions::bookOpen() const {
    auto* root = rootPanel();
    return root && root->packagePanelCount() > 0;
}

// True only for a page view with exactly this layout: a view of 2 rows and 4 columns matches (2,
// 4) but not (4, 2). The cast gives null for a missing view or one of another kind, and the answer
// is then false.
bool UserActions::isGrid(int32_t rows, int32_t columns) const {
    auto* a = activeAdapter();
    auto* grid = a ? dynamic_cast<const app::core::PageView*>(a->view()) : nullptr;
    return grid && grid->rows() == rows && grid->columns() == columns;
}

// These two modes are recognised from the grid itself, 2 x 4 = 8 pages here and 3 x 6 = 18 below,
// whereas the other page modes are asked of the tip.
bool UserActions::isEightPageMode() const { return isGrid(2, 4); }
bool UserActions::isEighteenPageMode() const { return isGrid(3, 6); }

// This and the next two return 0 when there is no tip.
int32_t UserActions::pageFrom() const {
    const Tooltip* t = tooltip();
    return t ? t->pageFrom() : 0;
}

int32_t UserActions::pageTo() const {
    const Tooltip* t = tooltip();
    return t ? t->pageTo() : 0;
}

int32_t UserActions::pageTotal() const {
    const Tooltip* t = tooltip();
    return t ? t->pageTotal() : 0;
}

// Without a tip both point values are -1.0, not 0 as for the page numbers, so a display must be
// ready for a negative value.
double UserActions::xPointValue() const {
    const Tooltip* t = tooltip();
    return t ? t->xPointValue() : -1.0;
}

double UserActions::yPointValue() const {
    const Tooltip* t = tooltip();
    return t ? t->yPointValue() : -1.0;
}

std::string UserActions::pageScrollDirection() const {
    const Tooltip* t = tooltip();
    return t ? t->pageScrollDirection() : std::string();
}

// An empty optional may come from the tip itself as well as from a missing tip; the caller sees no
// difference.
std::optional<std::string> UserActions::nameOfSelection() const {
    const Tooltip* t = tooltip();
    return t ? t->nameOfSelection() : std::nullopt;
}

std::optional<doc::core::StyleValuesSet> UserActions::zoomSet() const {
    const Tooltip* t = tooltip();
    return t ? t->zoomSet() : std::nullopt;
}

// Style rows.

void UserActions::fontNameAction(const std::string& name, int32_t level) {
    // In the setters from here on, the level is passed to the tip unchanged and unchecked, so its
    // valid range is the tip's concern.
    if (Tooltip* t = tooltip()) t->fontNameAction(name, level);
}
void UserActions::fontSizeAction(double size, int32_t level) {
    if (Tooltip* t = tooltip()) t->fontSizeAction(size, level);
}
void UserActions::fontColorAction(const Color& color, int32_t level) {
    if (Tooltip* t = tooltip()) t->fontColorAction(color, level);
}
void UserActions::fontCharSpaceAction(double space, int32_t level) {
    // The tip's name for this drops the "font" prefix, so the two can't be matched by a search on
    // one name.
    if (Tooltip* t = tooltip()) t->charSpaceAction(space, level);
}
void UserActions::wordSpaceAction(double space, int32_t level) {
    if (Tooltip* t = tooltip()) t->wordSpaceAction(space, level);
}
void UserActions::lineSpaceAction(double space, int32_t level) {
    if (Tooltip* t = tooltip()) t->lineSpaceAction(space, level);
}
void UserActions::alignTextHorzAction(int32_t code, int32_t level) {
    if (Tooltip* t = tooltip()) t->alignTextHorzAction(code, level);
}
void UserActions::alignTextVertAction(int32_t code, int32_t level) {
    if (Tooltip* t = tooltip()) t->alignTextVertAction(code, level);
}
void UserActions::lineThicknessAction(double thickness, int32_t level) {
    if (Tooltip* t = tooltip()) t->lineThicknessAction(thickness, level);
}
void UserActions::lineColorAction(const Color& color, int32_t level) {
    if (Tooltip* t = tooltip()) t->lineColorAction(color, level);
}
void UserActions::fillColorPartAction(const Color& color, int32_t level) {
    if (Tooltip* t = tooltip()) t->fillColorPartAction(color, level);
}
void UserActions::opacityPartAction(double opacity, int32_t level) {
    if (Tooltip* t = tooltip()) t->opacityPartAction(opacity, level);
}
void UserActions::fillColorPageAction(const Color& color, int32_t level) {
    if (Tooltip* t = tooltip()) t->fillColorPageAction(color, level);
}
void UserActions::opacityPageAction(double opacity, int32_t level) {
    if (Tooltip* t = tooltip()) t->opacityPageAction(opacity, level);
}
// Without a tip, this and the getters below return a default-constructed set, so callers always
// receive an object and need no null test.
doc::core::StyleValuesSet UserActions::fontNameSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fontNameSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::fontSizeSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fontSizeSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::fontColorSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fontColorSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::lineSpaceSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->lineSpaceSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::lineThicknessSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->lineThicknessSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::lineColorSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->lineColorSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::fillColorPartSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fillColorPartSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::opacityPartSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->opacityPartSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::fillColorPageSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fillColorPageSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::opacityPageSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->opacityPageSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::charSpaceSet(int32_t level) const {
    const Tooltip* t = tooltip();
    // The tip's getters for character and word space do carry the "font" prefix, though its
    // setters for the same two values do not.
    return t ? t->fontCharSpaceSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::wordSpaceSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->fontWordSpaceSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::textAlignHorzSet(int32_t level) const {
    const Tooltip* t = tooltip();
    // The tip calls both alignment getters "alignment...", while its setters use the same names as
    // this class.
    return t ? t->alignmentHorzSet(level) : doc::core::StyleValuesSet();
}
doc::core::StyleValuesSet UserActions::textAlignVertSet(int32_t level) const {
    const Tooltip* t = tooltip();
    return t ? t->alignmentVertSet(level) : doc::core::StyleValuesSet();
}

}  // namespace zarto::sys::actions
