#pragma once
// An expression field: a token in the text of a cell that shows the current
// value of a formula instead of typed characters. A field may carry a name,
// under which its value is a named value of the package. In the text it is
// one character: one caret position, never cut, merged or broken, and a span
// of its own when written. Nothing is cached: the shown text is evaluated
// anew on every query, measure and paint.
#include <string>

#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/ValueHolder.h"

namespace zarto::doc::core {

class ExpToken : public BlackToken, public ValueHolder {
public:
    // A field over the formula's source text, unnamed.
    ExpToken(std::string source, Ref<const TextStyle> style);
    // The tile base only, for the clone protocol.
    ExpToken() = default;
    ~ExpToken() override;

    // Named value holder.
    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return expression_; }
    bool holdsExpression() const override { return true; }
    // Renames the field: the dependants of the old name, then those of the
    // new one, are recalculated; the field keeps its place among the
    // package's formula holders. An empty name leaves it unnamed. A renamed
    // field is a new registration of its name, after all others; or, given
    // a place it held before (an undone renaming), at that place.
    void name(std::string newName, Place place = {});
    // Sets the name without registering it, as a reader does before the
    // package registers its named values.
    void nameField(std::string n) { name_ = std::move(n); }
    Expression* expression() const { return expression_.get(); }

    void addYourExp(CorePackage& package) override;
    void addYourExpOutsideTexts(CorePackage& package) override { addYourExp(package); }
    void removeYourExp(CorePackage& package) override;
    // A named value changed: when the formula uses it (and it is not the
    // field's own name) the field is measured and shown anew and hands its
    // own name on.
    void propagateDown(const std::string& changed) override;

    // The display text of the current value; a formula that fails shows the
    // undefined value's text.
    std::u16string string() const override;
    // Its shown text follows its formula's value: measured every time.
    bool keepsMeasures() const override { return false; }
    std::u16string stringUnformated() const override;
    void appendUnformated(std::u16string& out) const override { out += stringUnformated(); }
    std::string displayText() const;
    int32_t length() const override { return 1; }
    bool isExp() const override { return true; }
    bool canMergWith(const VisibleToken&) const override { return false; }
    bool sameSpanAs(const VisibleToken& other) const override { return &other == this; }
    Ref<TokenGroup> group() override;
    // The field itself for 0 to 1, else none.
    Ref<VisibleToken> subToken(int32_t from, int32_t to) override;
    Ref<AsciiToken> newInstance(std::u16string, Ref<const TextStyle>) const override { return nullptr; }

    // Measures the display text (nothing is kept).
    void setMetrics() override;
    // The measured width: no character or word spacing, no justification.
    double wPSpaceDyna() const override { return widthMetricsInstant(); }
    double wPSpaceDyna(const Cell& cell) const override;
    double wPSpacePJustifyDyna() const override { return widthMetricsInstant(); }
    // The three measures from one evaluation of the shown text.
    LineMeasures lineMeasuresUnder(const LineKey& line) const override;
    double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const override;

    // Before the field when nearer its left edge, else after it.
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override;
    void takeCursorAtLineFormat(TokenRef& ref, double x) override;
    // Up (down) a line, aiming at the edge the caret stands at.
    void upCursor(TokenRef& refA, TokenRef& refB) override;
    void downCursor(TokenRef& refA, TokenRef& refB) override;

    // The display text only; a field draws no selection behind itself.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& area) override;

    // `ExpToken "name" [Exp:<source:shown>]`.
    void printMid(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "ExpToken"; }
    std::string_view tinyName() const override { return "EX"; }
    Ref<CoreComponent> newClone() const override { return makeRef<ExpToken>(); }
    // A clone keeps the name and has a copy of the formula.
    void setCloneValues(const CoreComponent& source) override;
    // Back from the clipboard: always unnamed.
    void postSerialize() override;

private:
    // The field's left (right) edge at half its line's height, in form coordinates.
    PointDouble pCursor(bool right) const;

    Ref<Expression> expression_;
    std::string name_;
    [[no_unique_address]] ChainKindMark<ChainKind::field> chainKindMark_{this};
};

}  // namespace zarto::doc::core
