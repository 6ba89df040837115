#pragma once
// One line of laid-out text: its tokens between a left and a right pad of
// its own. Every value whose name ends in Dyna is computed from the tokens
// each time it is asked; only the tiles' cached rectangles keep a result.
// The line makes new lines, knows its height, widths, room, alignment and
// justification, takes a token in at either end, finds the token under an x
// and puts a caret on itself. Reflow between lines is built on these.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/PadToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/FunctionRef.h"
#include "zarto/sys/util/InlineVector.h"

namespace zarto::doc::core {

// What a trial line from a line's first word found, measured in another
// cell: the line that heads a canvas is tried again each time lines cross
// the border above it, and holds the same words until it is laid out anew.
struct KeptTrial {
    // What the answers were taken under: the line's and, when the trial read
    // into it, the next line's lay-out stamps (else 0), the measure mark,
    // and the trying cell's style, book and canvas width.
    uint64_t stamp = 0;
    uint64_t nextStamp = 0;
    uint64_t mark = 0;
    const CellStyle* cellStyle = nullptr;
    const CoreBook* book = nullptr;
    double width = 0.0;
    // The trial's answers, the room aside.
    size_t pairs = 0;
    double height = 0.0;
    bool hasFirst = false;
    double firstHeight = 0.0;
    bool firstBreaksWithin = false;
};

class VisibleLine : public AbsLine {
public:
    // A new line, its pads and their boundaries share one heap block (a first
    // line's first token and its boundary too).
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    VisibleLine();
    // A line holding one first token with the all-unset paragraph style.
    static Ref<VisibleLine> newFirstLine();
    // A new empty line (between its two pads).
    static Ref<VisibleLine> newLine();
    static Ref<VisibleLine> newParagLine() { return newLine(); }
    // A new container with a new left and right pad, in that order.
    void init();

    LeftPad* leftPad() const { return leftPad_.get(); }
    RightPad* rightPad() const { return rightPad_.get(); }
    AbsToken* firstToken() const override { return leftPad_.get(); }
    AbsToken* lastToken() const override { return rightPad_.get(); }

    bool isVisibleLine() const override { return true; }
    // Its visible tokens in order, leaving out the first paragraph's start token.
    void addTokens(TokenPacket& packet) const override;
    // Nothing between the pads.
    bool isEmpty() const override;
    // Nothing but the chain's first token (but a first token on each side of the pads).
    bool isEmptyWithFirst() const override;
    // Nothing but one paragraph token.
    bool isEmptyWithParag() const;

    // The tallest token plus the paragraph's line spacing.
    double maxTokenHeightDyna() const;
    // The same, measured once per LineCacheWalk (each time outside one).
    double heightInWalk() const;
    // The left pad's right edge, measured once per walk: a walk changes no
    // token, style or line, so the edge stays what it was.
    const InWalkMemo& leftEdgeInWalk() const { return leftEdgeInWalk_; }
    double maxChildrenAscentDyna() const;
    // The same as stored when the line was last cached, with its rectangle:
    // the baseline painting draws every token of the line at.
    double ascentCached() const { return ascent_; }
    // Top and bottom in the canvas, summed over the lines above as a loop.
    double yDyna() const override;
    double y2Dyna() const override;
    // The rectangle from the bottom the line above stored, then the ascent.
    void cacheSelf() override;
    double totalChildrenWidthDyna() const;
    // The same without the spaces that no word follows and without the
    // widths of paragraph tokens and separators.
    double totalChildrenWidthWithoutEndSpacesDyna() const;
    // The canvas width less the tokens and twice the cell's inset; the line
    // must stand in a canvas (TypeError otherwise).
    double availSpaceDyna() const;
    // Whether the tokens before t (or all, when t is elsewhere) plus t fit the
    // canvas width, overshooting by less than 1e-11.
    bool hasRoomDyna(const AbsToken& t) const;
    // The paragraph holder's alignment.
    int32_t alignmentHorz() const;
    // The spaces that stand between two black tokens.
    int32_t countJustifySpaces() const;
    // Under "justify-all" the width each such space takes on top of its own:
    // the cached width less the words' widths, shared out; else 0.0. While
    // the line caches itself the share is computed once and read back.
    double extraJustifySpaceDyna() const;

    // Takes a token in at the start; a line that begins a paragraph with a
    // carriage return gets a new line before it for the token instead.
    void moveFromTop(Ref<AbsToken> token) override;
    // Takes a token in at the end, where it merges with the one before it.
    void moveFromBottom(Ref<VisibleToken> token, TwoTokenRef* selection);
    // Both ends of a selection to the token under x (cut back to the line's
    // cached width), at the line's vertical middle.
    void downKey(double x, TokenRef& refA, TokenRef& refB) override;
    void upKey(double x, TokenRef& refA, TokenRef& refB) override;

    // The line's rectangle, then its tokens left to right, each from the
    // right edge of the one before: one pass over the line.
    void cachePropagate() override;

    // The first tile from the left pad on whose cached rectangle (with area)
    // x falls, edges widened by 1e-11; none at the chain's end.
    Tile* findToken(double x) const override;
    // The texts of the tokens between the pads, joined.
    std::u16string string() const;
    // The tokens between the pads, each left out whose style and kind
    // (paragraph token or not) are those of the token of its kind before it
    // in the line: the tokens that bring a style in. Kept while the line's
    // tokens stay as they are (tokenEdits).
    std::span<const VisibleToken* const> styleFirsts() const;
    // The line whose left pad the tile is, or none.
    static const VisibleLine* ofLeftPad(const Tile& tile);

    // The line's reflow step: pull pairs up while they fit, push the last
    // pair down while it overflows (splitting a lone word), refresh the
    // cache; answers the line after this one.
    AbsLine* shift55(TwoTokenRef* selection) override;
    // Whether reflow would pass the line by: laid out as it stands, in a
    // canvas as wide and under the same marks, paragraph, style and book.
    bool keepsItsLayout() const;
    // The same for the line after `before`, a line that keeps its layout:
    // laid out under what `before` was, in its canvas, it keeps its own.
    bool keepsItsLayoutAfter(const VisibleLine& before) const;
    // The step of a line that keeps its layout: it takes its top from the
    // bottom of the line above.
    void takeTop();
    // Given anew each time the line is laid out, from a counter: a line
    // that keeps its layout and shows the same stamp holds the same tokens.
    uint64_t laidStamp() const { return laidStamp_; }
    // Kept by the bottom line of the canvas above when this line heads its
    // canvas (BottomLine::tryPullingLineUpText); never copied.
    KeptTrial& keptTrial() const { return rare().keptTrial; }
    bool tryPullingUp33(TwoTokenRef* selection);
    bool tryPushingDown33(TwoTokenRef* selection);
    // The pair that ends the line, or none.
    Ref<TokenPair> lastPair() const;
    // Tokens merge as they move, so the pass over the line finds nothing more
    // to join; answers none.
    VisibleToken* merg(TwoTokenRef* selection) { return nullptr; }

    // Leaves the canvas; the token chain then skips the line.
    void deleteSelf() override;
    // The same, for a line moving whole between canvases alike out of a
    // canvas in its reflow walk, whose end clears that canvas' mark, on top
    // of `next`, the canvas after it (the caller sets the parent and marks
    // `next`): only the other canvases its leaving concerns are marked, and
    // none for its paragraph.
    void leaveCanvasInWalk(TextCanvas& next);
    // The same for the first line of the canvas after one in its reflow
    // walk, moving whole to that canvas's end below two of its lines: only
    // the canvas it leaves is marked.
    void leaveForCanvasAbove();
    // The lines from `first` to `last`, the last visible lines of a canvas in
    // its reflow walk, go whole on top of `next`, a canvas alike: one splice
    // of the line chain, each line keeping its layout, with the marks their
    // leaving one at a time would set.
    static void moveRunOnTop(VisibleLine& first, VisibleLine& last, TextCanvas& next);

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "VisibleLine"; }
    std::string_view tinyName() const override { return "VL"; }
    // A line without pads; the copy step gives it copies of the source's
    // pads and tokens.
    Ref<CoreComponent> newClone() const override { return makeRef<VisibleLine>(); }
    void setCloneValues(const CoreComponent& source) override;

protected:
    ParagToken* paragHere() const override;

private:
    // The tallest token's height (up to a pad) and the largest ascent, as
    // maxTokenHeightDyna and maxChildrenAscentDyna find them, in one walk
    // that checks each token's kept measures against the line's key. Given
    // a buffer, the walk leaves each visible token's width and whether it
    // takes the justification share there, in order.
    struct TokenMaxima {
        double height, ascent;
        // The visible tokens before the first pad.
        size_t beforePad;
    };
    struct WalkWidth {
        double width;
        bool takesShare;
    };
    using WalkWidths = sys::util::InlineVector<WalkWidth, 64>;
    TokenMaxima tokenMaxima(const VisibleToken::LineKey& key, WalkWidths* widths) const;
    // cacheSelf with the line's key looked up; answers the walk's maxima.
    TokenMaxima cacheSelfUnder(const VisibleToken::LineKey& key, WalkWidths* widths);
    // What the key's paragraph token resolves for its lines, or none.
    static const ParagToken::RunCascade* cascadeOf(const VisibleToken::LineKey& key);
    // The canvas width less the total and twice the cell's inset.
    double availSpaceWith(sys::util::FunctionRef<double()> total) const;
    // The spaces that take a share and the width it is shared out of, each
    // visible token's width with spacing from `width` (given the token and
    // its place among the line's visible tokens).
    struct JustifyCount {
        int32_t spaces;
        double width;
    };
    JustifyCount justifyCountWith(sys::util::FunctionRef<double(const VisibleToken&, size_t)> width) const;
    // The share under that alignment, from those widths.
    double justifyShareWith(int32_t align, sys::util::FunctionRef<double(const VisibleToken&, size_t)> width) const;
    double computeExtraJustifySpace() const;
    // The paragraph token that starts the line, looked up among its tokens.
    ParagToken* firstParag() const;
    // An empty list of its own for the line's tiles.
    void freshChildren();
    // Out of the canvas' list, without marks.
    void leave();

    Ref<LeftPad> leftPad_;
    Ref<RightPad> rightPad_;
    // The justification share, only while the line caches itself.
    std::optional<double> passShare_;
    InWalkMemo heightInWalk_;
    InWalkMemo leftEdgeInWalk_;
    double ascent_ = 0.0;
    // What the line was last laid out in: the canvas's width, the cell's
    // inset, the mark of the words' measures and what they inherit (the
    // paragraph token, its cell's style and book).
    struct LaidIn {
        double width = 0.0;
        double inset = 0.0;
        uint64_t mark = 0;
        const ParagToken* parag = nullptr;
        const CellStyle* style = nullptr;
        const CoreBook* book = nullptr;
        bool operator==(const LaidIn&) const = default;
    };
    LaidIn laidInNow() const;
    LaidIn laidIn_;
    uint64_t laidStamp_ = 0;
    static inline uint64_t lastLaidStamp_ = 0;
    // What few lines ask for, made on the first question: the trial kept
    // while a line heads a canvas after another, and the style firsts a
    // style panel gathers over a range. A book has lines by the ten thousand,
    // and the open makes and lays out every one.
    struct Rare {
        KeptTrial keptTrial;
        // styleFirsts as found at tokenEdits() + 1 (0: not found yet).
        uint64_t styleFirstsAt = 0;
        std::vector<const VisibleToken*> styleFirsts;
    };
    Rare& rare() const;
    mutable std::unique_ptr<Rare> rare_;
};

}  // namespace zarto::doc::core
