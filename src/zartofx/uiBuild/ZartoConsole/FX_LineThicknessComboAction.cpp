/*
 * Turns property values into combo texts, and picked texts back into calls on the window's user
 * actions. Two shared bases convert numbers and alignment codes; their execAction reads the text
 * and hands the result to the subclass's send. The colour combos pass their colour straight on.
 * Reading and writing both carry the combo's own level, so one class can serve several rows.
 */
#include "zartofx/uiBuild/ZartoConsole/FX_LineThicknessComboAction.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/sys/util/NumberText.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::uiBuild::ZartoConsole {

using app::act::ComboNumbers;
using zarto::doc::core::DataType;
using zarto::doc::core::StyleValuesSet;
using zarto::doc::exec::AbsPredicateExec;
using zarto::sys::util::NumberText;
using Owner = zarto::app::inter::AppMainWindow_I;
using Color = std::optional<zarto::doc::supp::ZrtColor>;

namespace {

// Null for a missing window or one without user actions; the callers then answer with an empty set
// or send nothing.
zarto::app::inter::UserActions_I* facadeOf(const Owner* owner) { return owner ? owner->userActions() : nullptr; }

app::fx::FX_ImageView duplicate(const char* iconFile) {
    return app::fx::FX_ImageView::Duplicate(app::fx::FX_Icons::imageView(iconFile));
}

// The entries of a number combo.
constexpr int kNumberEntries = 21;

}  // namespace

// Numbers.

FX_AbsNumberComboAction::FX_AbsNumberComboAction(Owner* owner, const std::string& name, const char* iconFile,
                                                 int eventId, const std::string& tooltip,
                                                 const AbsPredicateExec& predicate, int level, double unset,
                                                 double step)
    : FX_AbsConsoleComboBoxAction(owner, name, duplicate(iconFile), eventId, tooltip, predicate, level),
      unset_(unset),
      step_(step) {}

// Each entry is worked out from its index, so rounding errors do not add up from one to the next.
// With a step of 0.2 the 21 entries run from 0 to 4, with 0.05 from 0 to 1.
void FX_AbsNumberComboAction::initValues() {
    auto& out = valuesToFill();
    for (int i = 0; i < kNumberEntries; ++i) out.push_back(NumberText::fixed(i * step_, 2));
}

// The undefined case comes first, as such a value has no number to format. Other values are shown
// to two decimals, so a third decimal is not seen in the combo.
std::string FX_AbsNumberComboAction::valueToUI(const DataType& value) const {
    return value.isUndefined() ? INHERIT : NumberText::fixed(ComboNumbers::number(value), 2);
}

std::optional<double> FX_AbsNumberComboAction::valueFromUI(const std::string& text) const {
    return ComboNumbers::readOr(text, unset_);
}

bool FX_AbsNumberComboAction::execAction(const std::string& text) {
    const auto value = valueFromUI(text);
    if (!value) return false;
    send(*value);
    return true;
}

// -88 stands for the unset thickness, well away from the entries, which start at 0. Picking the
// entry with index 5 sends 1.0 for this level.
FX_LineThicknessComboAction::FX_LineThicknessComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsNumberComboAction(owner, "Line Thickness Combo", "LineWidth17.gif", 111, "Line thickness", predicate, level,
                              -88.0, 0.2) {}
StyleValuesSet FX_LineThicknessComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->lineThicknessSet(level()) : StyleValuesSet();
}
void FX_LineThicknessComboAction::send(double value) {
    if (auto* f = facadeOf(owner())) f->lineThicknessAction(value, level());
}

// A step of 0.05 makes the last of the 21 entries, 20 * 0.05, come out at 1. The unset value is
// -55, not the -88 of the thickness combo.
FX_OpacityPartComboAction::FX_OpacityPartComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsNumberComboAction(owner, "Opacity Part Combo", "Opacity17.gif", 117, "Part Opacity", predicate, level,
                              -55.0, 0.05) {}
StyleValuesSet FX_OpacityPartComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->opacityPartSet(level()) : StyleValuesSet();
}
void FX_OpacityPartComboAction::send(double value) {
    if (auto* f = facadeOf(owner())) f->opacityPartAction(value, level());
}

// Same scale and unset value as the part opacity; the event id, 120 against 117, and the page
// calls of the user actions tell the two apart.
FX_OpacityPageComboAction::FX_OpacityPageComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsNumberComboAction(owner, "Opacity Page Combo", "Opacity17.gif", 120, "Page Opacity", predicate, level,
                              -55.0, 0.05) {}
StyleValuesSet FX_OpacityPageComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->opacityPageSet(level()) : StyleValuesSet();
}
void FX_OpacityPageComboAction::send(double value) {
    if (auto* f = facadeOf(owner())) f->opacityPageAction(value, level());
}

// Alignments.

FX_AbsAlignmentComboAction::FX_AbsAlignmentComboAction(Owner* owner, const std::string& name, const char* iconFile,
                                                       int eventId, const std::string& tooltip,
                                                       const AbsPredicateExec& predicate, int level, int unset,
                                                       std::vector<Name> names)
    : FX_AbsTextStyleComboAction(owner, name, duplicate(iconFile), eventId, tooltip, predicate, level),
      unset_(unset),
      names_(std::move(names)) {}

void FX_AbsAlignmentComboAction::initValues() {
    for (const Name& n : names_) valuesToFill().push_back(n.text);
}

// The code is compared as a double, which is exact for such small whole numbers. In the horizontal
// table 82 gives Center; an undefined value gives INHERIT before any number is read, and a code
// outside the table gives an empty text.
std::string FX_AbsAlignmentComboAction::valueToUI(const DataType& value) const {
    if (value.isUndefined()) return INHERIT;
    const double code = ComboNumbers::number(value);
    for (const Name& n : names_)
        if (code == n.code) return n.text;
    return "";
}

// Reverse of valueToUI. INHERIT is tested apart, as it is not among the names, and the match is
// exact: in the vertical table Top gives 11, but the same word in small letters matches nothing.
int FX_AbsAlignmentComboAction::valueFromUI(const std::string& text) const {
    if (text == INHERIT) return unset_;
    for (const Name& n : names_)
        if (text == n.text) return n.code;
    return -1;
}

bool FX_AbsAlignmentComboAction::execAction(const std::string& text) {
    send(valueFromUI(text));
    return true;
}

// 81 to 84 are the codes of the names and 85 the unset one, so Right sends 83 and INHERIT sends
// 85.
FX_HorzAlignmentComboAction::FX_HorzAlignmentComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsAlignmentComboAction(owner, "Horz Alignment Combo", "AlignLeft16.gif", 400, "Horizontal Alignment",
                                 predicate, level, 85, {{81, "Left"}, {82, "Center"}, {83, "Right"}, {84, "Justify"}}) {
}
StyleValuesSet FX_HorzAlignmentComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->textAlignHorzSet(level()) : StyleValuesSet();
}
void FX_HorzAlignmentComboAction::send(int code) {
    if (auto* f = facadeOf(owner())) f->alignTextHorzAction(code, level());
}

// These codes share no number with the horizontal ones: Center is 12 here and 82 there. The table
// must therefore stay with the vertical calls below.
FX_VertAlignmentComboAction::FX_VertAlignmentComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsAlignmentComboAction(owner, "Vert Alignment Combo", "AlignCellTextVertTop16.gif", 406, "Vertical Alignment",
                                 predicate, level, 14, {{11, "Top"}, {12, "Center"}, {13, "Bottom"}}) {}
StyleValuesSet FX_VertAlignmentComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->textAlignVertSet(level()) : StyleValuesSet();
}
void FX_VertAlignmentComboAction::send(int code) {
    if (auto* f = facadeOf(owner())) f->alignTextVertAction(code, level());
}

// Colours.

FX_LineColorComboAction::FX_LineColorComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsColorComboAction(owner, "Line Color Combo", app::fx::FX_Icons::imageView("LineColor17_2.gif"), 110,
                             "Line color", 0, 0, predicate, level) {}
StyleValuesSet FX_LineColorComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->lineColorSet(level()) : StyleValuesSet();
}
// An empty optional is passed on just like a colour, so the user actions receive both cases.
void FX_LineColorComboAction::colorOkActionInner(const Color& color) {
    if (auto* f = facadeOf(owner())) f->lineColorAction(color, level());
}

FX_FillColorPartComboAction::FX_FillColorPartComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsColorComboAction(owner, "Fill Color Part Combo", app::fx::FX_Icons::imageView("PartFillColor17.gif"), 112,
                             "Part Fill color", 0, 0, predicate, level) {}
StyleValuesSet FX_FillColorPartComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->fillColorPartSet(level()) : StyleValuesSet();
}
void FX_FillColorPartComboAction::colorOkActionInner(const Color& color) {
    if (auto* f = facadeOf(owner())) f->fillColorPartAction(color, level());
}

// The console makes this combo for levels 1 and 5, the part fill for 1 and 2; the level reaches
// the calls below unchanged.
FX_FillColorPageComboAction::FX_FillColorPageComboAction(Owner* owner, const AbsPredicateExec& predicate, int level)
    : FX_AbsColorComboAction(owner, "Fill Color Page Combo", app::fx::FX_Icons::imageView("PageFillColor17.gif"), 119,
                             "Page Fill color", 0, 0, predicate, level) {}
StyleValuesSet FX_FillColorPageComboAction::colorSet() const {
    auto* f = facadeOf(owner());
    return f ? f->fillColorPageSet(level()) : StyleValuesSet();
}
void FX_FillColorPageComboAction::colorOkActionInner(const Color& color) {
    if (auto* f = facadeOf(owner())) f->fillColorPageAction(color, level());
}

}  // namespace zartofx::uiBuild::ZartoConsole
