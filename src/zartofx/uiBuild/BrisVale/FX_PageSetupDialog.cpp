/*
 * Runs the page setup dialog: the user picks a standard size with an orientation or types a custom
 * one, and OK hands the result to the facade. The controls write into one set of working values in
 * the dialog (mode, orientation, names, measures and their texts), and updateUI() puts those
 * values back into the widgets. Each pass through updateOkayUI() rebuilds the candidate style from
 * them, and the book itself is not touched before OK. show() has to fill the values first, since
 * it also sets the opened style that the candidate is compared with.
 */
#include "zartofx/uiBuild/BrisVale/FX_PageSetupDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Util.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::doc::core::AbsPageSizeStyle;
using zarto::doc::core::makeRef;

namespace {
// What the recorder's action line takes for a place it does not know.
constexpr int kNoPlace = 99999;

// The dialog's own equality: a standard size by name and orientation (a
// turned page is another choice), a custom one by its measures.
bool sameSize(const AbsPageSizeStyle& a, const AbsPageSizeStyle& b) {
    // A custom style never equals a standard one, even with the same measures. Custom measures are
    // compared exactly, without a tolerance.
    if (a.isCustom() != b.isCustom()) return false;
    if (a.isCustom()) return a.width() == b.width() && a.height() == b.height();
    return a.sizeName() == b.sizeName() && a.orientation() == b.orientation();
}
}  // namespace

// The buttons.

FX_AbsPageSetupAction::FX_AbsPageSetupAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog, const std::string& text,
                                             int eventId, const std::string& tooltip)
    : FX_AbsButtonAction(&owner, text, app::fx::FX_ImageView(), eventId, tooltip), dialog_(&dialog) {}

// The radio handlers below change only the dialog's values and do not call updateUI() themselves,
// so their effect becomes visible through a refresh of this composite.
app::core::FX_AbsAppComposite* FX_AbsPageSetupAction::updateRoot() const { return dialog_; }

FX_PageSetupDialogOkayAction::FX_PageSetupDialogOkayAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog)
    : FX_AbsPageSetupAction(owner, dialog, "OK", 281, "OK") {
    fxButton()->setText("OK");
}

void FX_PageSetupDialogOkayAction::myActionPerformed(QObject*) { dialog().okay(); }

FX_PageSetupDialogCancelAction::FX_PageSetupDialogCancelAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog)
    : FX_AbsPageSetupAction(owner, dialog, "Cancel", 282, "Cancel") {
    fxButton()->setText("Cancel");
}

// Hiding is enough to cancel: all edits live in the dialog's own values, and the next show() fills
// those from the style it is given.
void FX_PageSetupDialogCancelAction::myActionPerformed(QObject*) { dialog().hide(); }

FX_AbsPageSetupRadioAction::FX_AbsPageSetupRadioAction(FX_ZartoFX& owner, FX_PageSetupDialog& dialog,
                                                       const std::string& text, int eventId)
    : FX_AbsPageSetupAction(owner, dialog, text, eventId, ""), radio_(new QRadioButton) {
    QRadioButton* r = radio_.get();
    // The refresh decides which radios are on; the four share one pane.
    r->setAutoExclusive(false);
    // Without focus of its own, a click here does not take the keyboard away from a size field.
    r->setFocusPolicy(Qt::NoFocus);
    // The toolkit sends clicked for the user's clicks but not for setChecked(), so a refresh that
    // sets the radio does not run the command again.
    QObject::connect(r, &QRadioButton::clicked, r,
                     [this, r] { fromToolkit(label().c_str(), [this, r] { actionPerformed(r); }); });
}

// With auto-exclusive off, a click on a radio that is already on turns it off in the toolkit. The
// refresh that follows turns it on again here, because the dialog's mode has not changed.
void FX_AbsPageSetupRadioAction::setSelected(bool flag) {
    if (radio_->isChecked() != flag) radio_->setChecked(flag);
}

// The action carries no text; the word beside the radio is a separate label that the dialog
// places.
FX_PageSetupStandardSizeRadioAction::FX_PageSetupStandardSizeRadioAction(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupRadioAction(o, d, "", 283) {}
void FX_PageSetupStandardSizeRadioAction::myActionPerformed(QObject*) { dialog().standardRadioClicked(); }

FX_PageSetupCustomSizeRadioAction::FX_PageSetupCustomSizeRadioAction(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupRadioAction(o, d, "", 284) {}
void FX_PageSetupCustomSizeRadioAction::myActionPerformed(QObject*) { dialog().customRadioClicked(); }

FX_PageSetupPortraitRadioAction::FX_PageSetupPortraitRadioAction(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupRadioAction(o, d, "Portrait", 286) {}
void FX_PageSetupPortraitRadioAction::myActionPerformed(QObject*) { dialog().portraitRadioClicked(); }

FX_PageSetupLandscapeRadioAction::FX_PageSetupLandscapeRadioAction(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupRadioAction(o, d, "Landscape", 287) {}
void FX_PageSetupLandscapeRadioAction::myActionPerformed(QObject*) { dialog().landscapeRadioClicked(); }

FX_PageSetupAddSpaceToLeftCheckboxAction::FX_PageSetupAddSpaceToLeftCheckboxAction(FX_ZartoFX& owner,
                                                                                   FX_PageSetupDialog& dialog)
    : FX_AbsPageSetupAction(owner, dialog, "Add (subtract) new space to left side", 290, ""), box_(new QCheckBox) {
    QCheckBox* b = box_.get();
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QCheckBox::clicked, b,
                     [this, b] { fromToolkit(label().c_str(), [this, b] { actionPerformed(b); }); });
}

// Neither show() nor updateUI() sets the box, so a tick is still there when the dialog is opened
// again.
void FX_PageSetupAddSpaceToLeftCheckboxAction::myActionPerformed(QObject*) { dialog().addSpaceClicked(); }

// The size choice.

FX_PageSetupStandardSizeChoiceAction::FX_PageSetupStandardSizeChoiceAction(FX_ZartoFX& owner,
                                                                           FX_PageSetupDialog& dialog)
    : FX_AbsAction(&owner, "", app::fx::FX_ImageView(), 285, ""),
      window_(&owner),
      dialog_(&dialog),
      choice_(new QComboBox),
      presets_{AbsPageSizeStyle::newPageSizeStyle(std::string(AbsPageSizeStyle::LETTER), "", AbsPageSizeStyle::PORTRAIT,
                                                  0, 0),
               AbsPageSizeStyle::newPageSizeStyle(std::string(AbsPageSizeStyle::LEGAL), "", AbsPageSizeStyle::PORTRAIT,
                                                  0, 0),
               AbsPageSizeStyle::newPageSizeStyle(std::string(AbsPageSizeStyle::TABLOID), "",
                                                  AbsPageSizeStyle::PORTRAIT, 0, 0)} {
    // This level goes into the recorder line written by myActionPerformed().
    level(1);
    QComboBox* c = choice_.get();
    c->setFocusPolicy(Qt::NoFocus);
    // Entries are added in the order of presets_, because myActionPerformed() uses the index of
    // the entry as the index of the preset. Sorting or inserting entries in the box alone would
    // pick the wrong size.
    for (const PageSize& p : presets_) c->addItem(QString::fromStdString(p->displayString()));
    // The toolkit sends activated only for a choice by the user, also when the same entry is
    // chosen again. In that case the preset is applied afresh, in portrait.
    QObject::connect(c, &QComboBox::activated, c, [this, c](int) {
        if (selecting_) return;
        fromToolkit("Page size", [this, c] { actionPerformed(c); });
    });
}

QWidget* FX_PageSetupStandardSizeChoiceAction::fxNode() const { return choice_.get(); }

void FX_PageSetupStandardSizeChoiceAction::setEnabled(bool flag) { choice_->setEnabled(flag); }

// A text that matches no entry gives index -1, which leaves the box without a selection;
// updateUI() relies on this for a custom size. The flag is up during the change so that the
// handlers ignore it.
void FX_PageSetupStandardSizeChoiceAction::selectItem(const std::string& text) {
    selecting_ = true;
    choice_->setCurrentIndex(choice_->findText(QString::fromStdString(text)));
    selecting_ = false;
}

// Applies the preset, refreshes the dialog and then writes the recorder line, in that order, so
// the line carries the text the box shows after the refresh. Index 1, for example, takes the
// second preset, LEGAL; index -1, nothing selected, is ignored.
void FX_PageSetupStandardSizeChoiceAction::myActionPerformed(QObject*) {
    const int index = choice_->currentIndex();
    if (selecting_ || index < 0 || index >= static_cast<int>(presets_.size())) return;
    dialog_->standardStyleSelected(presets_[static_cast<size_t>(index)]);
    dialog_->updateUI();
    window_->updateWin(kNoPlace, kNoPlace, eventId(), choice_->currentText().toStdString(), level());
}

void FX_PageSetupStandardSizeChoiceAction::updateUI() { setEnabled(dialog_->standard()); }

// The size fields.

FX_AbsPageSetupSizeText::FX_AbsPageSetupSizeText(FX_ZartoFX& owner, FX_PageSetupDialog& dialog, const std::string& text,
                                                 int eventId)
    : FX_WritableTextField(&owner, text, eventId, text), dialog_(&dialog) {
    // Read-only until showSizes() decides: the standard pair stays so, the custom pair opens for
    // typing in custom mode.
    textField()->setReadOnly(true);
}

app::core::FX_AbsAppComposite* FX_AbsPageSetupSizeText::updateRoot() const { return dialog_; }

FX_PageSetupWidthText_STANDARD::FX_PageSetupWidthText_STANDARD(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupSizeText(o, d, "Page Setup Standard Width", 288) {}

FX_PageSetupHeightText_STANDARD::FX_PageSetupHeightText_STANDARD(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupSizeText(o, d, "Page Setup Standard Height", 289) {}

FX_PageSetupWidthText_CUSTOM::FX_PageSetupWidthText_CUSTOM(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupSizeText(o, d, "Page Setup Custom Width", 291) {
    // Read once the edit is in the field: a key press comes before its character.
    QObject::connect(textField(), &QLineEdit::textEdited, textField(), [this](const QString& t) {
        fromToolkit(label().c_str(), [this, t] { dialog().widthTyped(t.toStdString()); });
    });
}

FX_PageSetupHeightText_CUSTOM::FX_PageSetupHeightText_CUSTOM(FX_ZartoFX& o, FX_PageSetupDialog& d)
    : FX_AbsPageSetupSizeText(o, d, "Page Setup Custom Height", 292) {
    // The toolkit sends textEdited for the user's edits but not for setText(), so a text put in by
    // showSizes() does not come back as typed input.
    QObject::connect(textField(), &QLineEdit::textEdited, textField(), [this](const QString& t) {
        fromToolkit(label().c_str(), [this, t] { dialog().heightTyped(t.toStdString()); });
    });
}

// The dialog.

FX_PageSetupDialog::FX_PageSetupDialog(FX_ZartoFX& owner)
    : FX_AbsAppDialog(&owner, owner.stage(), 500, 500, 500, 400, "Page Setup Dialog"), window_(&owner) {
    QWidget* w = window();
    w->setWindowTitle("Page Setup");
    auto* scene = new QVBoxLayout(w);
    scene->setContentsMargins(0, 0, 0, 0);
    topPanel_ = new QWidget;
    topPanel_->setObjectName("topPanel");
    scene->addWidget(topPanel_);
    // The main window takes no input while the dialog is up, but show() still returns at once and
    // does not wait for an answer.
    setModal(true);

    ok_ = makeRef<FX_PageSetupDialogOkayAction>(owner, *this);
    cancel_ = makeRef<FX_PageSetupDialogCancelAction>(owner, *this);
    standardRadio_ = makeRef<FX_PageSetupStandardSizeRadioAction>(owner, *this);
    customRadio_ = makeRef<FX_PageSetupCustomSizeRadioAction>(owner, *this);
    portrait_ = makeRef<FX_PageSetupPortraitRadioAction>(owner, *this);
    landscape_ = makeRef<FX_PageSetupLandscapeRadioAction>(owner, *this);
    choice_ = makeRef<FX_PageSetupStandardSizeChoiceAction>(owner, *this);
    addSpaceBox_ = makeRef<FX_PageSetupAddSpaceToLeftCheckboxAction>(owner, *this);
    stdWidth_ = makeRef<FX_PageSetupWidthText_STANDARD>(owner, *this);
    stdHeight_ = makeRef<FX_PageSetupHeightText_STANDARD>(owner, *this);
    customWidth_ = makeRef<FX_PageSetupWidthText_CUSTOM>(owner, *this);
    customHeight_ = makeRef<FX_PageSetupHeightText_CUSTOM>(owner, *this);

    QWidget& pane = *topPanel_;
    // Registers a control with the dialog and places its widget on the pane. The toolkit hides a
    // widget when its parent is set, hence the show() at the end.
    auto box = [&](app::act::FX_AbsAction& control, int x, int y, int width, int height) {
        add(control);
        QWidget* node = control.fxNode();
        node->setParent(&pane);
        node->move(x, y);
        node->resize(width, height);
        node->show();
    };
    box(*addSpaceBox_, 25, 15, 20, 20);
    addLablelFX(pane, "Add (subtract) new space to left and top sides of the page", 50, 18, 400, 12);
    box(*standardRadio_, 25, 50, 20, 20);
    addLablelFX(pane, "Standard", 50, 53, 120, 12);
    addComboboxFX(pane, *choice_, 55, 85, 180);
    box(*portrait_, 75, 120, 20, 20);
    portraitLabel_ = addLablelFX(pane, "Portrait", 95, 123, 120, 12);
    box(*landscape_, 300, 120, 20, 20);
    landscapeLabel_ = addLablelFX(pane, "Landscape", 320, 123, 120, 12);
    stdWidthLabel_ = addLablelFX(pane, "Width (pt.)", 75, 158, 70, 12);
    box(*stdWidth_, 150, 155, 80, 20);
    stdHeightLabel_ = addLablelFX(pane, "Height (pt.)", 300, 158, 70, 12);
    box(*stdHeight_, 375, 155, 80, 20);
    box(*customRadio_, 25, 200, 20, 20);
    addLablelFX(pane, "Custom", 50, 203, 120, 12);
    customWidthLabel_ = addLablelFX(pane, "Width (pt.)", 75, 238, 70, 12);
    box(*customWidth_, 150, 235, 80, 20);
    customHeightLabel_ = addLablelFX(pane, "Height (pt.)", 300, 238, 70, 12);
    box(*customHeight_, 375, 235, 80, 20);
    box(*ok_, 25, 320, 100, 30);
    box(*cancel_, 300, 320, 100, 30);
    // Holds only until the first refresh, which enables this pair in standard mode, still
    // read-only.
    stdWidth_->textField()->setEnabled(false);
    stdHeight_->textField()->setEnabled(false);
}

// Turns a measure into the text of a field. The member sizeText_ is something else: the size text
// taken from the style.
std::string FX_PageSetupDialog::sizeText(double points) { return zarto::sys::util::NumberText::shortest(points); }

// Loads the working values from a style. Its measures are those of the upright page, while width_
// and height_ hold the page as it is seen: a landscape style of 600 by 800 is loaded as 800 by
// 600. A missing size name or size text becomes an empty string.
void FX_PageSetupDialog::fillFrom(const AbsPageSizeStyle& style) {
    width_ = style.width();
    height_ = style.height();
    if (style.orientation() == AbsPageSizeStyle::LANDSCAPE) std::swap(width_, height_);
    orientation_ = style.orientation();
    name_ = style.sizeName().value_or(std::string());
    sizeText_ = style.sizeText().value_or(std::string());
    display_ = style.displayString();
    widthText_ = sizeText(width_);
    heightText_ = sizeText(height_);
}

// Starts a new round with the given style; a null one leaves the dialog as it is. opened_ stays
// unchanged until the next call, as the style the candidate is compared with.
void FX_PageSetupDialog::show(PageSize opened) {
    if (!opened) return;
    opened_ = std::move(opened);
    standard_ = !opened_->isCustom();
    // A custom style gives no preset to return to, so letter portrait stands by for a click on
    // Standard or for the orientation radios.
    remembered_ = standard_ ? opened_ : AbsPageSizeStyle::letterPortrait();
    fillFrom(*opened_);
    updateUI();
    window()->show();
    window()->raise();
}

void FX_PageSetupDialog::hide() { window()->hide(); }

// Goes back to the remembered preset and drops typed measures. The orientation radios do not
// change remembered_, so a preset picked from the box, turned to landscape and left for Custom
// comes back in portrait.
void FX_PageSetupDialog::standardRadioClicked() {
    standard_ = true;
    if (remembered_) fillFrom(*remembered_);
}

// The measures and their texts stay, so the custom fields start from the size just shown: a
// landscape page seen as 800 by 600 becomes a custom size of 800 by 600.
void FX_PageSetupDialog::customRadioClicked() {
    standard_ = false;
    orientation_ = AbsPageSizeStyle::NOT_APPLICABLE;
    name_ = sizeText_ = display_ = std::string(AbsPageSizeStyle::CUSTOM);
}

// The presets in the box are all portrait, so picking one also resets a landscape choice.
void FX_PageSetupDialog::standardStyleSelected(const PageSize& preset) {
    if (!preset) return;
    remembered_ = preset;
    standard_ = true;
    fillFrom(*preset);
}

// Takes the measures from remembered_ instead of swapping the current ones, so a repeated click
// changes nothing more.
void FX_PageSetupDialog::portraitRadioClicked() {
    if (!remembered_) return;
    orientation_ = AbsPageSizeStyle::PORTRAIT;
    width_ = remembered_->width();
    height_ = remembered_->height();
    widthText_ = sizeText(width_);
    heightText_ = sizeText(height_);
}

// With a remembered preset of 600 by 800 this gives 800 by 600, however often it is clicked. Names
// and display text stay, since only the orientation differs.
void FX_PageSetupDialog::landscapeRadioClicked() {
    if (!remembered_) return;
    orientation_ = AbsPageSizeStyle::LANDSCAPE;
    width_ = remembered_->height();
    height_ = remembered_->width();
    widthText_ = sizeText(width_);
    heightText_ = sizeText(height_);
}

// Runs on each edit of the field. The text is kept exactly as typed, because a text formatted from
// the number would differ in showSizes() and replace what the user is typing. Only the OK button
// depends on the new value, so the full refresh is not needed.
void FX_PageSetupDialog::widthTyped(const std::string& text) {
    widthText_ = text;
    width_ = zarto::sys::util::Util::stringToDouble(text);
    window_->updateWin(kNoPlace, kNoPlace, customWidth_->eventId(), text, 0);
    updateOkayUI();
}

void FX_PageSetupDialog::heightTyped(const std::string& text) {
    heightText_ = text;
    height_ = zarto::sys::util::Util::stringToDouble(text);
    window_->updateWin(kNoPlace, kNoPlace, customHeight_->eventId(), text, 0);
    updateOkayUI();
}

// Both pairs of fields draw on the same two texts, and the pair that is off is emptied and
// disabled. In standard mode with 600 by 800, the standard fields show these numbers and the
// custom fields are blank.
void FX_PageSetupDialog::showSizes(FX_AbsPageSetupSizeText& width, FX_AbsPageSetupSizeText& height, bool on,
                                   bool editable) {
    for (auto* field : {&width, &height}) {
        QLineEdit* f = field->textField();
        f->setEnabled(on);
        f->setReadOnly(!editable);
        const QString text = on ? QString::fromStdString(field == &width ? widthText_ : heightText_) : QString();
        // A field being typed into keeps its text and caret.
        if (f->text() != text) f->setText(text);
    }
}

// Puts the working values into the widgets and changes none of them, so it can run at any time
// after show(). Standard and custom controls are switched against each other, and in custom mode
// both orientation radios are off.
void FX_PageSetupDialog::updateUI() {
    standardRadio_->setEnabled(true);
    customRadio_->setEnabled(true);
    standardRadio_->setSelected(standard_);
    customRadio_->setSelected(!standard_);
    choice_->setEnabled(standard_);
    choice_->selectItem(standard_ ? display_ : std::string());
    portrait_->setEnabled(standard_);
    landscape_->setEnabled(standard_);
    portraitLabel_->setEnabled(standard_);
    landscapeLabel_->setEnabled(standard_);
    portrait_->setSelected(standard_ && orientation_ == AbsPageSizeStyle::PORTRAIT);
    landscape_->setSelected(standard_ && orientation_ == AbsPageSizeStyle::LANDSCAPE);
    showSizes(*stdWidth_, *stdHeight_, standard_, false);
    stdWidthLabel_->setEnabled(standard_);
    stdHeightLabel_->setEnabled(standard_);
    showSizes(*customWidth_, *customHeight_, !standard_, !standard_);
    customWidthLabel_->setEnabled(!standard_);
    customHeightLabel_->setEnabled(!standard_);
    updateOkayUI();
}

void FX_PageSetupDialog::updateOkayUI() {
    // NaN passes "below 1" and infinity is no size: neither gives a candidate.
    const bool usable = std::isfinite(width_) && std::isfinite(height_) && width_ >= 1 && height_ >= 1;
    // Built anew at each call, so candidate_ never outlives the values it was made from. Width and
    // height of exactly 1 are accepted; 0.5 leaves it null.
    candidate_ = usable ? AbsPageSizeStyle::newPageSizeStyle(name_, sizeText_, orientation_, width_, height_) : nullptr;
    // OK needs a candidate that differs from the opened style. Starting from a portrait preset,
    // Landscape enables the button and a click back on Portrait disables it again.
    ok_->setEnabled(candidate_ && !(opened_ && sameSize(*opened_, *candidate_)));
    cancel_->setEnabled(true);
}

// Both custom fields are recorded in either mode, before the facade call; in standard mode their
// texts are blank. The candidate is then rebuilt from the current values, and without one the
// dialog just closes.
void FX_PageSetupDialog::okay() {
    window_->updateWin(kNoPlace, kNoPlace, customWidth_->eventId(), customWidth_->text(), 0);
    window_->updateWin(kNoPlace, kNoPlace, customHeight_->eventId(), customHeight_->text(), 0);
    updateOkayUI();
    if (candidate_) window_->ua().pageSetupAction(candidate_, addSpace_);
    hide();
}

// The command.

FX_PageSetupAction::FX_PageSetupAction(FX_ZartoFX& owner)
    : FX_AbsButtonAction(&owner, "Setup ...", app::fx::FX_ImageView(), 280, "Page Setup"),
      window_(&owner),
      dialog_(makeRef<FX_PageSetupDialog>(owner)) {
    readsOnly(zarto::app::inter::refresh::kActive);  // a package and a book open
    makeMenuItem();
    // The menu item exists only after makeMenuItem(). It gets a longer text than the command was
    // built with.
    if (QAction* item = menuItem()) item->setText("Page Setup ...");
}

void FX_PageSetupAction::myActionPerformed(QObject*) {
    zarto::doc::core::CoreBook* book = window_->ua().activeBook();
    if (!book || !book->pageSizeStyle) return;
    // The dialog gets a copy, so a later change to the book's style cannot alter what the
    // candidate is compared with.
    dialog_->show(zarto::doc::core::cloneOf(*book->pageSizeStyle));
    // Written as soon as the dialog is up, not when it closes, so it comes before the lines for
    // the user's choices.
    window_->updateWin(kNoPlace, kNoPlace, eventId(), "", level());
}

void FX_PageSetupAction::updateUI() { setEnabled(!window_->ua().isRootPanelEmpty() && bookOpen()); }

}  // namespace zartofx::uiBuild::BrisVale
