/*
 * Turns on its button while a book is open and both fields hold finite numbers that are not both
 * zero, and on a press hands the two distances to the window's user actions. The refresh and the
 * press share one parse test, so text that fails it is never converted into a move.
 */
#include "zartofx/app/act/FX_ApplyRelativePartMoveButton.h"

#include <cmath>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/sys/util/Util.h"

namespace zartofx::app::act {

using zarto::sys::util::Util;

FX_ApplyRelativePartMoveButton::FX_ApplyRelativePartMoveButton(zarto::app::inter::AppMainWindow_I* owner,
                                                               FX_AppTextField& xField, FX_AppTextField& yField)
    : FX_AbsButtonAction(owner, "Apply", {}, 351, "Apply"), xField_(xField), yField_(yField) {
    fxButton()->setText("Apply");
}

bool FX_ApplyRelativePartMoveButton::isFiniteNumber(const std::string& text) {
    return Util::isDoubleParseable(text) && std::isfinite(Util::stringToDouble(text));
}

bool FX_ApplyRelativePartMoveButton::textsAreParseable() const {
    return isFiniteNumber(xField_.text()) && isFiniteNumber(yField_.text());
}

void FX_ApplyRelativePartMoveButton::updateUI() {
    if (!bookOpen() || !textsAreParseable()) {
        setEnabled(false);
        return;
    }
    // One distance may be zero: 0 and 5 enable the button, 0 and 0 do not.
    setEnabled(Util::stringToDouble(xField_.text()) != 0.0 || Util::stringToDouble(yField_.text()) != 0.0);
}

void FX_ApplyRelativePartMoveButton::myActionPerformed(QObject*) {
    // Tested again here, because the texts can have changed since the last refresh.
    if (!bookOpen() || !textsAreParseable() || !owner() || !owner()->userActions()) return;
    owner()->userActions()->pointRelativeEditorApplyPressed(
        owner()->preserveWidthHeight(), Util::stringToDouble(xField_.text()), Util::stringToDouble(yField_.text()));
}

}  // namespace zartofx::app::act
