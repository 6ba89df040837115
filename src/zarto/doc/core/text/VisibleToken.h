#pragma once
// The base of every token that takes room in a line (words, white space,
// paragraph tokens, fields, separators). It carries its own text style and
// resolves what that leaves unset outward (paragraph token, cell, book);
// measures its text through the package's font manager every time it is
// asked (the Instant values); computes its position from the tiles before it
// (the Dyna values) and caches the result as its rectangle, which is all
// that painting and hit tests read; and paints the selection behind itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/style/TextStyle.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/KeptGlyphs.h"

namespace zarto::doc::core {

class VisibleToken : public AbsToken {
public:
    // What a token that reaches no package answers instead of measuring.
    static constexpr double kNoPackageWidth = -77.0;
    static constexpr double kNoPackageHeight = -55.0;
    static constexpr double kNoPackageAscent = -88.0;
    static constexpr double kNoPackageDirectWidth = -1.0;
    // The highlight behind selected text; drawn opaque.
    static supp::ZrtColor selectionColor() { return supp::ZrtColor(192, 240, 240, 255); }

    bool isVisibleToken() const override { return true; }

    // Style.
    const Ref<const TextStyle>& textStyle() const { return style_; }
    // A new style changes the layout of the token's line (of its paragraph,
    // for a paragraph token).
    void textStyle(Ref<const TextStyle> style);
    // The paragraph token governing the token (its line's), and its style.
    ParagToken* paragHolder() const;
    virtual const ParagStyle* paragStyle() const;
    // What is asked last when neither the token nor its paragraph token sets
    // a value: the paragraph token for a run, the cell for a paragraph token.
    virtual const DocElement* parentStyle() const = 0;
    // The all-unset style of the kind.
    virtual Ref<const TextStyle> nullStyle() const = 0;

    double charSpaceInherited() const override;
    std::optional<supp::ZrtColor> fontColorInherited() const override;
    std::string fontNameInherited() const override;
    std::string fontNameInherited(const Cell& cell) const override;
    double fontSizeInherited() const override;
    double fontSizeInherited(const Cell& cell) const override;
    double wordSpaceInherited() const override;
    StyleValuesSet charSpaceSet() const override;
    StyleValuesSet fontColorSet() const override;
    StyleValuesSet fontNameSet() const override;
    StyleValuesSet fontSizeSet() const override;
    StyleValuesSet wordSpaceSet() const override;

    // Text. An absent text ("none") is the empty text here and everywhere
    // texts are joined, measured or drawn.
    virtual std::u16string string() const = 0;
    virtual std::u16string stringUnformated() const { return string(); }
    // Appends stringUnformated(): the writer joins millions of them.
    virtual void appendUnformated(std::u16string& out) const { out += stringUnformated(); }
    // Characters, in UTF-16 units (a paragraph token and a field count one).
    virtual int32_t length() const = 0;
    virtual Ref<VisibleToken> subToken(int32_t from, int32_t to) = 0;

    // Instant metrics: asked of the font manager at the font size itself; the
    // fixed negative values without a package. A token whose text never
    // changes (keepsMeasures) keeps them while its paragraph holder stays the
    // same and stands in a cell of the same style and book (what the holder
    // inherits), and no style, part's place, page's book or face changed.
    virtual double ascentMetricsInstant() const;
    virtual double heightMetricsInstant() const;
    virtual double heightMetricsInstant(const Cell& cell) const;
    double widthMetricsInstant() const;
    // The inherited character and word spacing, read with the kept measures.
    double charSpaceMeasured() const;
    double wordSpaceMeasured() const;
    // The width with both spacings, from one look at what is kept.
    struct Spaced {
        double width, charSpace, wordSpace;
    };
    Spaced widthAndSpacing() const;

    // What a token's kept measures were taken under: the mark, its paragraph
    // holder, and that holder's cell style and book. Every token of a line
    // has the line's, so a walk over a line looks it up once.
    struct MeasureKey {
        uint64_t mark = 0;
        const ParagToken* parag = nullptr;
        const CellStyle* cellStyle = nullptr;
        const CoreBook* book = nullptr;
        bool operator==(const MeasureKey&) const = default;
    };
    static MeasureKey measureKeyUnder(const ParagToken* holder);
    // The faces a walk over one line measured its runs in: the font its
    // paragraph token resolves for them (the one that token keeps, or the
    // line's own without one), and that of the last run with a style of its
    // own naming a font or a size (style objects are shared and never
    // change, so the same style is the same font).
    struct WalkFaces {
        sys::central::AbsFontManager::RunFace* parag = nullptr;
        std::optional<sys::central::AbsFontManager::RunFace> unheld;
        // The last style found to name neither: a line's runs switch
        // between their paragraph's font and one other, each found once.
        const TextStyle* paragStyle = nullptr;
        const TextStyle* ownStyle = nullptr;
        std::optional<sys::central::AbsFontManager::RunFace> own;
        // Which of the two the last token's style took: a line's runs
        // come in stretches of one style.
        const TextStyle* lastStyle = nullptr;
        enum class Took : uint8_t { none, parag, own } last = Took::none;
    };
    // The key and the package's font manager, looked up once for a line,
    // and the faces its walk found so far.
    // The character and word spacing the paragraph token keeps for its runs
    // are the line's too, taken with the key.
    struct LineKey {
        MeasureKey key;
        sys::central::AbsFontManager* fonts = nullptr;
        double charSpace = TextStyle::CHAR_SPACE_UNSET, wordSpace = TextStyle::WORD_SPACE_UNSET;
        mutable WalkFaces faces;
    };
    static LineKey lineKeyOf(const AbsLine& line);
    // What a visible line's walk takes of a token of the line whose key is given, in
    // one look at what the token keeps: heightMetricsInstant,
    // ascentMetricsInstant, and its width with spacing; wPSpacePJustifyDyna
    // is that width plus the line's justification share where takesShare,
    // else the width itself.
    struct LineMeasures {
        double height, ascent, width;
        bool takesShare;
    };
    virtual LineMeasures lineMeasuresUnder(const LineKey& line) const;
    // The drawing of its text a graphic context made and left with it, kept
    // with the measures; none once they were taken again or for a token
    // that keeps no measures (which keeps none either).
    sys::central::KeptGlyphs* keptGlyphs() const;
    void keepGlyphs(std::unique_ptr<sys::central::KeptGlyphs> glyphs) const;
    // The width at the display font size of a transform; -1.0 without a package.
    double wDirect(const Transform& tran) const;
    double wDirect(const Transform& tran, const Cell& cell) const;

    virtual bool keepsMeasures() const { return false; }
    // After a cell's or a book's style, a part's place, a page's book or the
    // known faces changed: every kept measure is taken again. A token's own
    // style renews only what is kept from it (see textStyle).
    static void measuresMayHaveChanged() { measureMark_ = nextMark(); }
    static uint64_t measureMark() { return measureMark_; }

    // Dyna geometry, computed from the chain on every call.
    double xDyna() const override;
    // The left pad's start offset plus the widths of the tokens from there to
    // this one, summed in a loop (a long line must not deepen the stack);
    // every visible token keeps this definition.
    double x2Dyna() const override;
    // The cached right edge of the tile before.
    double xShift() const;
    // The width with spacing; the same measured as if in another cell; with
    // the justification share added.
    virtual double wPSpaceDyna() const = 0;
    virtual double wPSpaceDyna(const Cell& cell) const = 0;
    virtual double wPSpacePJustifyDyna() const = 0;
    // x from the cached right edge of the tile before, x2 = x plus the
    // laid-out width (x2Dyna, as tokens are cached left to right), the line's
    // full height. Constant time, so caching a line is linear in its tokens.
    void cacheSelf() override;
    void setMetrics() override {}
    void setMetricsPropagate() override {}

    // Painting: the selection behind the token, then its text.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& area) override;
    virtual void paintText(sys::central::AbsGraphicContext& gc, const RectDouble& area) {}
    void paintSelection(sys::central::AbsGraphicContext& gc, const RectDouble& area);
    // Whether the paint shows a selected range (not only a caret): only then
    // is anything drawn behind a token.
    static bool rangePainted(const sys::central::AbsGraphicContext& gc);
    virtual void fillSelectionRect(sys::central::AbsGraphicContext& gc, const RectDouble& area, const RectDouble& rect);
    // The x distance of a caret offset from the token's left edge.
    virtual double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const = 0;
    // In line coordinates: from the left edge to the offset, between two
    // offsets, from the offset to the right edge.
    RectDouble firstRectDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const;
    RectDouble midRectDispToForm(int32_t offsetA, int32_t offsetB, sys::central::AbsGraphicContext& gc) const;
    RectDouble lastRectDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const;

    // Cursor.
    virtual void enterLeftChar(TokenRef& ref, int32_t n) = 0;
    virtual void leftCursor(TokenRef& ref) = 0;
    virtual void rightCursor(TokenRef& ref) = 0;
    virtual bool canLeftKey(const TokenRef& ref) const = 0;
    virtual bool canRightKey(const TokenRef& ref) const = 0;
    virtual bool refOnLeftEdge(const TokenRef& ref) const = 0;
    virtual bool refOnRightEdge(const TokenRef& ref) const = 0;
    // One character left (right), into the neighbouring visible token at the ends.
    virtual void leftChar(TokenRef& ref);
    virtual void rightChar(TokenRef& ref);
    virtual void charToCursor(TokenRef& ref) {}
    // Both ends of a selection to the line above (below), at the caret's x.
    virtual void upCursor(TokenRef& refA, TokenRef& refB) = 0;
    virtual void downCursor(TokenRef& refA, TokenRef& refB) = 0;
    bool canUpKey() const;
    bool canDownKey() const;

    // Layout protocol defaults.
    virtual bool canMergWith(const VisibleToken& other) const;
    virtual bool canGroupWith(const Tile& other) const { return false; }
    virtual bool hasRoom() const = 0;
    virtual bool isBreakable() const { return false; }
    virtual bool isExp() const { return false; }
    virtual bool isMovable() const { return true; }
    virtual double minBreakableWidth(const Cell& cell) const { return wPSpaceDyna(cell); }
    virtual bool sameSpanAs(const VisibleToken& other) const { return false; }
    // Whether the token is a run of characters (text, white space or a field).
    virtual bool isAsciiToken() const { return false; }
    // The first token of the group this token belongs to.
    VisibleToken* firstInGroup();

    // Reflow. The pair to pull up behind a line: the pull-up group and the
    // white space after it; the pair to push down: this token's group and
    // the white space after it.
    virtual Ref<TokenPair> pairPullUp();
    virtual Ref<TokenPair> pairPushDown();
    // Editing. A cut at a character index: tokens that cannot be cut change
    // nothing and answer a false record (left the tile before at index 0,
    // else right the tile after). The selection, when given, keeps its ends
    // on the right characters and records real cuts.
    virtual Ref<AbsTokenSplitRecord> split(int32_t index, TwoTokenRef* selection);
    // A cut at the longest prefix that still fits the line; none here.
    virtual Ref<AbsTokenSplitRecord> breakup(TwoTokenRef* selection);
    // Joins this token with the visible token before it when the two can
    // merge; the joined token, or none.
    using DocElement::merg;
    virtual Ref<VisibleToken> merg(TwoTokenRef* selection) { return nullptr; }
    // To the start of the next line, then the token now after it merges with it.
    virtual void slideDownInScope(TwoTokenRef* selection);
    // To the end of `line` (merging with the token before it there).
    virtual void slideUp(VisibleLine& line, TwoTokenRef* selection);

    // Leaves its line; a line left empty goes too.
    void deleteSelf() override;

    void printPre(sys::util::TabbedStream& s) const override {}
    // The same style object as the source.
    void setCloneValues(const CoreComponent& source) override;
    // Shares the document's style objects again after a clipboard transfer.
    void postSerialize() override;

protected:
    // A run's kept height, ascent and width with both spacings under a
    // line's key (runs always keep their measures), given the run's text.
    struct RunMeasures {
        double height, ascent;
        Spaced spaced;
    };
    RunMeasures runMeasuresUnder(const LineKey& line, std::u16string_view text) const;
    // The font a token of that key is measured in: its own style's name and
    // size where set, else what its paragraph token resolves for its runs.
    struct FontUnder {
        const std::string& name;
        double size;
    };
    FontUnder fontUnder(const MeasureKey& key) const;
    // That font under a line's key, from the faces its walk keeps. A line's
    // runs come in stretches of one style: a run in the last run's style
    // takes its face without a call.
    sys::central::AbsFontManager::RunFace& walkFace(const LineKey& line) const {
        using Took = WalkFaces::Took;
        WalkFaces& faces = line.faces;
        if (faces.last != Took::none && faces.lastStyle == style_.get())
            return faces.last == Took::parag ? *faces.parag : *faces.own;
        return walkFaceOfNewStyle(line);
    }
    sys::central::AbsFontManager::RunFace& walkFaceOfNewStyle(const LineKey& line) const;
    // The face of the line's runs that take their paragraph's font.
    static sys::central::AbsFontManager::RunFace& paragFaceOf(const LineKey& line);
    // Ascent and height are measured at the size in single precision.
    static double single(double v) { return static_cast<double>(static_cast<float>(v)); }
    // A mark newer than every one given out before (the measure mark and the
    // paragraph tokens' stamps share the counter).
    static uint64_t nextMark() { return ++lastMark_; }
    VisibleToken() = default;
    explicit VisibleToken(Ref<const TextStyle> style) : style_(std::move(style)) {}

private:
    // The measures kept for the mark, holder, and holder's cell style and
    // book they were taken with, all of them once measuresKnown_.
    struct KeptMeasures {
        MeasureKey key;
        double width = 0.0, height = 0.0, ascent = 0.0;
        std::unique_ptr<sys::central::KeptGlyphs> glyphs = nullptr;
    };
    KeptMeasures& keptMeasures() const { return keptUnder(measureKeyUnder(paragHolder())); }
    KeptMeasures& keptUnder(const MeasureKey& key) const;
    KeptMeasures& measuredKept() const { return measuredUnder(measureKeyUnder(paragHolder())); }
    // What is kept under the key, measured first when it is not, by the
    // font manager given (none: the package's, looked up).
    KeptMeasures& measuredUnder(const MeasureKey& key, sys::central::AbsFontManager* fonts = nullptr) const;
    // The same under a line's key, in the faces its walk keeps, for a run
    // of that text.
    KeptMeasures& measuredInWalk(const LineKey& line, std::u16string_view text) const;
    // The text measured: a run's read where it stands, another's shown into
    // the copy.
    std::u16string_view measuredText(std::u16string& copy) const;
    Spaced keptSpacing(const KeptMeasures& k) const;
    double measureAscent() const;
    double measureHeight() const;
    double measureWidth() const;

    // Document state is touched on the UI thread only.
    static inline uint64_t lastMark_ = 1;
    static inline uint64_t measureMark_ = 1;
    // First, so that it takes the room left after the tile's last field: a
    // document holds a token per word and per space.
    mutable bool measuresKnown_ = false;
    mutable KeptMeasures kept_;
    Ref<const TextStyle> style_;
    [[no_unique_address]] ChainKindMark<ChainKind::visible> chainKindMark_{this};
};

}  // namespace zarto::doc::core
