#pragma once
// The font dialog: the selection's font name at one cascade level and four
// lists of names to replace it with (the package's embedded fonts, the
// user's, those shipped with the program, the system's). The name last
// clicked in any list is applied by OK or by a double click; "INHERIT"
// removes the level's own name. Opened by the console's font-name buttons;
// while open it keeps what it showed when it was opened.
#include <optional>
#include <string>

#include "zarto/sys/central/AbsFontManager.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AbsListBox.h"
#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"

namespace zartofx::uiBuild::BrisVale {

class FX_FontDialogGrid;

// One source's names, with "INHERIT" first at every level but the book's.
class FX_AbsFontDialogList : public app::act::FX_AbsListBox {
public:
    using Source = zarto::sys::central::AbsFontManager::NameSource;
    void initValues() override {}
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    std::vector<std::string> observableFontNameStringListFrom(const std::vector<std::string>& names) const;
    // The entries shown, in order.
    std::vector<std::string> entries() const;

protected:
    FX_AbsFontDialogList(zarto::app::inter::AppMainWindow_I* owner, int eventId, FX_FontDialogGrid& dialog,
                         Source source);

private:
    FX_FontDialogGrid* dialog_;  // owns the list
    Source source_;
};

class FX_FontList_ZartoPackaged final : public FX_AbsFontDialogList {
public:
    FX_FontList_ZartoPackaged(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogList(owner, 501, dialog, Source::Packaged) {}
};

class FX_FontList_NativeOS final : public FX_AbsFontDialogList {
public:
    FX_FontList_NativeOS(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogList(owner, 502, dialog, Source::NativeOS) {}
};

class FX_FontList_Embedded final : public FX_AbsFontDialogList {
public:
    FX_FontList_Embedded(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogList(owner, 503, dialog, Source::Embedded) {}
};

class FX_FontList_UserSupplied final : public FX_AbsFontDialogList {
public:
    FX_FontList_UserSupplied(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogList(owner, 504, dialog, Source::UserSupplied) {}
};

// The dialog's buttons: bold, at least 100 wide, always enabled.
class FX_AbsFontDialogAction : public app::act::FX_AbsButtonAction {
public:
    void updateUI() override {}

protected:
    FX_AbsFontDialogAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, int eventId,
                           FX_FontDialogGrid& dialog);
    FX_FontDialogGrid& dialog() const { return *dialog_; }

private:
    FX_FontDialogGrid* dialog_;
};

class FX_FontDialogOkayAction final : public FX_AbsFontDialogAction {
public:
    FX_FontDialogOkayAction(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogAction(owner, "OK", 505, dialog) {}
    void myActionPerformed(QObject* event) override;
};

class FX_FontDialogCancelAction final : public FX_AbsFontDialogAction {
public:
    FX_FontDialogCancelAction(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog)
        : FX_AbsFontDialogAction(owner, "Cancel", 506, dialog) {}
    void myActionPerformed(QObject* event) override;
};

// The selection's font name at the dialog's level: the name, "INHERIT",
// "MIX" or six blanks.
class FX_FontDialog_CurrentFontTextField final : public app::act::FX_ReadOnlyTextField {
public:
    FX_FontDialog_CurrentFontTextField(zarto::app::inter::AppMainWindow_I* owner, FX_FontDialogGrid& dialog);
    void updateUI() override;

private:
    FX_FontDialogGrid* dialog_;
};

class FX_FontDialogGrid final : public app::core::FX_AbsAppDialog {
public:
    static constexpr const char* title = "Brisvale Font Console";
    // The unset font name, as the style model writes it.
    static constexpr const char* unsetName = "X";

    // Hidden until opened; the lists stay empty until the first refresh.
    FX_FontDialogGrid(app::core::FX_AbsAppComposite& mainWindow, int x, int y, int level);

    int level() const { return level_; }
    void level(int l) { level_ = l; }
    // The lists, then the current-font field.
    void updateUI() override;
    // Applies the chosen name at the level and hides the dialog; nothing
    // while no name was chosen.
    void okAction();
    void setVisible(bool visible);
    bool isVisible() const;
    const std::optional<std::string>& chosenName() const { return chosen_; }
    void chosenName(std::string name) { chosen_ = std::move(name); }

    FX_AbsFontDialogList& embeddedList() const { return *embedded_; }
    FX_AbsFontDialogList& userSuppliedList() const { return *user_; }
    FX_AbsFontDialogList& packagedList() const { return *packaged_; }
    FX_AbsFontDialogList& nativeList() const { return *native_; }
    FX_FontDialogOkayAction& okButton() const { return *ok_; }
    FX_FontDialogCancelAction& cancelButton() const { return *cancel_; }
    FX_FontDialog_CurrentFontTextField& currentFontField() const { return *current_; }
    zarto::app::inter::AppMainWindow_I* owner() const { return owner_; }

private:
    zarto::app::inter::AppMainWindow_I* owner_;
    int level_;
    std::optional<std::string> chosen_;
    zarto::doc::core::Ref<FX_FontList_Embedded> embedded_;
    zarto::doc::core::Ref<FX_FontList_UserSupplied> user_;
    zarto::doc::core::Ref<FX_FontList_ZartoPackaged> packaged_;
    zarto::doc::core::Ref<FX_FontList_NativeOS> native_;
    zarto::doc::core::Ref<FX_FontDialogOkayAction> ok_;
    zarto::doc::core::Ref<FX_FontDialogCancelAction> cancel_;
    zarto::doc::core::Ref<FX_FontDialog_CurrentFontTextField> current_;
};

}  // namespace zartofx::uiBuild::BrisVale
