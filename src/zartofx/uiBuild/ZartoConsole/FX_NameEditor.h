#pragma once
// The console's name editor: the book's name while the book selection has
// the focus, renamed by Apply as one undo step. What the user types stays
// through every refresh while the field has the keyboard focus.
#include <optional>

#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/uiBuild/ZartoConsole/FX_AbsEditorToolbar.h"

namespace zartofx::uiBuild::ZartoConsole {

class FX_NameEditorNameText final : public FX_AbsEditorToolbarText {
public:
    explicit FX_NameEditorNameText(zarto::app::inter::AppMainWindow_I* owner)
        : FX_AbsEditorToolbarText(owner, "Name Text", 342) {}
    // The selection's name; none (an empty field) for a selection without one.
    void init();
    // As init, unless the field has the keyboard focus.
    void updateUI() override;
    // None while the selection has no name and the field is not being
    // typed in (what is typed is a name, the empty one too).
    std::optional<std::string> name() const;

private:
    void show(const std::optional<std::string>& name);
    bool hasName_ = false;
};

// Enabled for a valid name (letters, digits, "_" and "-"; the empty name
// too) that differs from the selection's.
class FX_ApplyNameEdit final : public app::act::FX_AbsButtonAction {
public:
    FX_ApplyNameEdit(zarto::app::inter::AppMainWindow_I* owner, FX_NameEditorNameText& field);
    void updateUI() override;
    void myActionPerformed(QObject* event) override;

private:
    FX_NameEditorNameText& field_;
};

class FX_NameEditor final : public FX_AbsEditorToolbar {
public:
    explicit FX_NameEditor(zarto::app::inter::AppMainWindow_I* owner);
    FX_NameEditorNameText& field() const { return *field_; }
    FX_ApplyNameEdit& apply() const { return *apply_; }

    void init() override;
    void updateUI() override;
    void upadeApplyButton() override;

private:
    zarto::doc::core::Ref<FX_NameEditorNameText> field_;
    zarto::doc::core::Ref<FX_ApplyNameEdit> apply_;
};

}  // namespace zartofx::uiBuild::ZartoConsole
