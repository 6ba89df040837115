#pragma once
// The small editors the console's editor holders show: the editor base (a
// pane whose labels, fields and Apply button sit at fixed offsets), the
// editor field base with its keys, the blank editor that is always there,
// and the expression editor, a titled placeholder.
#include <QWidget>
#include <string>

#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::uiBuild::ZartoConsole {

class FX_AbsEditorToolbar : public app::core::FX_AbsAppPanel {
public:
    explicit FX_AbsEditorToolbar(std::string name);

    const std::string& name() const { return name_; }
    QWidget* pane() const { return pane_.get(); }
    QWidget* fxNode() const override { return pane_.get(); }
    // The editor's starting state, when a holder loads it.
    virtual void init() {}
    // The Apply button follows the texts.
    virtual void upadeApplyButton() {}
    // A bold label of the editor's row at x (4 below the fields' top).
    void addRowLabel(const char* text, int x, int width);
    std::string_view tinyName() const override { return name_; }

private:
    std::string name_;
    app::core::FxOwned<QWidget> pane_;
};

// A field of an editor: every key re-evaluates the editor's Apply button,
// Enter refreshes the editor, Escape puts it back to its starting state.
// The button also follows text put in by the mouse (a paste).
class FX_AbsEditorToolbarText : public app::act::FX_WritableTextField {
public:
    FX_AbsEditorToolbarText(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId);

    FX_AbsEditorToolbar* editor() const { return editor_; }
    void editor(FX_AbsEditorToolbar* e) { editor_ = e; }
    void setText(const std::string& text);

    void keyTyped(const zarto::doc::events::CoreKeyEvent& e) override;
    void enterPressed() override;
    void escPressed() override;

private:
    FX_AbsEditorToolbar* editor_ = nullptr;  // the owner; outlives the field
};

class FX_BlankEditor final : public FX_AbsEditorToolbar {
public:
    FX_BlankEditor() : FX_AbsEditorToolbar("") {}
};

// The caret rests on an expression field: a label, nothing to edit.
class FX_ExpEditor final : public FX_AbsEditorToolbar {
public:
    FX_ExpEditor();
};

}  // namespace zartofx::uiBuild::ZartoConsole
