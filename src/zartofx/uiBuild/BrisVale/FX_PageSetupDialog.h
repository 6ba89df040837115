#pragma once
// The page setup dialog: the active book's page size, one of the standard
// sizes in portrait or landscape or a custom width and height in points.
// It edits a copy of the book's style; OK hands the chosen interned style
// and the add-space flag to the core as one undoable change. Made once with
// its command, shown again for each use.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <string>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AppTextField.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::uiBuild::BrisVale {

class FX_ZartoFX;
class FX_PageSetupDialog;

using PageSize = zarto::doc::core::Ref<const zarto::doc::core::AbsPageSizeStyle>;

// The dialog's buttons: after each, the dialog is refreshed, not the window.
class FX_AbsPageSetupAction : public app::act::FX_AbsButtonAction {
public:
    app::core::FX_AbsAppComposite* updateRoot() const override;
    void updateUI() override {}

protected:
    FX_AbsPageSetupAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog, const std::string& text, int eventId,
                          const std::string& tooltip);
    FX_PageSetupDialog& dialog() const { return *dialog_; }

private:
    FX_PageSetupDialog* dialog_;  // owns the action
};

class FX_PageSetupDialogOkayAction : public FX_AbsPageSetupAction {
public:
    FX_PageSetupDialogOkayAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

class FX_PageSetupDialogCancelAction : public FX_AbsPageSetupAction {
public:
    FX_PageSetupDialogCancelAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

// A radio button in the button's place; its check is the refresh's.
class FX_AbsPageSetupRadioAction : public FX_AbsPageSetupAction {
public:
    QRadioButton* radio() const { return radio_.get(); }
    QWidget* fxNode() const override { return radio_.get(); }
    void setEnabled(bool flag) override { radio_->setEnabled(flag); }
    void setSelected(bool flag);

protected:
    FX_AbsPageSetupRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog, const std::string& text, int eventId);

private:
    app::core::FxOwned<QRadioButton> radio_;
};

class FX_PageSetupStandardSizeRadioAction : public FX_AbsPageSetupRadioAction {
public:
    FX_PageSetupStandardSizeRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

class FX_PageSetupCustomSizeRadioAction : public FX_AbsPageSetupRadioAction {
public:
    FX_PageSetupCustomSizeRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

class FX_PageSetupPortraitRadioAction : public FX_AbsPageSetupRadioAction {
public:
    FX_PageSetupPortraitRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

class FX_PageSetupLandscapeRadioAction : public FX_AbsPageSetupRadioAction {
public:
    FX_PageSetupLandscapeRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    void myActionPerformed(QObject* event) override;
};

// The check box in the button's place; its mark follows the user's clicks.
class FX_PageSetupAddSpaceToLeftCheckboxAction : public FX_AbsPageSetupAction {
public:
    FX_PageSetupAddSpaceToLeftCheckboxAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    QCheckBox* checkBox() const { return box_.get(); }
    QWidget* fxNode() const override { return box_.get(); }
    void myActionPerformed(QObject* event) override;

private:
    app::core::FxOwned<QCheckBox> box_;
};

// The three portrait presets by their display texts. The dialog's own
// selections run nothing; a choice of the user runs the command.
class FX_PageSetupStandardSizeChoiceAction : public app::act::FX_AbsAction {
public:
    FX_PageSetupStandardSizeChoiceAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
    QComboBox* choice() const { return choice_.get(); }
    QWidget* fxNode() const override;
    void setEnabled(bool flag) override;
    // Selects the entry with the text (none for any other text) without running the command.
    void selectItem(const std::string& text);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    const std::array<PageSize, 3>& presets() const { return presets_; }

private:
    FX_ZartoFX* window_;
    FX_PageSetupDialog* dialog_;
    app::core::FxOwned<QComboBox> choice_;
    std::array<PageSize, 3> presets_;
    bool selecting_ = false;
};

// A size field. The standard ones only show; the custom ones take the whole
// text as the width or height at each edit.
class FX_AbsPageSetupSizeText : public app::act::FX_WritableTextField {
public:
    void enterPressed() override {}
    void keyTyped(const zarto::doc::events::CoreKeyEvent&) override {}
    app::core::FX_AbsAppComposite* updateRoot() const override;

protected:
    FX_AbsPageSetupSizeText(FX_ZartoFX& owner, FX_PageSetupDialog& dialog, const std::string& text, int eventId);
    FX_PageSetupDialog& dialog() const { return *dialog_; }

private:
    FX_PageSetupDialog* dialog_;
};

class FX_PageSetupWidthText_STANDARD : public FX_AbsPageSetupSizeText {
public:
    FX_PageSetupWidthText_STANDARD(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
};

class FX_PageSetupHeightText_STANDARD : public FX_AbsPageSetupSizeText {
public:
    FX_PageSetupHeightText_STANDARD(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
};

class FX_PageSetupWidthText_CUSTOM : public FX_AbsPageSetupSizeText {
public:
    FX_PageSetupWidthText_CUSTOM(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
};

class FX_PageSetupHeightText_CUSTOM : public FX_AbsPageSetupSizeText {
public:
    FX_PageSetupHeightText_CUSTOM(FX_ZartoFX& owner, FX_PageSetupDialog& dialog);
};

class FX_PageSetupDialog : public app::core::FX_AbsAppDialog {
public:
    explicit FX_PageSetupDialog(FX_ZartoFX& owner);

    // Opens on the copy of the book's style; does not wait.
    void show(PageSize opened);
    void hide();
    void customRadioClicked();
    void standardRadioClicked();
    void standardStyleSelected(const PageSize& preset);
    void portraitRadioClicked();
    void landscapeRadioClicked();
    void addSpaceClicked() { addSpace_ = !addSpace_; }
    // The whole text of a custom field, read as points.
    void widthTyped(const std::string& text);
    void heightTyped(const std::string& text);
    // Every control in line with the edit state, then updateOkayUI.
    void updateUI() override;
    // The candidate built again; OK on where it differs from the opened style.
    void updateOkayUI();
    // OK: the candidate and the flag to the core, then hidden.
    void okay();

    bool addSpace() const { return addSpace_; }
    bool standard() const { return standard_; }
    int32_t orientation() const { return orientation_; }
    const PageSize& candidate() const { return candidate_; }
    const std::string& widthText() const { return widthText_; }
    const std::string& heightText() const { return heightText_; }

    FX_PageSetupDialogOkayAction& okButton() const { return *ok_; }
    FX_PageSetupDialogCancelAction& cancelButton() const { return *cancel_; }
    FX_PageSetupStandardSizeRadioAction& standardRadio() const { return *standardRadio_; }
    FX_PageSetupCustomSizeRadioAction& customRadio() const { return *customRadio_; }
    FX_PageSetupPortraitRadioAction& portraitRadio() const { return *portrait_; }
    FX_PageSetupLandscapeRadioAction& landscapeRadio() const { return *landscape_; }
    FX_PageSetupStandardSizeChoiceAction& sizeChoice() const { return *choice_; }
    FX_PageSetupAddSpaceToLeftCheckboxAction& addSpaceBox() const { return *addSpaceBox_; }
    FX_PageSetupWidthText_STANDARD& standardWidth() const { return *stdWidth_; }
    FX_PageSetupHeightText_STANDARD& standardHeight() const { return *stdHeight_; }
    FX_PageSetupWidthText_CUSTOM& customWidth() const { return *customWidth_; }
    FX_PageSetupHeightText_CUSTOM& customHeight() const { return *customHeight_; }
    FX_ZartoFX& mainWindow() const { return *window_; }
    // The decimal text of a size in points, with at least one fraction digit.
    static std::string sizeText(double points);

private:
    void fillFrom(const zarto::doc::core::AbsPageSizeStyle& style);
    void showSizes(FX_AbsPageSetupSizeText& width, FX_AbsPageSetupSizeText& height, bool on, bool editable);

    FX_ZartoFX* window_;
    QWidget* topPanel_ = nullptr;  // the window's child
    bool addSpace_ = false;
    bool standard_ = true;
    int32_t orientation_ = zarto::doc::core::AbsPageSizeStyle::PORTRAIT;
    PageSize opened_;
    PageSize remembered_;
    PageSize candidate_;
    std::string widthText_, heightText_;
    std::string name_, sizeText_, display_;
    double width_ = 0.0, height_ = 0.0;

    zarto::doc::core::Ref<FX_PageSetupDialogOkayAction> ok_;
    zarto::doc::core::Ref<FX_PageSetupDialogCancelAction> cancel_;
    zarto::doc::core::Ref<FX_PageSetupStandardSizeRadioAction> standardRadio_;
    zarto::doc::core::Ref<FX_PageSetupCustomSizeRadioAction> customRadio_;
    zarto::doc::core::Ref<FX_PageSetupPortraitRadioAction> portrait_;
    zarto::doc::core::Ref<FX_PageSetupLandscapeRadioAction> landscape_;
    zarto::doc::core::Ref<FX_PageSetupStandardSizeChoiceAction> choice_;
    zarto::doc::core::Ref<FX_PageSetupAddSpaceToLeftCheckboxAction> addSpaceBox_;
    zarto::doc::core::Ref<FX_PageSetupWidthText_STANDARD> stdWidth_;
    zarto::doc::core::Ref<FX_PageSetupHeightText_STANDARD> stdHeight_;
    zarto::doc::core::Ref<FX_PageSetupWidthText_CUSTOM> customWidth_;
    zarto::doc::core::Ref<FX_PageSetupHeightText_CUSTOM> customHeight_;
    // Enabled and disabled with their controls.
    QLabel* portraitLabel_ = nullptr;
    QLabel* landscapeLabel_ = nullptr;
    QLabel* stdWidthLabel_ = nullptr;
    QLabel* stdHeightLabel_ = nullptr;
    QLabel* customWidthLabel_ = nullptr;
    QLabel* customHeightLabel_ = nullptr;
};

// "Page Setup ..." of the Page menu: the dialog on a copy of the active book's style.
class FX_PageSetupAction : public app::act::FX_AbsButtonAction {
public:
    explicit FX_PageSetupAction(FX_ZartoFX& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    FX_PageSetupDialog& dialog() const { return *dialog_; }

private:
    FX_ZartoFX* window_;
    zarto::doc::core::Ref<FX_PageSetupDialog> dialog_;
};

}  // namespace zartofx::uiBuild::BrisVale
