#pragma once
// Character runs: the words and the white space between them. A run holds
// its characters in one style; edits never change a run but replace it
// (cutting and joining make new runs), so the split records can bring the
// old objects back. A run measures itself with character or word spacing,
// turns caret offsets and x positions into each other, finds the longest
// prefix that still fits its line, and steps the caret character by
// character. Offsets count UTF-16 units, but the two units of a surrogate
// pair are one character: no caret, cut or line break falls between them.
#include <string>
#include <string_view>

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

class AsciiToken : public VisibleToken {
public:
    // Bytes below 0x80, each the UTF-16 unit of its character: a reader
    // makes the run's text from them in place.
    struct AsciiBytes {
        std::string_view bytes;
    };

    const std::u16string& text() const { return text_; }
    int32_t length() const override { return static_cast<int32_t>(text_.size()); }
    std::u16string string() const override { return text_; }
    void appendUnformated(std::u16string& out) const override { out += text_; }
    bool isAsciiToken() const override { return true; }
    // Its text is set once, when it is made or copied.
    bool keepsMeasures() const override { return true; }
    // A new run of the receiver's own class, in no line.
    virtual Ref<AsciiToken> newInstance(std::u16string text, Ref<const TextStyle> style) const = 0;
    // The characters from a up to b as a run of the same class whose parent
    // is this run's line but which stands in no line; none when a equals b.
    Ref<VisibleToken> subToken(int32_t a, int32_t b) override;
    // Replaces the run's style.
    void textStyle33(Ref<const Style> style);
    Ref<const TextStyle> nullStyle() const override;
    // The paragraph token, which then asks the cell.
    const DocElement* parentStyle() const override;
    // The bare width as if in another cell.
    double wPSpaceDyna(const Cell& cell) const override;

    // Caret geometry, x from the run's left edge. The laid-out width of the
    // first k characters plus (k - 0.5) character spacings.
    double subTokenWidth(int32_t k) const;
    // The middle of character k - 1 (0 for k = 0, the cached width past the end).
    double locToPixMidPoint(int32_t k) const;
    // The caret offset nearest to x, by character middles; 0 left of the run.
    int32_t pixToLocForm(double x) const;
    // The longest prefix that ends inside the line, at least one character.
    int32_t getLargestIndex() const;

    // Cursor.
    void enterLeftChar(TokenRef& ref, int32_t n) override;
    void enterLeftCursor(TokenRef& ref, int32_t n) override;
    void enterRightChar(TokenRef& ref, int32_t n) override;
    void enterRightCursor(TokenRef& ref, int32_t n) override;
    void leftCursor(TokenRef& ref) override;
    void rightCursor(TokenRef& ref) override;
    bool canLeftKey(const TokenRef& ref) const override;
    bool canRightKey(const TokenRef& ref) const override;
    bool refOnLeftEdge(const TokenRef& ref) const override;
    bool refOnRightEdge(const TokenRef& ref) const override;
    void upCursor(TokenRef& refA, TokenRef& refB) override;
    void downCursor(TokenRef& refA, TokenRef& refB) override;
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override;
    void takeCursorAtLineFormat(TokenRef& ref, double x) override;

    // Editing.
    Ref<AbsTokenSplitRecord> split(int32_t index, TwoTokenRef* selection) override;
    Ref<AbsTokenSplitRecord> breakup(TwoTokenRef* selection) override;
    Ref<VisibleToken> merg(TwoTokenRef* selection) override;

    // Layout.
    bool hasRoom() const override;
    // The bare width of the first character.
    double minBreakableWidth(const Cell& cell) const override;
    bool sameSpanAs(const VisibleToken& other) const override;
    // The characters of the span's run that starts at this token, appended
    // to out in one walk: this token's, then those of the visible tokens
    // after it that join its span, up to stop. Answers the first token past
    // the run: stop, one that joins no span with this token, or none. (No
    // kind of run changes sameSpanAs or appendUnformated; a field is no run.)
    VisibleToken* appendSpanRun(std::u16string& out, const VisibleToken* stop) const;

    // The same style object and the same characters.
    void setCloneValues(const CoreComponent& source) override;
    // "[" text "]".
    void printMid(sys::util::TabbedStream& s) const override;

    // The end of the character at `offset` (toward the end), or its start
    // (toward the start), when offset falls inside a surrogate pair.
    static int32_t snapForward(const std::u16string& text, int32_t offset);
    static int32_t snapBack(const std::u16string& text, int32_t offset);

protected:
    // Inline, as the constructors below: a reading makes one per word and
    // per space. No style reads as the all-unset one.
    AsciiToken(std::u16string text, Ref<const TextStyle> style)
        : VisibleToken(style ? std::move(style) : unsetStyle()), text_(std::move(text)) {}
    AsciiToken(AsciiBytes text, Ref<const TextStyle> style)
        : VisibleToken(style ? std::move(style) : unsetStyle()), text_(text.bytes.begin(), text.bytes.end()) {}
    AsciiToken() = default;
    // Character spacing that counts: unset reads as none.
    double charSpace() const;
    double wordSpace() const;

private:
    static Ref<const TextStyle> unsetStyle();
    // An edit's cut (`takeApart`) first takes a run that the selection's
    // records know back into their runs; a reflow's cut leaves exactly two
    // runs, the right one to be moved on.
    Ref<AbsTokenSplitRecord> cut(int32_t index, TwoTokenRef* selection, bool takeApart);
    // The two runs take this one's place in its line; the selection's ends follow.
    void putPieces(AbsLine& line, VisibleToken& left, VisibleToken& right, int32_t index, TwoTokenRef* selection);

    std::u16string text_;
    [[no_unique_address]] ChainKindMark<ChainKind::run> chainKindMark_{this};
};

// Characters that are not white space; the caret between two of them stands
// in the middle of the spacing gap.
class BlackToken : public AsciiToken {
public:
    bool isBlackToken() const override { return true; }
    double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const override;

protected:
    using AsciiToken::AsciiToken;
};

// A word.
class TextToken : public BlackToken {
public:
    explicit TextToken(std::u16string text, Ref<const TextStyle> style = nullptr)
        : BlackToken(std::move(text), std::move(style)) {}
    TextToken(AsciiBytes text, Ref<const TextStyle> style) : BlackToken(text, std::move(style)) {}
    TextToken() = default;

    bool isTextToken() const override { return true; }
    bool canGroupWith(const Tile& other) const override;
    Ref<TokenGroup> group() override;
    Ref<TokenGroup> groupPullUp() override;
    // Two or more characters.
    bool isBreakable() const override;
    // The text width plus one character spacing per character.
    double wPSpaceDyna() const override;
    // Words are never stretched.
    double wPSpacePJustifyDyna() const override { return wPSpaceDyna(); }
    LineMeasures lineMeasuresUnder(const LineKey& line) const override;
    void paintText(sys::central::AbsGraphicContext& gc, const RectDouble& area) override;

    Ref<AsciiToken> newInstance(std::u16string text, Ref<const TextStyle> style) const override;
    std::string_view shortName() const override { return "TextToken"; }
    std::string_view tinyName() const override { return "TT"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TextToken>(); }

private:
    double spaced(const Spaced& m) const;
};

// White space.
class WhiteToken : public AsciiToken {
public:
    explicit WhiteToken(std::u16string text, Ref<const TextStyle> style = nullptr)
        : AsciiToken(std::move(text), std::move(style)) {}
    WhiteToken(AsciiBytes text, Ref<const TextStyle> style) : AsciiToken(text, std::move(style)) {}
    WhiteToken() = default;

    bool isSpaceToken() const override { return true; }
    bool canGroupWith(const Tile& other) const override;
    Ref<TokenGroup> group2() override;
    // The white space comes second in its pairs, after the group before it.
    Ref<TokenPair> pairPullUp() override;
    Ref<TokenPair> pairPushDown() override;
    // The text width plus one word spacing, whatever its length.
    double wPSpaceDyna() const override;
    // Plus the line's justification share after a black token.
    double wPSpacePJustifyDyna() const override;
    // Its width takes the share after a black token.
    LineMeasures lineMeasuresUnder(const LineKey& line) const override;
    double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const override;
    // White space shows nothing but the selection over it (no text, no
    // children): outside a selection its visit is passed by, which is most
    // of the tokens a repainted band of lines walks.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;

    Ref<AsciiToken> newInstance(std::u16string text, Ref<const TextStyle> style) const override;
    std::string_view shortName() const override { return "WhiteSpace"; }
    std::string_view tinyName() const override { return "WS"; }
    Ref<CoreComponent> newClone() const override { return makeRef<WhiteToken>(); }

private:
    double spaced(const Spaced& m) const;
    bool takesShare() const;
    double withJustifyShare(double w) const;
};

}  // namespace zarto::doc::core
