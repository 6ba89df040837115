#pragma once
// One row of the console's "Editors" area: the five editors stacked in one
// place, of which at most one is loaded and shown besides the blank editor,
// which is never hidden. The selection states load and unload them as they
// take and lose the focus.
#include "zartofx/uiBuild/ZartoConsole/FX_AbsEditorToolbar.h"
#include "zartofx/uiBuild/ZartoConsole/FX_AbsolutePointEditor.h"
#include "zartofx/uiBuild/ZartoConsole/FX_NameEditor.h"

namespace zartofx::uiBuild::ZartoConsole {

class FX_AppEditorPackPanel final : public app::core::FX_AbsAppPanel {
public:
    explicit FX_AppEditorPackPanel(zarto::app::inter::AppMainWindow_I* owner);
    ~FX_AppEditorPackPanel() override;

    // Each: unload, then the editor is loaded, initialised (but for the
    // expression editor) and shown; loading the loaded one starts it afresh.
    void loadAbsolutePointEditor() { load(*absolute_, true); }
    void loadRelativeMoveEditor() { load(*relative_, true); }
    void loadNameEditor() { load(*name_, true); }
    void loadExpEditor() { load(*exp_, false); }
    // Nothing loaded; every editor but the blank one hidden.
    void unloadEditor();
    // The loaded editor's refresh; nothing when none is loaded.
    void updateUI() override;

    FX_AbsEditorToolbar* loaded() const { return loaded_; }
    FX_AbsolutePointEditor& absoluteEditor() const { return *absolute_; }
    FX_RelativePartMoveEditor& relativeEditor() const { return *relative_; }
    FX_NameEditor& nameEditor() const { return *name_; }
    FX_ExpEditor& expEditor() const { return *exp_; }
    QWidget* fxNode() const override { return stack_.get(); }
    std::string_view tinyName() const override { return "AppEditorPackPanel"; }

private:
    void load(FX_AbsEditorToolbar& editor, bool init);

    zarto::doc::core::Ref<FX_AbsolutePointEditor> absolute_;
    zarto::doc::core::Ref<FX_RelativePartMoveEditor> relative_;
    zarto::doc::core::Ref<FX_ExpEditor> exp_;
    zarto::doc::core::Ref<FX_NameEditor> name_;
    zarto::doc::core::Ref<FX_BlankEditor> blank_;
    FX_AbsEditorToolbar* loaded_ = nullptr;  // one of the five, or none
    app::core::FxOwned<QWidget> stack_;
};

}  // namespace zartofx::uiBuild::ZartoConsole
