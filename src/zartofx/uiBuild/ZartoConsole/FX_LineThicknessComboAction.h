/*
 * Two abstract bases fix how a property value and its combo text are turned into each other, and
 * leave to the subclasses which property is read and written. A picked text goes through
 * execAction and valueFromUI to send, and a value to be shown goes through valueToUI. The colour
 * combos derive straight from the colour base. Both directions must be changed together, or a
 * shown text could no longer be read back.
 */
#pragma once
// The console's part and page property combos and its two text-alignment
// combos: line thickness, part and page opacity (numbers with two decimals),
// horizontal and vertical alignment (names for codes) and the line, part
// fill and page fill colours.
#include "zartofx/app/act/FX_AbsColorComboAction.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"

namespace zartofx::uiBuild::ZartoConsole {

// A number with two decimals, "INHERIT" for the unset value.
class FX_AbsNumberComboAction : public app::act::FX_AbsConsoleComboBoxAction {
public:
    std::string valueToUI(const zarto::doc::core::DataType& value) const override;
    bool execAction(const std::string& text) override;
    // The unset value comes back as a number like the rest; only an empty optional means that
    // there is nothing to send.
    std::optional<double> valueFromUI(const std::string& text) const;

protected:
    // The entries are count numbers from 0 in steps of `step`.
    FX_AbsNumberComboAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const char* iconFile,
                            int eventId, const std::string& tooltip,
                            const zarto::doc::exec::AbsPredicateExec& predicate, int level, double unset, double step);
    void initValues() override;
    // Called by execAction once the text has been read; writes the value at the combo's level.
    virtual void send(double value) = 0;

private:
    // Number that stands for the unset property: -88 for the line thickness, -55 for both
    // opacities. It lies below the entries, which start at 0.
    double unset_;
    double step_;
};

class FX_LineThicknessComboAction final : public FX_AbsNumberComboAction {
public:
    FX_LineThicknessComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;

private:
    void send(double value) override;
};

class FX_OpacityPartComboAction final : public FX_AbsNumberComboAction {
public:
    FX_OpacityPartComboAction(zarto::app::inter::AppMainWindow_I* owner,
                              const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;

private:
    void send(double value) override;
};

// Made for levels 1 and 5, where the part opacity has 1 and 2.
class FX_OpacityPageComboAction final : public FX_AbsNumberComboAction {
public:
    FX_OpacityPageComboAction(zarto::app::inter::AppMainWindow_I* owner,
                              const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;

private:
    void send(double value) override;
};

// Names for the alignment codes; -1 for a text that is no name.
class FX_AbsAlignmentComboAction : public app::act::FX_AbsTextStyleComboAction {
public:
    struct Name {
        int code;
        // Only the pointer is kept, so the text must outlive the combo; the tables given by the
        // subclasses use string literals.
        const char* text;
    };
    std::string valueToUI(const zarto::doc::core::DataType& value) const override;
    bool execAction(const std::string& text) override;
    // INHERIT gives the unset code; names are matched exactly, letter case included.
    int valueFromUI(const std::string& text) const;

protected:
    FX_AbsAlignmentComboAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const char* iconFile,
                               int eventId, const std::string& tooltip,
                               const zarto::doc::exec::AbsPredicateExec& predicate, int level, int unset,
                               std::vector<Name> names);
    // Offers the table's names in their order; the unset code has no name there and so adds no
    // entry.
    void initValues() override;
    virtual void send(int code) = 0;

private:
    // Code sent for INHERIT: 85 in the horizontal combo, 14 in the vertical one.
    int unset_;
    // Searched from the front by code and by text, and the first match wins, so both must be
    // unique within a table.
    std::vector<Name> names_;
};

// Made for levels 1 to 3; the span row has none.
class FX_HorzAlignmentComboAction final : public FX_AbsAlignmentComboAction {
public:
    FX_HorzAlignmentComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;

private:
    void send(int code) override;
};

// Made for levels 1 and 2, the book and part rows of the text section.
class FX_VertAlignmentComboAction final : public FX_AbsAlignmentComboAction {
public:
    FX_VertAlignmentComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;

private:
    void send(int code) override;
};

// The colour combos of the part and page rows, made with their element
// name, icon, recorder id and tooltip.
class FX_LineColorComboAction final : public app::act::FX_AbsColorComboAction {
public:
    FX_LineColorComboAction(zarto::app::inter::AppMainWindow_I* owner,
                            const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    // The colour may be absent; that too is passed on to the user actions.
    void colorOkActionInner(const std::optional<zarto::doc::supp::ZrtColor>& color) override;
};

class FX_FillColorPartComboAction final : public app::act::FX_AbsColorComboAction {
public:
    FX_FillColorPartComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void colorOkActionInner(const std::optional<zarto::doc::supp::ZrtColor>& color) override;
};

class FX_FillColorPageComboAction final : public app::act::FX_AbsColorComboAction {
public:
    FX_FillColorPageComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void colorOkActionInner(const std::optional<zarto::doc::supp::ZrtColor>& color) override;
};

}  // namespace zartofx::uiBuild::ZartoConsole
