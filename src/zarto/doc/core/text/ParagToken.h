#pragma once
// The token that begins a paragraph and carries its paragraph style: the
// first token of a chain's text, and a carriage return before every later
// paragraph. It has no characters and no width but counts as one character
// (caret offsets 0 before the break and 1 after it); alone in a line it
// gives that line the height of its font. A carriage return breaks a line
// into two paragraphs when it goes in and joins them again when it leaves;
// with the design toggle on, every paragraph token paints a small red marker.
#include <algorithm>
#include <optional>

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

class ParagToken : public VisibleToken {
public:
    bool isParag() const override { return true; }

    // The mark that what the paragraph's runs and lines keep is taken under:
    // the measure mark, or this token's own stamp when that is newer. The
    // stamp is drawn from the same counter when the token is made and when
    // its style changes, so such a change renews only its own paragraph's
    // measures, and a token made later at a dead one's address never passes
    // for it (its stamp is newer than anything kept under the old one).
    uint64_t keptMark() const { return std::max(measureMark(), stamp_); }
    void renewStamp() { stamp_ = nextMark(); }

    // Style: the own paragraph style; unset paragraph values come from the cell.
    const ParagStyle* paragStyle() const override;
    int32_t alignmentHorzInherited() const;
    double lineSpaceInherited() const;
    StyleValuesSet alignmentHorzSet() const override;
    StyleValuesSet lineSpaceSet() const override;
    StyleValuesSet wordSpaceSet() const override;
    const DocElement* parentStyle() const override;
    Ref<const TextStyle> nullStyle() const override;
    // Replaces the own style; only a paragraph style is accepted (TypeError).
    void textStyle33(Ref<const Style> style);
    // What a run of the paragraph inherits of its font and spacing where its
    // own style leaves them unset, and what its lines take of alignment and
    // line spacing: this token's values, resolved once for the measure mark,
    // the cell style and the book they were taken under (they inherit from
    // the same styles as the font does).
    struct RunCascade {
        uint64_t mark = 0;
        const CellStyle* cellStyle = nullptr;
        const CoreBook* book = nullptr;
        std::string fontName;
        double fontSize = 0.0, charSpace = 0.0, wordSpace = 0.0;
        int32_t alignmentHorz = 0;
        double lineSpace = 0.0;
        // The face of the runs that name no font or size of their own, made
        // at a line walk's first such run: the paragraph's other lines
        // measure in it as it stands (a face looked up by another manager
        // looks its faces up again).
        mutable std::optional<sys::central::AbsFontManager::RunFace> face;
    };
    const RunCascade& runCascade(const CellStyle* cellStyle, const CoreBook* book) const;

    // Measured (the empty text) only when alone in its line, else 0.0.
    double ascentMetricsInstant() const override;
    double heightMetricsInstant() const override;
    double heightMetricsInstant(const Cell& cell) const override;
    double wPSpaceDyna() const override { return 0.0; }
    double wPSpaceDyna(const Cell& cell) const override { return 0.0; }
    double wPSpacePJustifyDyna() const override { return 0.0; }
    double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const override { return 0.0; }
    int32_t length() const override { return 1; }
    std::u16string string() const override { return std::u16string(); }
    Ref<VisibleToken> subToken(int32_t from, int32_t to) override { return Ref<VisibleToken>(this); }

    // Cursor: the caret stands after the break (offset 1).
    void enterLeftChar(TokenRef& ref, int32_t n) override;
    void enterRightChar(TokenRef& ref, int32_t n) override;
    void enterLeftCursor(TokenRef& ref, int32_t n) override;
    void enterRightCursor(TokenRef& ref, int32_t n) override;
    void takeCursorAtFormat(TokenRef& ref, double x, double y) override;
    void takeCursorAtLineFormat(TokenRef& ref, double x) override;
    void leftCursor(TokenRef& ref) override;
    void rightCursor(TokenRef& ref) override;
    bool canRightKey(const TokenRef& ref) const override { return nextVisToken() != nullptr; }
    bool refOnLeftEdge(const TokenRef& ref) const override { return false; }
    bool refOnRightEdge(const TokenRef& ref) const override;
    // Both ends to the line above (below), at the token's cached left edge.
    void upCursor(TokenRef& refA, TokenRef& refB) override;
    void downCursor(TokenRef& refA, TokenRef& refB) override;

    // The selection behind it (a small block when it is alone in its line),
    // and the marker when the context shows paragraph markers.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& area) override;
    void fillSelectionRect(sys::central::AbsGraphicContext& gc, const RectDouble& area,
                           const RectDouble& rect) override;
    // Every tile of the paragraph after the token, up to the next paragraph token.
    void repaint() override;
    using VisibleToken::repaint;
    // The marker's colour, drawn opaque.
    static supp::ZrtColor markerColor() { return supp::ZrtColor(255, 0, 0, 64); }

    // Layout: it fits only at the start of its line and never moves up.
    bool hasRoom() const override;
    bool isMovable() const override { return false; }
    Ref<TokenGroup> group() override;

protected:
    ParagToken();
    // Alone in its line: pads on both sides.
    bool aloneInLine() const;

private:
    mutable RunCascade runCascade_;
    uint64_t stamp_ = nextMark();
};

// The first token of a chain's text; the caret cannot pass left of it.
class FirstToken : public ParagToken {
public:
    // With the all-unset paragraph style.
    FirstToken();
    bool isFirst() const override { return true; }
    bool canLeftKey(const TokenRef& ref) const override { return prevVisToken() != nullptr; }
    // Never pushed down to another line.
    Ref<TokenPair> pairPushDown() override { return nullptr; }
    // Never cut: the record's left token is this one, its right the tile after.
    Ref<AbsTokenSplitRecord> split(int32_t index, TwoTokenRef* selection) override;
    // Clears the back link of the tile after it and its own links, without
    // joining its neighbours: it leaves only with its whole line.
    void unlink() override;
    std::string_view shortName() const override { return "FirstToken"; }
    std::string_view tinyName() const override { return "FT"; }
    Ref<CoreComponent> newClone() const override { return makeRef<FirstToken>(); }
};

// The paragraph break before every later paragraph.
class CarriageReturn : public ParagToken {
public:
    CarriageReturn() = default;
    bool isCR() const override { return true; }
    bool canLeftKey(const TokenRef& ref) const override { return true; }
    // Before the break (offset 0) is the end of the previous visible token.
    void charToCursor(TokenRef& ref) override;
    // Never follows its neighbours into another line.
    void slideDownInScope(TwoTokenRef*) override {}
    void slideUp(VisibleLine&, TwoTokenRef*) override {}
    // Breaks `line` before `before`: the rest of the line goes, in order,
    // into a new paragraph line that this carriage return begins.
    void insertYourselfBefore(AbsToken& before, AbsLine& line) override;
    // Joins its line to the end of the previous line and leaves.
    void deleteSelf() override;
    std::string_view shortName() const override { return "CarriageReturn"; }
    std::string_view tinyName() const override { return "CR"; }
    Ref<CoreComponent> newClone() const override { return makeRef<CarriageReturn>(); }
};

}  // namespace zarto::doc::core
