/*
 * Refreshes and runs the combos for style numbers and zoom, and a button for the font name. A
 * refresh asks the predicate, then the user actions for the set of current values, and shows a
 * single value, MIX or blanks. A pick goes the other way: its text is compared with the text of
 * the current value, read back into a number by `execAction` and sent to the user actions, and
 * then `updateWin` tells the owner. Text links both directions, so entries and current values must
 * be formatted alike.
 */
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"

#include <cmath>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::app::act {

using zarto::doc::core::DataType;
using zarto::doc::core::StyleValuesSet;
using zarto::doc::exec::AbsPredicateExec;
using zarto::sys::util::NumberText;

// Only the predicate's address is kept, so the caller's object must outlive the combo.
FX_AbsConsoleComboBoxAction::FX_AbsConsoleComboBoxAction(zarto::app::inter::AppMainWindow_I* owner,
                                                         const std::string& name, fx::FX_ImageView icon, int eventId,
                                                         const std::string& tooltip, const AbsPredicateExec& predicate,
                                                         int level)
    : FX_AbsComboBoxAction(owner, name, std::move(icon), eventId, tooltip, 0, level), predicate_(&predicate) {
    // The predicate and the property's values are the current tip's answers
    // over its selection; the entries depend on the kind and level only. A
    // kind whose values come from elsewhere says so (the zoom).
    readsOnly(zarto::app::inter::refresh::kSelectionState);
}

// Null without an owner, or when the owner has no user actions; the callers here test it at each
// use.
zarto::app::inter::UserActions_I* FX_AbsConsoleComboBoxAction::ua() const {
    return owner() ? owner()->userActions() : nullptr;
}

// There are three cases: the first call builds the entries and puts them in; a later call with an
// unmoved stamp returns at once; a moved stamp means the box's list was changed since, and the
// same entries are put back without building them again.
void FX_AbsConsoleComboBoxAction::loadComboList() {
    // A combo's entries follow from its kind and level alone: made once,
    // not formatted anew on every refresh.
    if (!listMade_) {
        values_.clear();
        initValues();
        entries_.clear();
        // The book is the outermost level: nothing to inherit from. The zoom
        // combo has no level.
        if (level() >= 2 && level() <= 5) entries_.push_back(INHERIT);
        entries_.insert(entries_.end(), values_.begin(), values_.end());
        listMade_ = true;
    } else if (listShown_ == itemsStamp()) {
        return;  // the box holds the list since it was put in
    }
    setItems(entries_);
    // Read after `setItems`, which moves the stamp itself when it changes the list. A stamp taken
    // before it would look outdated at the next refresh.
    listShown_ = itemsStamp();
}

// The list comes first, because a list change makes the box forget the text last shown.
// `setSelectedItem` runs no command, so a refresh cannot set off another one. While the predicate
// says no, the current values are not asked for at all.
void FX_AbsConsoleComboBoxAction::updateUI() {
    loadComboList();
    const bool enabled = predicate_->exec();
    setEnabled(enabled);
    if (!enabled) {
        setSelectedItem(BLANKS);
        updateVisuals(nullptr);
        return;
    }
    const StyleValuesSet set = colorSet();
    if (set.isMixed()) {
        setSelectedItem(MIX);
        updateVisuals(nullptr);
    } else if (set.size() == 1) {
        // The single value can be the undefined one, which the style combos show as INHERIT;
        // blanks stand for having no value to show.
        const auto value = set.singleValue();
        setSelectedItem(valueToUI(*value));
        updateVisuals(value.get());
    } else {
        setSelectedItem(BLANKS);
        updateVisuals(nullptr);
    }
}

// An empty text counts as no pick, so `actionPerformed` then does nothing.
std::optional<std::string> FX_AbsConsoleComboBoxAction::pickedText() const {
    auto text = getSelectedItem();
    if (text && text->empty()) return std::nullopt;
    return text;
}

// Does not call the base version: the work goes through `execAction` instead of
// `myActionPerformed`, and the follow-up through `updateWin`. MIX stands for several values and
// cannot be applied, so it ends here. With a current size of 12, picking "12" again skips
// `execAction` but still reaches `updateWin`; a text that cannot be read stops before it.
void FX_AbsConsoleComboBoxAction::actionPerformed(QObject*) {
    const auto picked = pickedText();
    if (!picked || *picked == MIX) return;
    const auto current = colorSet().singleValue();
    // The shown value again, or "INHERIT" where nothing is set: no change.
    const bool change = (*picked == INHERIT && !current->isUndefined()) || valueToUI(*current) != *picked;
    if (change && !execAction(*picked)) return;
    updateWin(*picked);
}

// The text goes out as picked, so INHERIT is passed as that word and not as the number sent to the
// user actions.
void FX_AbsConsoleComboBoxAction::updateWin(const std::string& text) const {
    if (owner()) owner()->updateWin(kNoPlace, kNoPlace, eventId(), text, level());
}

// Numbers.

std::string ComboNumbers::wholeOr(double v, int decimals) {
    // The finite test is needed because infinity equals its own truncation and would otherwise go
    // to the integer conversion. So 2.0 gives "2", while 2.5 goes to `fixed` with the given
    // decimals.
    if (std::isfinite(v) && v == std::trunc(v)) return NumberText::intText(zarto::sys::util::truncToInt64(v));
    return NumberText::fixed(v, decimals);
}

std::string ComboNumbers::percent(double factor) {
    // Rounds to a whole percent, a half going up: 0.125 becomes 12.5, then 13.0 after adding 0.5,
    // and shows as "13%". 0.75 gives 75.5, which the floor brings to "75%".
    const double hundredths = std::floor(factor * 100.0 + 0.5);
    return NumberText::intText(zarto::sys::util::truncToInt64(hundredths)) + "%";
}

std::optional<double> ComboNumbers::read(const std::string& text) { return NumberText::parseFiniteDouble(text); }

// INHERIT has no number of its own, so the combo's `unset` takes its place: picking it for
// character spacing yields 88, which then travels on like any other value. Other text that is not
// a finite number gives none.
std::optional<double> ComboNumbers::readOr(const std::string& text, double unset) {
    if (text == FX_AbsConsoleComboBoxAction::INHERIT) return unset;
    return read(text);
}

// Text styles.

void FX_AbsConsoleComboBoxAction::printMid(zarto::sys::util::TabbedStream& s) const {
    FX_AbsComboBoxAction::printMid(s);
    s.write("[Level = ");
    s.write(NumberText::intText(level()));
    s.write("]");
}

FX_AbsStyleDoubleComboAction::FX_AbsStyleDoubleComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                                           const std::string& name, const char* iconFile, int eventId,
                                                           const std::string& tooltip,
                                                           const AbsPredicateExec& predicate, int level, double unset)
    : FX_AbsTextStyleComboAction(owner, name, fx::FX_ImageView::Duplicate(fx::FX_Icons::imageView(iconFile)), eventId,
                                 tooltip, predicate, level),
      unset_(unset) {}

// The undefined test must come before the number is taken. Its INHERIT is the same word that
// `valueFromUI` turns back into `unset_`.
std::string FX_AbsStyleDoubleComboAction::valueToUI(const DataType& value) const {
    if (value.isUndefined()) return INHERIT;
    return format(ComboNumbers::number(value));
}

std::optional<double> FX_AbsStyleDoubleComboAction::valueFromUI(const std::string& text) const {
    return ComboNumbers::readOr(text, unset_);
}

// False means the text could not be read and nothing was sent; `actionPerformed` then leaves out
// `updateWin` as well.
bool FX_AbsStyleDoubleComboAction::execAction(const std::string& text) {
    const auto value = valueFromUI(text);
    if (!value) return false;
    send(*value);
    return true;
}

// Uses the same `format` as `valueToUI`, so a current value that is in the list gives exactly its
// entry's text. The comparison in `actionPerformed` relies on this.
void FX_AbsStyleDoubleComboAction::fill(const std::vector<double>& numbers) {
    auto& out = valuesToFill();
    out.reserve(numbers.size());
    for (double n : numbers) out.push_back(format(n));
}

namespace {

// Shared by character and word spacing, so a change here alters both lists. The order here is the
// order in the popup.
const std::vector<double>& spacings() {
    static const std::vector<double> v{-3, -2.5, -2, -1.5, -1, -0.5, -0.25, 0,  0.25, 0.5, 1,  1.5, 2,  2.5, 3,  4, 5,
                                       6,  7,    8,  9,    10, 12,   14,    16, 18,   20,  25, 30,  35, 40,  45, 50};
    return v;
}

}  // namespace

FX_CharSpaceAction::FX_CharSpaceAction(zarto::app::inter::AppMainWindow_I* owner, const AbsPredicateExec& predicate,
                                       int level)
    : FX_AbsStyleDoubleComboAction(owner, "Char Space Combo", "CharSpace17.gif", 411, "Character Spacing", predicate,
                                   level, 88.0) {}

StyleValuesSet FX_CharSpaceAction::colorSet() const { return ua() ? ua()->charSpaceSet(level()) : StyleValuesSet(); }
void FX_CharSpaceAction::initValues() { fill(spacings()); }
void FX_CharSpaceAction::send(double value) {
    if (ua()) ua()->fontCharSpaceAction(value, level());
}

FX_WordSpaceAction::FX_WordSpaceAction(zarto::app::inter::AppMainWindow_I* owner, const AbsPredicateExec& predicate,
                                       int level)
    : FX_AbsStyleDoubleComboAction(owner, "Word Space Combo", "WordSpace.gif", 410, "Word Spacing", predicate, level,
                                   87.0) {}

StyleValuesSet FX_WordSpaceAction::colorSet() const { return ua() ? ua()->wordSpaceSet(level()) : StyleValuesSet(); }
void FX_WordSpaceAction::initValues() { fill(spacings()); }
void FX_WordSpaceAction::send(double value) {
    if (ua()) ua()->wordSpaceAction(value, level());
}

FX_LineSpaceComboAction::FX_LineSpaceComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                                 const AbsPredicateExec& predicate, int level)
    : FX_AbsStyleDoubleComboAction(owner, "Line Space Combo", "LineSpace.gif", 409, "Line Spacing", predicate, level,
                                   -999.0) {}

StyleValuesSet FX_LineSpaceComboAction::colorSet() const {
    return ua() ? ua()->lineSpaceSet(level()) : StyleValuesSet();
}
void FX_LineSpaceComboAction::initValues() {
    // No -1: line spacing offers none.
    static const std::vector<double> v{-2,   -1.5,  -0.5, -0.25, 0,     0.25,  0.5,   1,     1.5,    1.7, 1.75, 1.76,
                                       1.77, 1.775, 1.78, 1.785, 1.786, 1.787, 1.788, 1.789, 1.7895, 1.8, 1.85, 1.9,
                                       2,    2.5,   3,    3.5,   4,     5,     6,     7,     8,      9,   10,   12};
    fill(v);
}
void FX_LineSpaceComboAction::send(double value) {
    if (ua()) ua()->lineSpaceAction(value, level());
}

FX_FontSizesComboAction::FX_FontSizesComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                                 const AbsPredicateExec& predicate, int level)
    : FX_AbsStyleDoubleComboAction(owner, "Font Size Combo", "FontSize17.gif", 397, "Font Size", predicate, level,
                                   -1.0) {}

StyleValuesSet FX_FontSizesComboAction::colorSet() const {
    return ua() ? ua()->fontSizeSet(level()) : StyleValuesSet();
}
void FX_FontSizesComboAction::initValues() {
    static const std::vector<double> v{2,  3,    4,  5,  5.5, 6,  6.5,  7,  7.5, 8,   8.5, 9,  9.5,
                                       10, 10.5, 11, 12, 13,  14, 14.5, 15, 16,  18,  20,  22, 24,
                                       28, 32,   36, 42, 48,  60, 72,   84, 96,  120, 144};
    fill(v);
}
// Receives -1 when INHERIT was picked, as this combo's constructor passes that as its unset
// number.
void FX_FontSizesComboAction::send(double value) {
    if (ua()) ua()->fontSizeAction(value, level());
}

// Zoom.

FX_ZoomComboAction::FX_ZoomComboAction(zarto::app::inter::AppMainWindow_I* owner, const AbsPredicateExec& bookOpen)
    : FX_AbsConsoleComboBoxAction(owner, "", {}, kEventId, "Zoom Values", bookOpen, -1) {
    // Has to follow the base constructor, which declared the selection state only; the zoom does
    // not come from the selection.
    readsOnly(zarto::app::inter::refresh::kAll);  // the view's zoom
    comboBox()->setFixedSize(120, 32);
}

// The zoom set is optional; having none is treated like having no user actions, with a default
// set.
StyleValuesSet FX_ZoomComboAction::colorSet() const {
    auto set = ua() ? ua()->zoomSet() : std::nullopt;
    return set ? *set : StyleValuesSet();
}

// These are factors, not percentages: 1.0 is full size. The combo's level of -1 lies outside 2 to
// 5, so no INHERIT is put ahead of them.
void FX_ZoomComboAction::initValues() {
    for (double f : {16.0, 8.0, 4.0, 2.0, 1.0, 0.75, 0.5, 0.25, 0.1, 0.01})
        valuesToFill().push_back(zoomDoubleToString(f));
}

std::string FX_ZoomComboAction::valueToUI(const DataType& value) const {
    return zoomDoubleToString(ComboNumbers::number(value));
}

// Undoes the percent form: in "75%" the sign is at index 2, "75" is read, and 0.75 is sent. "75"
// without the sign gives the same. A lone "%" is handed over whole and is no number, so the result
// is false. True means the text was readable, also when there are no user actions to send it to.
bool FX_ZoomComboAction::execAction(const std::string& text) {
    // The text up to its last "%", unless that is its first character.
    const size_t percent = text.rfind('%');
    const auto value =
        ComboNumbers::read(percent != std::string::npos && percent >= 1 ? text.substr(0, percent) : text);
    if (!value) return false;
    if (ua()) ua()->zoomAction(*value / 100.0);
    return true;
}

// Font names.

FX_FontNameAction::FX_FontNameAction(zarto::app::inter::AppMainWindow_I* owner, const AbsPredicateExec& predicate,
                                     int level)
    : FX_AbsButtonAction(owner, "Font Select", {}, kEventId, "Font Select "), predicate_(&predicate) {
    // The predicate and the font names are the current tip's answers.
    readsOnly(zarto::app::inter::refresh::kSelectionState);
    // The base constructor takes no level, so it is set here; `this->` is needed because the
    // parameter hides the inherited method. `updateUI` and the font dialog both use it.
    this->level(level);
    if (QPushButton* b = fxButton()) {
        b->setText("Font Select");
        b->setStyleSheet("text-align: left;");
    }
}

std::string FX_FontNameAction::valueToUI(const DataType& value) {
    return value.isUndefined() ? FX_AbsConsoleComboBoxAction::INHERIT : value.string();
}

// Two tests spare the widget: `shown_` avoids even the string conversion, and the comparison with
// the button covers a text it already bears but `shown_` does not yet hold. `shown_` is updated
// also when there is no button.
void FX_FontNameAction::showText(const std::string& text) {
    // Only this sets the button's text after the start.
    if (text == shown_) return;
    QPushButton* b = fxButton();
    const QString t = QString::fromStdString(text);
    if (b && b->text() != t) b->setText(t);
    shown_ = text;
}

// Asks the button itself rather than `shown_`, so it is right before the first refresh too.
std::string FX_FontNameAction::text() const { return fxButton() ? fxButton()->text().toStdString() : std::string(); }

// Follows the combos' rules for blanks, MIX and a single value, but shows them as the button's
// text. Missing user actions give blanks without changing the enabled state set just before.
void FX_FontNameAction::updateUI() {
    const bool enabled = predicate_->exec();
    setEnabled(enabled);
    auto* facade = owner() ? owner()->userActions() : nullptr;
    if (!enabled || !facade) {
        showText(FX_AbsConsoleComboBoxAction::BLANKS);
        return;
    }
    const StyleValuesSet set = facade->fontNameSet(level());
    if (set.isMixed())
        showText(FX_AbsConsoleComboBoxAction::MIX);
    else if (set.size() == 1)
        showText(valueToUI(*set.singleValue()));
    else
        showText(FX_AbsConsoleComboBoxAction::BLANKS);
}

void FX_FontNameAction::myActionPerformed(QObject*) {
    // The cast finds out whether the owner can open the font dialog. For a null owner or one
    // without that interface it yields null, and the press opens nothing.
    if (auto* opener = dynamic_cast<FX_FontDialogOpener*>(owner())) opener->openFontDialog(level());
}

}  // namespace zartofx::app::act
