/*
 * Provides two editors with the same row of X, Y and Apply. The absolute one fills its fields from
 * the facade's current point and enables Apply when the numbers differ from it; the relative one
 * starts at 0.0 and leaves typed text alone. A key in a field reaches its editor's
 * upadeApplyButton, which refreshes the button but not the fields.
 */
#include "zartofx/uiBuild/ZartoConsole/FX_AbsolutePointEditor.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/sys/util/Util.h"

namespace zartofx::uiBuild::ZartoConsole {

using app::act::FX_ApplyRelativePartMoveButton;
using app::act::FX_AppTextField;
using zarto::doc::core::makeRef;
using zarto::sys::util::Util;
using Owner = zarto::app::inter::AppMainWindow_I;

namespace {

zarto::app::inter::UserActions_I* facade(const Owner* owner) { return owner ? owner->userActions() : nullptr; }

// Title and the two labelled fields of a point editor, then the Apply button.
void layOut(FX_AbsEditorToolbar& e, const char* title, app::act::FX_AbsAction& x, app::act::FX_AbsAction& y,
            app::act::FX_AbsButtonAction& apply) {
    QWidget& pane = *e.pane();
    // The offsets run on from each other: title 5 to 145, X label to 160, its field to 310, Y
    // label 325 to 340, its field to 490, Apply 500 to 590. Widening one means shifting those
    // after it.
    e.addRowLabel(title, 5, 140);
    e.addRowLabel("X", 145, 15);
    e.addTextFieldFX(pane, x, 160, 0, 150);
    e.addRowLabel("Y", 325, 15);
    e.addTextFieldFX(pane, y, 340, 0, 150);
    e.addButtonFX(pane, apply, 500, 0, 90);
}

}  // namespace

// Writes the current point over whatever was typed, so Enter, which refreshes the editor, discards
// an unapplied value.
void FX_PointEditorXText::updateUI() {
    if (auto* f = facade(owner())) setText(Util::doubleToStringNoZeros(f->xPointValue()));
}

void FX_PointEditorYText::updateUI() {
    if (auto* f = facade(owner())) setText(Util::doubleToStringNoZeros(f->yPointValue()));
}

// Keeps references to the fields, so both must outlive the button.
FX_ApplyAbsolutePointMoveButton::FX_ApplyAbsolutePointMoveButton(Owner* owner, FX_AppTextField& xField,
                                                                 FX_AppTextField& yField)
    : FX_AbsButtonAction(owner, "Apply", {}, 354, "Apply"), xField_(xField), yField_(yField) {
    fxButton()->setText("Apply");
}

bool FX_ApplyAbsolutePointMoveButton::textsAreParseable() const {
    return FX_ApplyRelativePartMoveButton::isFiniteNumber(xField_.text()) &&
           FX_ApplyRelativePartMoveButton::isFiniteNumber(yField_.text());
}

void FX_ApplyAbsolutePointMoveButton::updateUI() {
    auto* f = facade(owner());
    if (!f || !textsAreParseable()) {
        setEnabled(false);
        return;
    }
    // Compares numbers, not text, and one difference is enough: for the point 10, 20 the fields 10
    // and 25 enable Apply.
    setEnabled(Util::stringToDouble(xField_.text()) != f->xPointValue() ||
               Util::stringToDouble(yField_.text()) != f->yPointValue());
}

void FX_ApplyAbsolutePointMoveButton::myActionPerformed(QObject*) {
    auto* f = facade(owner());
    // Tested again so that unparseable text never reaches the facade. A facade also implies an
    // owner, so owner() can be dereferenced below.
    if (!f || !textsAreParseable()) return;
    f->pointAbsoluteEditorApplyPressed(owner()->preserveWidthHeight(), Util::stringToDouble(xField_.text()),
                                       Util::stringToDouble(yField_.text()));
}

// x_ and y_ must be declared before apply_, whose initialiser dereferences them.
FX_AbsolutePointEditor::FX_AbsolutePointEditor(Owner* owner)
    : FX_AbsEditorToolbar("Absolute Editor"),
      x_(makeRef<FX_PointEditorXText>(owner)),
      y_(makeRef<FX_PointEditorYText>(owner)),
      apply_(makeRef<FX_ApplyAbsolutePointMoveButton>(owner, *x_, *y_)) {
    // Until a field knows its editor, its key, Enter and Escape handlers do nothing.
    x_->editor(this);
    y_->editor(this);
    layOut(*this, "Absolute Point Editor", *x_, *y_, *apply_);
}

void FX_AbsolutePointEditor::init() {
    x_->init();
    y_->init();
    updateUI();
}

void FX_AbsolutePointEditor::updateUI() {
    x_->updateUI();
    y_->updateUI();
    // Comes last because the button compares the texts the two fields have just been given.
    apply_->updateUI();
}

// Refreshing the fields here too would overwrite the number being typed.
void FX_AbsolutePointEditor::upadeApplyButton() { apply_->updateUI(); }

FX_RelativePartMoveEditor::FX_RelativePartMoveEditor(Owner* owner)
    : FX_AbsEditorToolbar("Relative Editor"),
      x_(makeRef<FX_RelativeMoveEditorXText>(owner)),
      y_(makeRef<FX_RelativeMoveEditorYText>(owner)),
      apply_(makeRef<FX_ApplyRelativePartMoveButton>(owner, *x_, *y_)) {
    x_->editor(this);
    y_->editor(this);
    layOut(*this, "Relative Point Editor", *x_, *y_, *apply_);
}

void FX_RelativePartMoveEditor::init() {
    x_->setText("0.0");
    y_->setText("0.0");
    // setText does not emit textEdited, so the button has to be refreshed explicitly.
    updateUI();
}

void FX_RelativePartMoveEditor::updateUI() { apply_->updateUI(); }

void FX_RelativePartMoveEditor::upadeApplyButton() { apply_->updateUI(); }

}  // namespace zartofx::uiBuild::ZartoConsole
