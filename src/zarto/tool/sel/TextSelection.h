#pragma once
// The text selection: the tip of a caret or a range in a story. Its two ends
// are cursor references; while they meet, its caret tip is the active text
// tip, else its range tip. Both tips hang under it. It carries the caret's
// blinker and the token the console's expression editor is bound to, and
// records the arrow keys as operations so undo walks through caret moves.
// The text model keeps its split records in it (its range view).
#include <memory>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/sys/util/LifeToken.h"
#include "zarto/tool/sel/Cursor.h"
#include "zarto/tool/sel/Selection.h"

namespace zarto::tool::sel {

class TextHandler;

class TextSelection : public Selection, public doc::core::TwoTokenRef {
public:
    TextSelection();
    // A caret on the token at the point (form coordinates), both ends placed
    // there by the token; not yet current.
    TextSelection(doc::core::VisibleToken& token, double x, double y);
    ~TextSelection() override;

    // Set while a key, a paste or a text mouse gesture is handled: a caret
    // repaint then paints nothing. Set while a caret repaint runs: caret-busy.
    bool busy() const { return busy_ > 0 || gesture_; }
    bool caretBusy() const { return caretBusy_; }
    // Holds the busy flag for its scope; nested holds keep it until the outermost ends.
    class BusyHold {
    public:
        explicit BusyHold(TextSelection& selection) : selection_(&selection) { ++selection_->busy_; }
        ~BusyHold() { --selection_->busy_; }
        BusyHold(const BusyHold&) = delete;
        BusyHold& operator=(const BusyHold&) = delete;

    private:
        TextSelection* selection_;
    };
    // The gesture's busy flag, from its press to its release.
    void gestureBusy(bool on);
    // A weak reference for tasks posted to the UI thread.
    sys::util::LifeWatch lifeWatch() const { return life_.watch(); }

    // On the UI thread, from the task the blinker posted: repaints the
    // selection's lines and paints the book panel at once, unless a key or a
    // gesture is being handled or an end no longer stands in a linked line
    // of a cell.
    void repaintAndPaintCaret();
    // Before a command starts. Caret repaints and commands both run on the
    // UI thread, so the flag can only be set when a command is started from
    // inside a caret repaint: the command goes on rather than sleep on the
    // thread that would have to clear it.
    void waitForCURSOR() const;

    // Editing rights: the window's mode, unless restricted then the typing
    // right of the first end's cell; caret moves by the cell's caret right alone.
    bool canEdit() const;
    bool canCursor() const;
    // Whether a typed character goes into the text: a line feed, or a
    // character of a Unicode block other than "Specials" that is no control.
    static bool isDisplayableCharacter(char16_t c);

    // Where the selections that are their tools' current tips stand, taken
    // before a step of the undo stack (an execution, an undo, a redo), which
    // may take the text they stand in out of the document. Afterwards an end
    // left on a token outside the document's text goes back to its place in
    // the text that is left (the same character of the same line of its
    // canvas, or the end of that text); a selection that has no such place
    // ends, and its tool's default tip is current again.
    //
    // The reverse step takes such moves back: a redo acts at the ends the
    // selection had when the operation first ran, not at the places an undo
    // moved them to.
    class Places {
    public:
        // A selection an earlier step moved off the text it took out: where
        // it stood (also by canvas, line and character) and where it was put.
        struct Moved {
            doc::core::Ref<TextSelection> selection;
            doc::core::TokenRef fromA, fromB, toA, toB;
            // Where the ends stood by line and character, for when their
            // tokens do not come back (the reverse step joins anew).
            doc::core::Ref<doc::core::TokenRefCache> placeA, placeB;
            doc::core::Ref<doc::core::Node> canvasA, canvasB;  // the canvases, held: the places name them
        };
        using Moves = std::vector<Moved>;

        // Takes over `reverse`, what the step this one reverses moved: of
        // it, the selections that still stand where they were put.
        explicit Places(Moves* reverse = nullptr);
        ~Places();
        Places(const Places&) = delete;
        Places& operator=(const Places&) = delete;
        // After the step, also after one that failed: first the selections of
        // the reversed step go back where they stood (onto their tokens when
        // these are in the text again, else to their places in the text the
        // reverse step gave back), then ends this step stranded are put back in the
        // text. Answers the moves of the latter, for the step that reverses
        // this one. After a failed step (`done` false) the reversed step's
        // moves stay undone and are answered with them.
        Moves putBack(bool done = true);

    private:
        Moves reverse_;  // only those that still stand where they were put
        struct End {
            doc::core::Ref<doc::core::TokenRefCache> place;
            doc::core::Ref<doc::core::TextCanvas> canvas;  // held: the place names it
        };
        struct Kept {
            doc::core::Ref<TextSelection> selection;
            End a, b;
            doc::core::TokenRef fromA, fromB;  // the ends themselves
        };
        std::vector<Kept> kept_;
    };

    // Where the two ends of a selection stand: the ends themselves, and by
    // canvas, line and character. A step of the undo stack takes them before
    // and after it runs on its selection: before the step is reversed or done
    // again, its ends go back there. Ends whose tokens are in the text again
    // go back onto them, even from places in the text that the steps in
    // between moved them to (another selection's undo that took their tokens
    // out and whose redo brought them back in); an end that something in
    // between took off the text for good (a reflow that cut or joined the run
    // it stood in) goes back to its place, in the same layout as then.
    class Spot {
    public:
        Spot();
        explicit Spot(TextSelection& selection);
        ~Spot();
        Spot(Spot&&) noexcept;
        Spot& operator=(Spot&&) noexcept;
        void putBack() const;

    private:
        doc::core::Ref<TextSelection> selection_;
        // The ends as they were (plain pairs: a reference is a component of its own).
        doc::core::Ref<doc::core::VisibleToken> tokenA_, tokenB_;
        int32_t offsetA_ = 0, offsetB_ = 0;
        doc::core::Ref<doc::core::TokenRefCache> a_, b_;
        doc::core::Ref<doc::core::TextCanvas> canvasA_, canvasB_;  // held: the places name them
    };

    // The caret's blinker (its thread ticks it; see Cursor).
    Cursor& cursor() { return cursor_; }
    const Cursor& cursor() const { return cursor_; }
    // Hides the caret at once and stops its blinking.
    void cursorOff();
    // With a caret: shows it at once and restarts the blinking; nothing for a range.
    void cursorOn();

    // The console's expression editor loaded with the token; both editors unloaded.
    void setExpEditor(doc::core::VisibleToken& token);
    void resetExpEditor();

    // The token the console's expression editor is bound to; none when unbound.
    doc::core::VisibleToken* boundToken() const { return boundToken_.get(); }
    void boundToken(doc::core::VisibleToken* token);
    // The caret's token while the selection is a caret, none for a range.
    doc::core::VisibleToken* singleToken() const;
    // After an edit or a caret move: the editor follows the caret's token
    // when that differs from the bound one. There is no console in the core;
    // the bound slot is what it reads.
    void postExec();

    // The run the last delete took out: what a cut puts on the clipboard.
    doc::core::TokenPacket* packet() const { return packet_.get(); }
    void packet(doc::core::Ref<doc::core::TokenPacket> packet);

    tip::ParagTip& caretTip() const { return *caretTip_; }
    tip::SpanTip& rangeTip() const { return *rangeTip_; }
    // The caret tip while the ends meet, else the range tip.
    tip::TextTip& activeTextTip() const;

    // Both ends on the earlier (later) end.
    void mergeFirst();
    void mergeLast();
    // Both ends from character positions to caret positions, as each end's token sees it.
    void charToCursor();
    // The first end at the left edge of the first token, the second at the right edge of the last.
    void enterLeftAndRight(doc::core::VisibleToken& first, doc::core::VisibleToken& last);
    // Both ends at the right edge of the token (a pad passes them on to the
    // token before it).
    void enterRightChar(doc::core::AbsToken& token);
    // Onto the earlier (later) end, moved one caret position left (right).
    void leftCursor();
    void rightCursor();
    // Both ends to the line above (below), by the caret's token.
    void upCursor();
    void downCursor();

    // Whether the arrow may move the caret: the earlier end left, the later
    // end right, the caret's line up or down.
    bool canLeftKey() const override;
    bool canRightKey() const override;
    bool canUpKey() const override;
    bool canDownKey() const override;
    // Each arrow key is one recorded operation; nothing outside a view.
    void leftKey(const KeyEvent& e) override;
    void rightKey(const KeyEvent& e) override;
    void upKey(const KeyEvent& e) override;
    void downKey(const KeyEvent& e) override;

    // Typing, deleting and pasting: each one recorded operation, made by the
    // caret or range tip. Typed over a range, the range goes first, in one
    // operation that undoes the typing and then brings the range back.
    bool canType() const override { return refA().token() != nullptr && canEdit(); }
    bool canDelete() const override;
    bool canBackspace() const override;
    bool canCut() const override;
    bool canCopy() const override;
    void keyPressed(char16_t typed, const KeyEvent& e) override;
    void enter(const KeyEvent& e) override;
    void deleteKey() override;
    void backspace(const KeyEvent& e) override;
    // The range goes into the selection's packet, which the clipboard then
    // takes as text and as plain text; one undo step, the clipboard kept
    // through its undo.
    void cutAction() override;
    // The range's run (buildPacket) to the clipboard; nothing recorded.
    void copyAction() override;
    // The run of tokens between the ends, kept as the selection's packet:
    // the selected part of the first token (the whole first token of the
    // text from its opening), every token between, the selected part of the
    // last; no empty piece.
    doc::core::Ref<doc::core::TokenPacket> buildPacket();
    // Text from the clipboard over the range, else what the tip base pastes;
    // only where the text may be edited.
    bool canPaste() const override;
    void pasteAction() override;
    // The clipboard's text in at the caret (over the range), one undo step;
    // nothing without text.
    void pasteTextOperation();
    // The packet's tokens go in at the caret (over the range); an empty
    // packet makes no operation.
    void pasteText(doc::core::Ref<doc::core::TokenPacket> packet);

    // Through the active text tip.
    using Tooltip::repaint;
    void repaint() override;
    // The chain's reflow after a style change: every marked canvas.
    void shift33(doc::core::TwoTokenRef* selection) override;

    // Renames the expression field of the first end, recorded; the same name
    // (or a first end on plain text) records nothing. The caret is switched
    // on again in every case.
    void nameEnterPressed(const std::string& name) override;

    // A selection stands in a cell, a paragraph and a page; it spans
    // characters while its ends are apart.
    bool atLeastOneCellSelected() const override { return true; }
    bool atLeastOnePageSelected() const override { return true; }
    bool atLeastOnePargSelected() const override { return true; }
    bool atLeastOnePartSelected() const override { return true; }
    bool atLeastOneSpanSelected() const override { return !isMerged(); }
    // The caret tip's agents while collapsed, else the range tip's.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;

    // The caret blinker's step (the window ticks the current tip).
    void tick() override;
    // Hands the range to the painting, and the caret's token while the caret shows.
    void prePaint(GraphicContext& gc, const doc::core::RectDouble& area) override;
    void postPaint(GraphicContext& gc) override;
    // Leaving keeps the ends' places so that they are found again after the
    // text changed meanwhile; coming back finds them and lets the tip show itself.
    void loseFocus() override;
    void takeFocus() override;

    // The gesture that made the selection goes on in its text handler.
    TextHandler* handler() const { return handler_.get(); }
    void handler(std::unique_ptr<TextHandler> handler);
    void mouseDragged(const MouseEvent& e, double x, double y) override;
    void mouseReleased(const MouseEvent& e, double x, double y) override;
    void mouseClickedDouble(const MouseEvent& e, double x, double y) override;
    void mouseClickedTriple(const MouseEvent& e, double x, double y) override;

    bool isSelText() const override { return true; }
    // Escape goes back to the book selection.
    Tooltip* parentPrimaryTip() const override;
    std::string_view shortName() const override { return "TextSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;

private:
    // Executes the operation on the package's stack; nothing without one.
    void record(doc::core::Ref<op::core::Operation> operation);
    // The edit, after the removal of the range when there is one.
    void replaceRange(doc::core::Ref<op::core::CompositeOperation> edit);
    void typeToken(doc::core::Ref<doc::core::VisibleToken> token);

    Cursor cursor_{*this};
    int32_t busy_ = 0;
    bool gesture_ = false;
    bool focusLeft_ = false;  // the ends' places were kept when focus was lost
    bool caretBusy_ = false;
    sys::util::LifeToken life_;
    std::unique_ptr<TextHandler> handler_;
    doc::core::Ref<doc::core::VisibleToken> boundToken_;
    doc::core::Ref<doc::core::TokenPacket> packet_;
    doc::core::Ref<tip::ParagTip> caretTip_;
    doc::core::Ref<tip::SpanTip> rangeTip_;
};

}  // namespace zarto::tool::sel
