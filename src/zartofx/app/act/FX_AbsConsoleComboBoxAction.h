#pragma once
// The property combos: one style property of the selection at one cascade
// level (1 book, 2 parts or cells, 3 paragraphs, 4 span, 5 pages), shown as
// its single value, "MIX" or "INHERIT" and set by a pick. Beside them the
// zoom combo of the main window and the font-name buttons, which open the
// font dialog for their level.
//
// A pick takes no window lock: the core call, then the window's refresh and
// the recorder's line through `updateWin`.
#include <string>
#include <vector>

#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/exec/AbsExec.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AbsComboBoxAction.h"

namespace zartofx::app::act {

class FX_AbsConsoleComboBoxAction : public FX_AbsComboBoxAction {
public:
    static constexpr const char* INHERIT = "INHERIT";
    static constexpr const char* MIX = "MIX";
    // Shown while disabled or while the selection gives no value.
    static constexpr const char* BLANKS = "      ";
    // The x and y the recorder's action line gets for a property pick.
    static constexpr int kNoPlace = 99999;

    const std::vector<std::string>& values() const { return values_; }
    const zarto::doc::exec::AbsPredicateExec* predicate() const { return predicate_; }

    // The list, the enabled state, then the shown value and the icon; each
    // left alone where it is as the refresh would make it.
    void updateUI() override;
    // "INHERIT" first at levels 2 to 5, then the values; the box is
    // cleared and refilled only when its list differs.
    void loadComboList();
    // The pick of the shown entry.
    void actionPerformed(QObject* event) override;

    // The property's values over the selection at the level.
    virtual zarto::doc::core::StyleValuesSet colorSet() const = 0;
    // Sends the picked text as the property's value; false for a text that
    // is no value, which sends nothing and ends the pick.
    virtual bool execAction(const std::string& text) { return true; }
    // Fills `values()` with the property's entries, which depend on the
    // combo's kind and level only: asked once, at the first refresh.
    virtual void initValues() = 0;
    // The text that stands for one value.
    virtual std::string valueToUI(const zarto::doc::core::DataType& value) const = 0;
    // "[", the name, "]", then "[Level = ", the level, "]".
    void printMid(zarto::sys::util::TabbedStream& s) const override;

protected:
    // The predicate is the caller's and outlives the combo.
    FX_AbsConsoleComboBoxAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                fx::FX_ImageView icon, int eventId, const std::string& tooltip,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);

    std::vector<std::string>& valuesToFill() { return values_; }
    zarto::app::inter::UserActions_I* ua() const;
    // The refresh and the recorder's line, with the picked text.
    void updateWin(const std::string& text) const;
    // The shown text, as the pick reads it; none for no text.
    std::optional<std::string> pickedText() const;

private:
    std::vector<std::string> values_;
    std::vector<std::string> entries_;  // the list the box shows: "INHERIT" where it applies, the values
    bool listMade_ = false;
    std::optional<uint64_t> listShown_;  // the box's list count when `entries_` went in
    const zarto::doc::exec::AbsPredicateExec* predicate_;
};

// Number texts of the combos, point as the decimal separator whatever the
// process's locale, so every entry reads back as the number it shows.
struct ComboNumbers {
    ComboNumbers() = delete;
    // A whole number as it is ("2", "-3"), any other with `decimals`
    // fraction digits, a half rounding away from zero ("2.5000").
    static std::string wholeOr(double v, int decimals);
    // The factor in whole percent, a half up, and "%": 0.75 -> "75%".
    // Worked out in 64 bits, saturating at their ends; NaN gives "0%".
    static std::string percent(double factor);
    // The text, trimmed of blanks, as a decimal number; none for another text.
    static std::optional<double> read(const std::string& text);
    // The same, with `unset` for "INHERIT".
    static std::optional<double> readOr(const std::string& text, double unset);
    // A value of the core as a number: -999.0 for one that is none ("Mixed").
    static double number(const zarto::doc::core::DataType& value) { return value.number(); }
};

// The text-style combos: font size and the three spacings, levels 1 to 4.
class FX_AbsTextStyleComboAction : public FX_AbsConsoleComboBoxAction {
protected:
    using FX_AbsConsoleComboBoxAction::FX_AbsConsoleComboBoxAction;
};

// The numeric text-style combos: a value for "INHERIT", a text format and
// the facade's query and command of the property.
class FX_AbsStyleDoubleComboAction : public FX_AbsTextStyleComboAction {
public:
    // The spacing format: whole numbers as they are, others with four decimals.
    static std::string lineSpaceToUI(double v) { return ComboNumbers::wholeOr(v, 4); }
    std::string valueToUI(const zarto::doc::core::DataType& value) const override;
    bool execAction(const std::string& text) override;
    // "INHERIT" gives the unset value; another text its number, none for no number.
    std::optional<double> valueFromUI(const std::string& text) const;

protected:
    FX_AbsStyleDoubleComboAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                 const char* iconFile, int eventId, const std::string& tooltip,
                                 const zarto::doc::exec::AbsPredicateExec& predicate, int level, double unset);
    virtual std::string format(double v) const { return lineSpaceToUI(v); }
    virtual void send(double value) = 0;
    void fill(const std::vector<double>& numbers);

private:
    double unset_;
};

class FX_CharSpaceAction final : public FX_AbsStyleDoubleComboAction {
public:
    FX_CharSpaceAction(zarto::app::inter::AppMainWindow_I* owner, const zarto::doc::exec::AbsPredicateExec& predicate,
                       int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void initValues() override;

private:
    void send(double value) override;
};

class FX_WordSpaceAction final : public FX_AbsStyleDoubleComboAction {
public:
    FX_WordSpaceAction(zarto::app::inter::AppMainWindow_I* owner, const zarto::doc::exec::AbsPredicateExec& predicate,
                       int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void initValues() override;

private:
    void send(double value) override;
};

class FX_LineSpaceComboAction final : public FX_AbsStyleDoubleComboAction {
public:
    FX_LineSpaceComboAction(zarto::app::inter::AppMainWindow_I* owner,
                            const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void initValues() override;
    std::string_view shortName() const override { return "LineSpaceCombo"; }

private:
    void send(double value) override;
};

class FX_FontSizesComboAction final : public FX_AbsStyleDoubleComboAction {
public:
    FX_FontSizesComboAction(zarto::app::inter::AppMainWindow_I* owner,
                            const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    // Whole numbers as they are, others with one decimal.
    static std::string fontSizeToUI(double v) { return ComboNumbers::wholeOr(v, 1); }
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void initValues() override;
    std::string_view shortName() const override { return "FontSizeCombo"; }

private:
    std::string format(double v) const override { return fontSizeToUI(v); }
    void send(double value) override;
};

// The zoom of the active book view, on the main window's bottom toolbar.
class FX_ZoomComboAction final : public FX_AbsConsoleComboBoxAction {
public:
    static constexpr int kEventId = 178;
    FX_ZoomComboAction(zarto::app::inter::AppMainWindow_I* owner, const zarto::doc::exec::AbsPredicateExec& bookOpen);
    static std::string zoomDoubleToString(double factor) { return ComboNumbers::percent(factor); }
    zarto::doc::core::StyleValuesSet colorSet() const override;
    bool execAction(const std::string& text) override;
    void initValues() override;
    std::string valueToUI(const zarto::doc::core::DataType& value) const override;
};

// What the font-name buttons open: the main window's font dialog, for a level.
class FX_FontDialogOpener {
public:
    virtual void openFontDialog(int level) = 0;

protected:
    ~FX_FontDialogOpener() = default;
};

// Shows the font name of the selection at its level; a press opens the
// font dialog for that level (when the owner window has one).
class FX_FontNameAction final : public FX_AbsButtonAction {
public:
    static constexpr int kEventId = 500;
    FX_FontNameAction(zarto::app::inter::AppMainWindow_I* owner, const zarto::doc::exec::AbsPredicateExec& predicate,
                      int level);
    void updateUI() override;
    void myActionPerformed(QObject* event) override;
    // "INHERIT" for no name of the level's own, else the name.
    static std::string valueToUI(const zarto::doc::core::DataType& value);
    std::string text() const;

private:
    void showText(const std::string& text);
    const zarto::doc::exec::AbsPredicateExec* predicate_;
    std::string shown_ = "Font Select";  // the button's text
};

}  // namespace zartofx::app::act
