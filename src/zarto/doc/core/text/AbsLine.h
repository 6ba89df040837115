#pragma once
// Every line of a text canvas: its tokens in a linked list. Lines are tiles
// of the line chain, and setting a line's neighbour also joins the token
// chain across the border, so the tokens of a whole cell chain form one list.
#include <cstdint>

#include "zarto/Forward.h"
#include "zarto/doc/core/container/LinkedComposite.h"
#include "zarto/doc/core/text/AbsToken.h"

namespace zarto::doc::core {

class ParagToken;
class TextCanvas;
class TokenPacket;
class TokenRef;

// While one lives, every line measures its height once and answers the same
// again. Only for walks that change no token, style or line: the cache
// walks. A scope inside another shares the outer one's answers.
class LineCacheWalk {
public:
    LineCacheWalk() : outer_(active_) {
        if (!outer_) active_ = ++last_;
    }
    ~LineCacheWalk() { active_ = outer_; }
    LineCacheWalk(const LineCacheWalk&) = delete;
    LineCacheWalk& operator=(const LineCacheWalk&) = delete;
    // The walk in force, or 0 outside every walk.
    static uint64_t active() { return active_; }

private:
    // Document state is touched on the UI thread only.
    static inline uint64_t active_ = 0;
    static inline uint64_t last_ = 0;
    uint64_t outer_;
};

// A value measured at most once per walk: outside every walk (0) it is
// measured each time and nothing is kept.
class InWalkMemo {
public:
    template <class Measure>
    double get(Measure&& measure) const {
        const uint64_t walk = LineCacheWalk::active();
        if (walk == 0) return measure();
        if (walk_ != walk) {
            value_ = measure();
            walk_ = walk;
        }
        return value_;
    }

private:
    mutable uint64_t walk_ = 0;
    mutable double value_ = 0.0;
};

class AbsLine : public Tile {
public:
    // A line, its first boundary and its list of tokens share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    LinkedComposite& tokens() const { return static_cast<LinkedComposite&>(children()); }

    // The line link, then the border tokens: this line's last token's next
    // field is set to the next line's first token (and the first token's
    // previous field to the previous line's last token) directly, without
    // the tokens' own setters. A line without tokens only sets its own link.
    using Tile::next;
    using Tile::prev;
    void next(Ref<Tile> line) override;
    void prev(Tile* line) override;
    AbsLine* nextLine() const;
    AbsLine* prevLine() const;
    AbsLine* asTextLine() override { return this; }

    // Inserts a token into this line next to an existing one; the line becomes its parent.
    void addAfter(Tile& existing, Ref<AbsToken> token);
    void insertBefore(Tile& existing, Ref<AbsToken> token);
    // The same for a run of n tokens from first to last, already linked to
    // each other and naming this line as their parent but in no line's list,
    // in one step: the text of a line being read. parag tells whether one of
    // them is a paragraph token.
    void addRunAfter(Tile& existing, Ref<AbsToken> first, AbsToken& last, int32_t n, bool parag);

    // The ends of the line's token list (the pads of the kinds that have them).
    virtual AbsToken* firstToken() const;
    virtual AbsToken* lastToken() const;
    virtual AbsToken* leftToken() const { return firstToken(); }
    virtual AbsToken* rightToken() const { return lastToken(); }
    // The tile at x (line coordinates) by cached rectangles, or none.
    virtual Tile* findToken(double x) const { return nullptr; }
    virtual bool isEmpty() const { return false; }
    virtual bool isEmptyWithFirst() const { return false; }
    virtual bool isVisibleLine() const { return false; }
    // Puts both ends of a selection on this line at x.
    virtual void downKey(double x, TokenRef& refA, TokenRef& refB) {}
    virtual void upKey(double x, TokenRef& refA, TokenRef& refB) {}
    // Appends the line's text tokens to a packet; pad lines add nothing.
    virtual void addTokens(TokenPacket& packet) const {}
    // Takes a token in at the line's start.
    virtual void moveFromTop(Ref<AbsToken> token) {}
    // The paragraph token governing the line: the one that starts it, else
    // the nearest one that starts a line before it, across canvases. Kept
    // by each line until a paragraph token in its paragraph comes, goes or
    // changes (`paragraphChanged`) or a line on its way back to the
    // paragraph's start gets another line before it: the walk back then
    // stops at the first line above that still knows its holder. A line
    // moved whole keeps its place among the visible lines, so no holder
    // changes but the pad lines' (which keep none).
    virtual ParagToken* paragHolder() const;
    static void paragraphsMayHaveMoved() { ++paragMark_; }
    // The pair that reflow may pull up into this line: the one behind its
    // last token (in the next line, or the next canvas), or none.
    Ref<TokenPair> nextPairPullUp() const;
    // This line's step of a reflow walk: the line to go on with, or none.
    virtual AbsLine* shift55(TwoTokenRef* selection);

    // Marks for the next reflow the canvases whose walk may now come out
    // differently: this line's, and those of the two visible lines before it
    // (they pull from here, across a canvas border too).
    void layoutChanged() const;
    // A paragraph token came, went or changed: every canvas from this line to
    // the next paragraph start, whose lines it governs.
    void paragraphChanged() const;
    // While one lasts, lines move whole between canvases in their order:
    // every line keeps its tokens and the line after it, and a paragraph
    // token that moves with its line governs the same lines, so the lines
    // keep their layout marks (each line's check of where it was laid out
    // still sees its new width and its paragraph's new cell); only their
    // canvases are marked for the next reflow. Between two canvases alike
    // (as wide, the same inset, cell style and book) no line that stays
    // needs laying out again, only a new top: the canvases are marked so
    // (`TextCanvas::markWholeLinesMoved`).
    class WholeLineMove {
    public:
        explicit WholeLineMove(bool alike = false) noexcept : was_(movingWholeLines_), wasAlike_(movingAlike_) {
            movingWholeLines_ = true;
            movingAlike_ = alike;
        }
        ~WholeLineMove() {
            movingWholeLines_ = was_;
            movingAlike_ = wasAlike_;
        }
        WholeLineMove(const WholeLineMove&) = delete;
        WholeLineMove& operator=(const WholeLineMove&) = delete;

    private:
        bool was_;
        bool wasAlike_;
    };
    // Whether reflow laid the line out and nothing it was laid from changed
    // since, as far as the line knows (its tokens, those of the line after
    // it, its paragraph); reflow checks the width and styles itself.
    bool laidOut() const { return laidOut_; }
    void laidOut(bool on) const { laidOut_ = on; }
    // Moves with every change of the line's stretch of tokens: a token's
    // link or style written (Tile::countEdit), its pads made anew.
    uint64_t tokenEdits() const noexcept { return tokenEdits_; }

    // While one lasts, the lines of the canvas named ask for no repaint of
    // their own: its cell asked for its whole area, which holds every line
    // of a canvas that passes its overflow on.
    class HeldRepaints {
    public:
        explicit HeldRepaints(const TextCanvas& canvas) noexcept : was_(repaintsHeldFor_) {
            repaintsHeldFor_ = &canvas;
        }
        ~HeldRepaints() { repaintsHeldFor_ = was_; }
        HeldRepaints(const HeldRepaints&) = delete;
        HeldRepaints& operator=(const HeldRepaints&) = delete;

    private:
        const TextCanvas* was_;
    };
    using Tile::repaint;
    void repaint() override;

    // The nearest visible line after (before) this one along the chain, or none.
    AbsLine* nextVisLine() const;
    AbsLine* prevVisLine() const;
    // Hidden below its cell: the cached top at or below the cell's inner height.
    bool isObsecured() const;
    // True when this line is the other or comes before it (in its cell, then along the cell chain).
    bool proceeds(const AbsLine& other) const;
    TextCanvas* canvas() const;
    // The canvas's own cell, known without the walk up: a reflow asks it
    // of every line it passes and of their paragraph tokens.
    Cell* cell() const override;
    // Marks the line's canvas for the next reflow, as a whole-line move
    // between canvases alike or as any other change.
    void markCanvas(TextCanvas& c) const;

    // Every line spans the canvas' width.
    double xDyna() const override { return 0.0; }
    double x2Dyna() const override;
    // The eye-helper band, the tokens, then the caret when it stands in this line.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    Matrix rotationMatrix(sys::central::AbsGraphicContext& gc) const override;
    // The block values only; kinds copy their own tokens.
    void setCloneValues(const CoreComponent& source) override;

protected:
    AbsLine();
    // The paragraph token that starts this very line, or none.
    virtual ParagToken* paragHere() const { return nullptr; }
    void countTokenEdit() noexcept { ++tokenEdits_; }

private:
    friend class Tile;
    uint64_t tokenEdits_ = 0;
    // The paragraph holder as last found, while paragMark_ has not moved
    // since (0: never found).
    mutable ParagToken* paragMemo_ = nullptr;
    mutable uint64_t paragMemoMark_ = 0;
    // This line, and the lines after it that may know their holder through
    // it, forget it.
    void forgetHolders() const;
    // Moves when the holders of lines anywhere may change. Document state
    // is touched on the UI thread only.
    static inline uint64_t paragMark_ = 1;
    static inline bool movingWholeLines_ = false;
    static inline bool movingAlike_ = false;
    static inline const TextCanvas* repaintsHeldFor_ = nullptr;
    mutable bool laidOut_ = false;
};

// The two pad lines that begin and end every canvas.
class PadLine : public AbsLine {
public:
    // The line, its boundary, its list, its pad and the pad's boundary share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    bool isPad() const override { return true; }
    bool isVisibleLine() const override { return false; }
    // The holder of the nearest visible line before it, asked each time: a
    // whole line moved past the pad lines changes theirs, and no one else's.
    ParagToken* paragHolder() const override;
    // Passed on to the neighbouring line.
    void downKey(double x, TokenRef& refA, TokenRef& refB) override;
    void upKey(double x, TokenRef& refA, TokenRef& refB) override;

protected:
    // The line's edges, then its pad's (a top or a bottom pad), which spans
    // the line from 0 and is as tall: stored as a walk over a list holding
    // the pad alone would store them, without the walk (a reflow places two
    // pad lines in every canvas it passes).
    void placeWithPad(AbsToken* pad);
};

}  // namespace zarto::doc::core
