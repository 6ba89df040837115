/*
 * Builds the font dialog and carries a choice from its lists to the book. A refresh fills each
 * list from the active package's font manager and the current-font field from the facade. A single
 * click stores the entry's name in the dialog, and OK or a double click sends that name with the
 * dialog's level to the facade and hides the window. The lists, buttons and field keep a pointer
 * back to the dialog, which holds them and supplies the level they read.
 */
#include "zartofx/uiBuild/BrisVale/FX_FontDialogGrid.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"

namespace zartofx::uiBuild::BrisVale {

using app::act::FX_AbsConsoleComboBoxAction;
using zarto::doc::core::makeRef;

namespace {

// The size is in pixels, like the grid's row heights, so it does not vary with screen resolution
// as a point size would.
QFont fontOf(int pixels, bool bold) {
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Passes a missing owner on as a missing facade, so callers need only one null check.
zarto::app::inter::UserActions_I* facadeOf(const zarto::app::inter::AppMainWindow_I* owner) {
    return owner ? owner->userActions() : nullptr;
}

}  // namespace

// Lists.

FX_AbsFontDialogList::FX_AbsFontDialogList(zarto::app::inter::AppMainWindow_I* owner, int eventId,
                                           FX_FontDialogGrid& dialog, Source source)
    : FX_AbsListBox(owner, eventId), dialog_(&dialog), source_(source) {
    currentFollowsPress();
    // A click picks an entry without taking the keyboard focus from where it was.
    list()->setFocusPolicy(Qt::NoFocus);
    init();
}

// At level 1 the names A and B stay as they are; at any other level the result is INHERIT, A, B.
// The extra place reserved is for that first entry.
std::vector<std::string> FX_AbsFontDialogList::observableFontNameStringListFrom(
    const std::vector<std::string>& names) const {
    std::vector<std::string> items;
    items.reserve(names.size() + 1);
    // The book is the outermost level: nothing to inherit from.
    if (dialog_->level() != 1) items.push_back(FX_AbsConsoleComboBoxAction::INHERIT);
    items.insert(items.end(), names.begin(), names.end());
    return items;
}

// Without a facade, active package or font manager the names stay empty, yet INHERIT is still
// listed at every level but 1.
void FX_AbsFontDialogList::updateUI() {
    std::vector<std::string> names;
    auto* facade = facadeOf(owner());
    const auto* pack = facade ? facade->activePack() : nullptr;
    if (pack && pack->fontManager()) names = pack->fontManager()->fontNames(source_);
    QListWidget* l = list();
    // Clearing and filling can change the current item; with signals blocked this does not look
    // like a user's choice.
    const QSignalBlocker quiet(l);
    l->clear();
    for (const std::string& item : observableFontNameStringListFrom(names)) l->addItem(QString::fromStdString(item));
    // No entry is current after a refresh, so myActionPerformed finds no item until one is picked.
    l->setCurrentItem(nullptr);
    l->clearSelection();
}

std::vector<std::string> FX_AbsFontDialogList::entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < list()->count(); ++i) out.push_back(list()->item(i)->text().toStdString());
    return out;
}

// The click count and text are recorded even when no item is current; the text is then empty and
// the dialog is not told. Counts other than 1 and 2 have no effect on the dialog.
void FX_AbsFontDialogList::myActionPerformed(QObject*) {
    clickCount(pendingClickCount());
    QListWidgetItem* item = list()->currentItem();
    chosenText(item ? item->text().toStdString() : std::string());
    if (!item) return;
    // A double click's first press has already chosen the entry.
    if (clickCount() == 1)
        dialog_->chosenName(chosenText());
    else if (clickCount() == 2)
        dialog_->okAction();
}

// Buttons.

FX_AbsFontDialogAction::FX_AbsFontDialogAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text,
                                               int eventId, FX_FontDialogGrid& dialog)
    : FX_AbsButtonAction(owner, text, {}, eventId, text), dialog_(&dialog) {
    if (QPushButton* b = fxButton()) {
        b->setText(QString::fromStdString(text));
        b->setFont(fontOf(16, true));
        b->setMinimumWidth(100);
    }
}

void FX_FontDialogOkayAction::myActionPerformed(QObject*) { dialog().okAction(); }

// Makes no facade call, so the book keeps its font.
void FX_FontDialogCancelAction::myActionPerformed(QObject*) { dialog().setVisible(false); }

// The current font.

FX_FontDialog_CurrentFontTextField::FX_FontDialog_CurrentFontTextField(zarto::app::inter::AppMainWindow_I* owner,
                                                                       FX_FontDialogGrid& dialog)
    : FX_ReadOnlyTextField(owner, "Current Font", 507, "Current Font"), dialog_(&dialog) {
    textField()->setReadOnly(true);
    textField()->setFont(fontOf(16, false));
    textField()->setMinimumWidth(300);
}

// Several values show as MIX and exactly one as its display text. The blanks remain for an empty
// set, which is also what a missing facade gives.
void FX_FontDialog_CurrentFontTextField::updateUI() {
    auto* facade = facadeOf(owner());
    const zarto::doc::core::StyleValuesSet set =
        facade ? facade->fontNameSet(dialog_->level()) : zarto::doc::core::StyleValuesSet();
    std::string shown = FX_AbsConsoleComboBoxAction::BLANKS;
    if (set.isMixed())
        shown = FX_AbsConsoleComboBoxAction::MIX;
    else if (set.size() == 1)
        shown = app::act::FX_FontNameAction::valueToUI(*set.singleValue());
    textField()->setText(QString::fromStdString(shown));
}

// The dialog.

FX_FontDialogGrid::FX_FontDialogGrid(app::core::FX_AbsAppComposite& mainWindow, int x, int y, int level)
    : FX_AbsAppDialog(&mainWindow, mainWindow.fxNode(), x, y, 1000, 800, title),
      owner_(dynamic_cast<zarto::app::inter::AppMainWindow_I*>(&mainWindow)),
      level_(level) {
    // owner_ comes from a dynamic_cast and is null if the main window has no such interface;
    // facadeOf copes with that. The parts must exist before the layout below takes their widgets.
    embedded_ = makeRef<FX_FontList_Embedded>(owner_, *this);
    user_ = makeRef<FX_FontList_UserSupplied>(owner_, *this);
    packaged_ = makeRef<FX_FontList_ZartoPackaged>(owner_, *this);
    native_ = makeRef<FX_FontList_NativeOS>(owner_, *this);
    ok_ = makeRef<FX_FontDialogOkayAction>(owner_, *this);
    cancel_ = makeRef<FX_FontDialogCancelAction>(owner_, *this);
    current_ = makeRef<FX_FontDialog_CurrentFontTextField>(owner_, *this);

    auto* grid = new QGridLayout(window());
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Fixed columns and rows stay their size; the others share what is left.
    for (int c : {0, 2, 4}) grid->setColumnMinimumWidth(c, 20);
    for (int c : {1, 3}) grid->setColumnStretch(c, 1);
    // Pairs of row and minimum height, 280 pixels in all.
    const int fixedRows[][2] = {{0, 40}, {1, 40}, {2, 60}, {3, 40}, {5, 40}, {8, 60}};
    for (const auto& r : fixedRows) grid->setRowMinimumHeight(r[0], r[1]);
    // Equal stretch makes the two list rows, 4 and 6, grow in step; row 7 holds nothing and sets
    // the buttons in row 8 apart.
    for (int r : {4, 6, 7}) grid->setRowStretch(r, 1);
    // Takes the column before the row, the reverse of addWidget: "Native OS Fonts" with 3, 5 lands
    // in row 5, column 3. The label is created without a parent, and the layout hands it to the
    // window, which then deletes it.
    auto label = [&](const char* text, int column, int row, int pixels) {
        auto* l = new QLabel(text);
        l->setFont(fontOf(pixels, true));
        grid->addWidget(l, row, column);
    };
    label("Current Font Used In Document:", 1, 0, 22);
    grid->addWidget(current_->textField(), 1, 1);
    label("Replace with:", 1, 2, 22);
    label("Embedded Fonts", 1, 3, 16);
    label("User Supplied Fonts", 3, 3, 16);
    label("Brisvale Packaged Fonts", 1, 5, 16);
    label("Native OS Fonts", 3, 5, 16);
    // Also takes column before row; each list goes in the row just below its heading.
    auto place = [&](FX_AbsFontDialogList& l, int column, int row) {
        l.list()->setMinimumWidth(300);
        grid->addWidget(l.list(), row, column);
    };
    place(*embedded_, 1, 4);
    place(*user_, 3, 4);
    place(*packaged_, 1, 6);
    place(*native_, 3, 6);
    grid->addWidget(ok_->fxButton(), 8, 1, Qt::AlignCenter);
    grid->addWidget(cancel_->fxButton(), 8, 3, Qt::AlignCenter);
}

// The lists and the field read the level only here, so after level(int) they show the old level
// until this runs, while okAction uses the new one at once.
void FX_FontDialogGrid::updateUI() {
    embedded_->updateUI();
    user_->updateUI();
    packaged_->updateUI();
    native_->updateUI();
    current_->updateUI();
}

// Without a chosen name the dialog stays open. INHERIT is only display text and is swapped for the
// unset name: chosen at level 3, it calls fontNameAction("X", 3).
void FX_FontDialogGrid::okAction() {
    if (!chosen_) return;
    auto* facade = facadeOf(owner_);
    // With no book there is nothing to apply to: the dialog only closes.
    if (facade && facade->bookOpen())
        facade->fontNameAction(*chosen_ == FX_AbsConsoleComboBoxAction::INHERIT ? unsetName : *chosen_, level_);
    setVisible(false);
}

void FX_FontDialogGrid::setVisible(bool visible) {
    if (QWidget* w = window()) {
        w->setVisible(visible);
        // Showing a window that is already visible does not bring it forward, so it is raised as
        // well.
        if (visible) w->raise();
    }
}

bool FX_FontDialogGrid::isVisible() const { return window() && window()->isVisible(); }

}  // namespace zartofx::uiBuild::BrisVale
