/*
 * Connects the paging controls to their window's UserActions facade. A press runs one facade call,
 * which the paging buttons hold as a member pointer. A refresh goes through updateUI, where each
 * control checks that a book is open before it asks the facade anything, then sets its enabled
 * state, visibility, icon or text. The paging buttons share one kept answer per thread about the
 * view, and the number fields remember what they last put in, so repeated refreshes do little
 * work. The spinner works the other way round and only sends its value to the facade.
 */
#include "zartofx/uiBuild/BrisVale/FX_AbsPageAction.h"

#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/NumberText.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::actions::UserActions;
using Owner = app::core::FX_AppMainWindow;

FX_AbsPageAction::FX_AbsPageAction(Owner& owner, const std::string& text, app::fx::FX_ImageView icon, int eventId)
    : FX_AbsButtonAction(&owner, text, std::move(icon), eventId, text), window_(&owner) {}

// The pointer is used unchecked, so the updateUI methods here ask bookOpen() first.
UserActions& FX_AbsPageAction::ua() const { return *window_->userActions(); }

FX_AbsPagingAction::FX_AbsPagingAction(Owner& owner, const std::string& name, const char* iconFile, int toolbarIndex,
                                       int eventId, Call call, Query can)
    : FX_AbsPageAction(owner, name, app::fx::FX_Icons::imageView(iconFile), eventId), call_(call), can_(can) {
    // The level must be set before the first refresh, because updateUI compares it with 0 to tell
    // the two toolbars apart.
    level(toolbarIndex);
    // Hidden buttons keep their place in the toolbar.
    if (QPushButton* b = fxButton()) {
        // sizePolicy() returns a copy, so the flag takes effect only once the policy is set back.
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
    }
}

// The can-query is not asked again here; updateUI disables the button while that query answers
// false.
void FX_AbsPagingAction::myActionPerformed(QObject*) { (ua().*call_)(); }

namespace {
// What decides where the paging buttons show. The six buttons of a window
// ask it in one refresh: it is found once while the refresh's answers hold.
struct PagingView {
    bool open = false, pageMode = false, horz = false;
};
// A stamp of 0 marks an empty slot, and updateUI never stores under 0. The window is part of the
// key, so a second window refreshed under the same stamp works out its own view.
struct KeptPagingView {
    uint64_t stamp = 0;
    const Owner* window = nullptr;
    PagingView view;
};
// One slot per thread needs no lock, and a new window or stamp simply overwrites it.
constinit thread_local KeptPagingView keptPaging;
}  // namespace

// Reuses the kept view if stamp and window both match, else works it out and keeps it. A stamp of
// 0 means nothing may be reused, so the facade is then asked each time.
void FX_AbsPagingAction::updateUI() {
    const uint64_t stamp = zarto::sys::actions::StyleAnswers::stamp();
    PagingView v;
    if (stamp != 0 && keptPaging.stamp == stamp && keptPaging.window == ownerWindow()) {
        v = keptPaging.view;
    } else {
        v.open = bookOpen();
        // The && keeps the facade from being asked while no book is open; both flags then stay
        // false.
        v.pageMode = v.open && ua().isPageMode();
        v.horz = v.open && ua().pageScrollDirection() == "horz";
        if (stamp != 0) keptPaging = {stamp, ownerWindow(), v};
    }
    // For a "horz" book, level 0 gives true == true and shows, while level 1 gives true == false
    // and hides. Any other direction turns this round, so exactly one of the two sets fits an open
    // book.
    const bool onThisBar = v.open && (v.horz == (level() == 0));
    shown_ = v.pageMode && onThisBar;
    // The can-query runs only for a button that is shown; a hidden one is disabled without asking.
    setEnabled(shown_ && (ua().*can_)());
    if (QPushButton* b = fxButton()) b->setVisible(shown_);
}

FX_PageFirstAction::FX_PageFirstAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page First", icon, index, 186, &UserActions::pageFirstAction, &UserActions::canPageFirst) {
}

FX_PageLeftAction::FX_PageLeftAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page Left", icon, index, 184, &UserActions::pageLeftAction, &UserActions::canPageLeft) {}

// Has a can-query of its own, whereas Page Min Right shares the one of Page Right.
FX_PageMinLeftAction::FX_PageMinLeftAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page Min Left", icon, index, 240, &UserActions::pageMinLeftAction,
                         &UserActions::canPageLeftMin) {}

FX_PageMinRightAction::FX_PageMinRightAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page Min Right", icon, index, 241, &UserActions::pageMinRightAction,
                         &UserActions::canPageRight) {}

FX_PageRightAction::FX_PageRightAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page Right", icon, index, 185, &UserActions::pageRightAction, &UserActions::canPageRight) {
}

FX_PageLastAction::FX_PageLastAction(Owner& o, const char* icon, int index)
    : FX_AbsPagingAction(o, "Page Last", icon, index, 187, &UserActions::pageLastAction, &UserActions::canPageLast) {}

// Starts without an icon: graphic_ is empty and differs from every file name used below, so the
// first refresh loads one.
FX_PageScrollDirectionAction::FX_PageScrollDirectionAction(Owner& owner)
    : FX_AbsPageAction(owner, "Page Scroll Direction", app::fx::FX_ImageView(), 170) {
    level(0);
}

void FX_PageScrollDirectionAction::myActionPerformed(QObject*) { ua().pageScrollDirectionAction(); }

// Loads an image only when the file name changes, so a refresh in an unchanged state costs one
// string comparison.
void FX_PageScrollDirectionAction::showGraphic(const char* iconFile) {
    if (graphic_ == iconFile) return;
    graphic_ = iconFile;
    QPushButton* b = fxButton();
    if (!b) return;
    const QPixmap pm = app::fx::FX_Icons::imageView(iconFile).pixmap();
    b->setIcon(QIcon(pm));
    // A null pixmap has size 0 by 0, so the old icon size is kept if the image could not be
    // loaded.
    if (!pm.isNull()) b->setIconSize(pm.size());
}

// Leaving the page view puts in the blank icon, and coming back loads the direction's icon again.
// If the direction is then neither "horz" nor "vert", the blank one stays.
void FX_PageScrollDirectionAction::updateUI() {
    const bool pageMode = bookOpen() && ua().isPageMode();
    setEnabled(pageMode);
    if (!pageMode) return showGraphic("BlankIcon17.gif");
    const std::string direction = ua().pageScrollDirection();
    if (direction == "horz")
        showGraphic("PageScrollHorz25.gif");
    else if (direction == "vert")
        showGraphic("PageScrollVert25.gif");
}

FX_AbsPageNum::FX_AbsPageNum(Owner& owner, const std::string& text, int eventId)
    : FX_ReadOnlyTextField(&owner, text, eventId, text), window_(&owner) {
    // A text put in from elsewhere is replaced at the next refresh.
    QObject::connect(textField(), &QLineEdit::textChanged, textField(), [this] { shown_.reset(); });
}

void FX_AbsPageNum::updateUI() {
    const bool open = window_->bookOpen();
    // The virtual number() is called only with a book open; this-> is needed because the local
    // variable hides the method's name.
    const std::string number =
        open ? zarto::sys::util::NumberText::intText(this->number(*window_->userActions())) : std::string();
    // The field is read-only and only this sets it: the same state again
    // touches nothing.
    if (shown_ && shown_->first == open && shown_->second == number) return;
    QLineEdit* field = textField();
    field->setEnabled(open);
    const QString text = QString::fromStdString(number);
    if (field->text() != text) field->setText(text);
    field->setReadOnly(true);
    // This must come last: setText above fires textChanged, whose handler resets shown_, and a
    // value stored earlier would be lost.
    shown_.emplace(open, number);
}

FX_PageFromText::FX_PageFromText(Owner& o) : FX_AbsPageNum(o, "Page From", 440) {}
// The facade counts the first page from 0 but its pageTo() needs no such step: 0 and 2 give 1 and
// 2 in the two fields.
int32_t FX_PageFromText::number(const UserActions& ua) const { return ua.pageFrom() + 1; }

FX_PageToText::FX_PageToText(Owner& o) : FX_AbsPageNum(o, "To", 441) {}
int32_t FX_PageToText::number(const UserActions& ua) const { return ua.pageTo(); }

FX_TotalPagesText::FX_TotalPagesText(Owner& o) : FX_AbsPageNum(o, "Total Pages", 442) {}
int32_t FX_TotalPagesText::number(const UserActions& ua) const { return ua.pageTotal(); }

FX_NumOfRowsSpinner::FX_NumOfRowsSpinner(Owner& owner) : FX_AbsSpinner(&owner, 155), window_(&owner) {
    // A typed count goes to the book once committed, not digit by digit.
    spinner()->setKeyboardTracking(false);
}

void FX_NumOfRowsSpinner::changed(int, int newValue) {
    // With no package open there is no book to lay out.
    if (window_->bookOpen()) window_->userActions()->numOfRowsAction(newValue);
}

}  // namespace zartofx::uiBuild::BrisVale
