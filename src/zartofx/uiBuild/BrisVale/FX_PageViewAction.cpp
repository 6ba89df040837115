/*
 * Binds view commands to buttons: a small class for each command passes its label, icon, event id
 * and a pointer to one UserActions method to a shared base. A click goes through
 * myActionPerformed, which calls that method on the window's UserActions. Refreshes go through
 * updateUI, which enables the button while a book is open; Fit Selection adds a question of its
 * own.
 */
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"

#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::actions::UserActions;

// The method pointer is kept as given and called without a null test, so a subclass must pass a
// real UserActions method. Zoom In, for example, stores zoomInAction here and needs no handler of
// its own.
FX_AbsViewAction::FX_AbsViewAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile,
                                   int eventId, const std::string& tooltip, Call call)
    : FX_AbsButtonAction(&owner, text, app::fx::FX_Icons::imageView(iconFile), eventId, tooltip),
      window_(&owner),
      call_(call) {
    // Book open, or (Fit Selection) the tip's answer over its selection.
    readsOnly(zarto::app::inter::refresh::kSelectionState);
}

// Fetched from the window at each use and dereferenced at once, so the window must have its
// UserActions by the first click or refresh that gets here.
UserActions& FX_AbsViewAction::ua() const { return *window_->userActions(); }

void FX_AbsViewAction::myActionPerformed(QObject*) { (ua().*call_)(); }

// The rule for every view command here but Fit Selection, which overrides it.
void FX_AbsViewAction::updateUI() { setEnabled(bookOpen()); }

FX_PageViewAction::FX_PageViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "One Page View", "PageOne25.gif", 181, "Page View", &UserActions::pageModeAction) {}

FX_TwoPageViewAction::FX_TwoPageViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Two Page View", "PageTwo25.gif", 182, "Two Page View", &UserActions::twoPageModeAction) {
}

FX_FourPageViewAction::FX_FourPageViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Four Page View", "PageFour25.gif", 188, "Four Page View",
                       &UserActions::fourPageModeAction) {}

FX_EightPageViewAction::FX_EightPageViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Eight Page View", "PageEight25.gif", 189, "Eight Page View",
                       &UserActions::eightPageModeAction) {}

FX_EighteenPageViewAction::FX_EighteenPageViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Eighteen Page View", "PageEighteen25.gif", 192, "Eighteen Page View",
                       &UserActions::eighteenPageModeAction) {}

FX_BookViewAction::FX_BookViewAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Book View", "Book25.gif", 183, "Book View", &UserActions::bookModeAction) {}

FX_ZoomInAction::FX_ZoomInAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Zoom In", "ZoomIn24.gif", 171, "Zoom In", &UserActions::zoomInAction) {}

FX_ZoomOutAction::FX_ZoomOutAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Zoom Out", "ZoomOut24.gif", 172, "Zoom Out", &UserActions::zoomOutAction) {}

FX_FitBookAction::FX_FitBookAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Fit View", "fitBook25.gif", 177, "Fit View", &UserActions::fitBookAction) {}

FX_FitSelectionAction::FX_FitSelectionAction(app::core::FX_AppMainWindow& owner)
    : FX_AbsViewAction(owner, "Fit Selection", "fitSelection25.gif", 173, "Fit Selection",
                       &UserActions::fitSelectionAction) {}

// Replaces the base rule instead of calling it, so the book test has to be repeated here.
void FX_FitSelectionAction::updateUI() {
    // The facade is asked only with a book open.
    setEnabled(bookOpen() && ua().canFitSelection());
}

}  // namespace zartofx::uiBuild::BrisVale
