/*
 * Builds the console buttons that align, stack, equalize, cinch, reorder and group what is
 * selected, along with a radio-group button and a base for toggling size preservation. The
 * geometry buttons share one class that holds two member pointers into the main window's user
 * actions: a click runs the first, and a refresh asks the second whether the button is enabled.
 * The radio button asks its own query directly, while the size toggle goes past the user actions
 * to a flag on the main window.
 */
#include "zartofx/uiBuild/ZartoConsole/FX_AbsGeometryAction.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::ZartoConsole {

using Owner = zarto::app::inter::AppMainWindow_I;
using UA = zarto::app::inter::UserActions_I;

// Both pointers are kept as given and called later without a null test, so a subclass must pass
// two real members.
FX_AbsGeometryAction::FX_AbsGeometryAction(Owner* owner, const std::string& name, const char* iconFile, int eventId,
                                           const std::string& tooltip, Call call, Query query)
    : FX_AbsButtonAction(owner, name, app::fx::FX_Icons::imageView(iconFile), eventId, tooltip),
      call_(call),
      query_(query) {
    // Book open and the tip's can-query over its selection.
    readsOnly(zarto::app::inter::refresh::kSelectionState);
}

// Looked up on each use, not stored; null without an owner, so callers test the result before
// applying a pointer to it.
UA* FX_AbsGeometryAction::ua() const { return owner() ? owner()->userActions() : nullptr; }

void FX_AbsGeometryAction::myActionPerformed(QObject*) {
    // The query is not asked again here: the enabled state left by the last refresh is what holds
    // a click back. The inner parentheses are required, since a call binds tighter than ->*.
    if (UA* f = ua()) (f->*call_)();
}

void FX_AbsGeometryAction::updateUI() {
    // Tested first, so that the query runs only while a book is open.
    if (!bookOpen()) {
        setEnabled(false);
        return;
    }
    UA* f = ua();
    setEnabled(f && (f->*query_)());
}

// One row defines one constructor. The FX_CinchX2Action row, for example, gives id 138, runs
// cinchButtonX2 on a click and is enabled by canCinchX, the query it shares with FX_CinchXAction.
// The member names are pasted after &UA::, so a misspelled one fails to compile.
#define ZARTO_GEOMETRY_ROW(Name, text, icon, id, tip, call, query) \
    Name::Name(Owner* owner) : FX_AbsGeometryAction(owner, text, icon, id, tip, &UA::call, &UA::query) {}
// Ids do not follow the row order (the stack rows run 144, 147, 145, 146), so a new row's id
// cannot be read off its neighbours.
ZARTO_GEOMETRY_ROW(FX_LeftAlignAction, "Left Align", "AlignLeft17.gif", 131, "Left", graphAlignLeftButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_HorzCenterAction, "Horz Center", "AlignHorzCenter17.gif", 132, "Horizontal Center",
                   graphAlignXCenterButton, canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_RightAlignAction, "Right Align", "AlignRight17.gif", 133, "Align Right", graphAlignRightButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_TopAlignAction, "Top Align", "AlignTop17.gif", 134, "Top Align", graphAlignTopButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_VertAlignAction, "Vert Align", "AlignVertCenter17.gif", 135, "Vertical Align",
                   graphAlignYCenterButton, canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_BottomAlignAction, "Bottom Align", "AlignBottom17.gif", 136, "Bottom Align",
                   graphAlignBottomButton, canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_StackLeftAction, "Stack Left", "StackLeft17.gif", 144, "Stack Left", graphStackLeftButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_StackRightAction, "Stack Right", "StackRight17.gif", 147, "Stack Right", graphStackRightButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_StackTopAction, "Stack Top", "StackTop17.gif", 145, "Stack Top", graphStackTopButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_StackBottomAction, "Stack Bottom", "StackBottom17.gif", 146, "Stack Bottom",
                   graphStackBottomButton, canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_EqualWidthAction, "Equal Width", "EqualWidth17.gif", 142, "Equal Width", equalWidthButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_EqualHeightAction, "Equal Height", "EqualHeight17.gif", 143, "Equal Height", equalHeightButton,
                   canPerformGeometry)
ZARTO_GEOMETRY_ROW(FX_CinchXAction, "Cinch X", "CinchX_17.gif", 141, "Cinch X", cinchButtonX, canCinchX)
ZARTO_GEOMETRY_ROW(FX_CinchYAction, "Cinch Y", "CinchY_17.gif", 149, "Cinch Y", cinchButtonY, canCinchY)
ZARTO_GEOMETRY_ROW(FX_CinchX2Action, "Cinch X2", "CinchX2_17.gif", 138, "Cinch X2", cinchButtonX2, canCinchX)
ZARTO_GEOMETRY_ROW(FX_CinchY2Action, "Cinch Y2", "CinchY2_17.gif", 137, "Cinch Y2", cinchButtonY2, canCinchY)
ZARTO_GEOMETRY_ROW(FX_BringToFrontAction, "Bring to front", "BringToFront.gif", 53, "Bring to front",
                   bringToFrontAction, canBringToFront)
ZARTO_GEOMETRY_ROW(FX_PushToBackAction, "Push Back", "SendToBack.gif", 54, "Push Back", pushToBackAction, canPushToBack)
ZARTO_GEOMETRY_ROW(FX_GroupAction, "Group", "Group.gif", 51, "Group", groupAction, canGroup)
ZARTO_GEOMETRY_ROW(FX_UngroupAction, "Ungroup", "Ungroup.gif", 52, "Ungroup", ungroupAction, canUngroup)
#undef ZARTO_GEOMETRY_ROW

FX_RadioAction::FX_RadioAction(Owner* owner)
    : FX_AbsButtonAction(owner, "Radio Group", app::fx::FX_Icons::imageView("Radio.gif"), 55, "Radio Group") {
    readsOnly(zarto::app::inter::refresh::kSelectionState);  // book open and the tip's answer
}

void FX_RadioAction::updateUI() {
    // No owner, no open book and no user actions all end as null, which disables the button below.
    UA* f = owner() && bookOpen() ? owner()->userActions() : nullptr;
    setEnabled(f && f->canRadio());
}

FX_PreserveDimensionAction::FX_PreserveDimensionAction(Owner* owner, const std::string& text, const char* iconFile,
                                                       int eventId, const std::string& tooltip)
    : FX_AbsButtonAction(owner, text, app::fx::FX_Icons::imageView(iconFile), eventId, tooltip) {
    readsOnly(zarto::app::inter::refresh::kNone);  // its refresh sets nothing
}

void FX_PreserveDimensionAction::myActionPerformed(QObject*) {
    // The flag lives in the main window, not in the button, so all buttons of this class with the
    // same owner flip one shared state, and a second click restores it.
    if (Owner* w = owner()) w->setPreserveWidthHeight(!w->preserveWidthHeight());
}

}  // namespace zartofx::uiBuild::ZartoConsole
