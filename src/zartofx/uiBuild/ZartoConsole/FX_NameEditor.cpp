/*
 * Shows the selection's name in a field and renames it through the user actions when Apply is
 * pressed. updateUI refreshes the field before the button, so that Apply judges the text now
 * shown. The field remembers whether the selection had a name, since an empty text alone cannot
 * tell.
 */
#include "zartofx/uiBuild/ZartoConsole/FX_NameEditor.h"

#include <QLineEdit>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/sys/util/Util.h"

namespace zartofx::uiBuild::ZartoConsole {

using zarto::doc::core::makeRef;
using Owner = zarto::app::inter::AppMainWindow_I;

namespace {
std::optional<std::string> nameOfSelection(const Owner* owner) {
    auto* f = owner ? owner->userActions() : nullptr;
    return f ? f->nameOfSelection() : std::nullopt;
}
}  // namespace

void FX_NameEditorNameText::show(const std::optional<std::string>& name) {
    hasName_ = name.has_value();
    setText(name.value_or(""));
}

void FX_NameEditorNameText::init() { show(nameOfSelection(owner())); }

void FX_NameEditorNameText::updateUI() {
    if (!textField()->hasFocus()) init();
}

std::optional<std::string> FX_NameEditorNameText::name() const {
    // Text being typed counts as a name even where the selection has none, so Apply can be enabled
    // for it.
    if (hasName_ || textField()->hasFocus()) return text();
    return std::nullopt;
}

FX_ApplyNameEdit::FX_ApplyNameEdit(Owner* owner, FX_NameEditorNameText& field)
    : FX_AbsButtonAction(owner, "Apply", {}, 353, "Apply"), field_(field) {
    fxButton()->setText("Apply");
}

void FX_ApplyNameEdit::updateUI() {
    const std::optional<std::string> t = field_.name();
    if (!t || !zarto::sys::util::Util::isValidName(*t)) {
        setEnabled(false);
        return;
    }
    // A selection without a name differs from every text, the empty one too, since an empty
    // optional never equals a string.
    setEnabled(*t != nameOfSelection(owner()));
}

void FX_ApplyNameEdit::myActionPerformed(QObject*) {
    auto* f = owner() ? owner()->userActions() : nullptr;
    if (f) f->nameEnterPressed(field_.text());
}

FX_NameEditor::FX_NameEditor(Owner* owner)
    : FX_AbsEditorToolbar("Name Editor"),
      field_(makeRef<FX_NameEditorNameText>(owner)),
      apply_(makeRef<FX_ApplyNameEdit>(owner, *field_)) {
    field_->editor(this);
    QWidget& p = *pane();
    addRowLabel("Name Editor", 5, 140);
    addRowLabel("Name", 145, 40);
    addTextFieldFX(p, *field_, 185, 0, 150);
    addButtonFX(p, *apply_, 500, 0, 90);
}

void FX_NameEditor::init() {
    // This fills the field whatever the focus, whereas the refresh after it spares a field being
    // typed in.
    field_->init();
    updateUI();
}

void FX_NameEditor::updateUI() {
    field_->updateUI();
    apply_->updateUI();
}

void FX_NameEditor::upadeApplyButton() {
    apply_->updateUI();
    field_->updateUI();
}

}  // namespace zartofx::uiBuild::ZartoConsole
