#pragma once
// Base of the caret and range tips of a text selection. They wrap each text
// edit into the five-step composite built here: repaint, the edit, the join
// of the token pieces the edit split, the reflow, repaint. A text tip hangs
// under its selection and reaches its tool through it.
#include <functional>
#include <memory>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class TextTip : public sys::actions::Tooltip {
public:
    // The selection the tip hangs under; none for a tip on its own.
    sel::TextSelection* selection() const;

    // The stretch of text an edit at this tip touches, worked out anew from
    // the selection's ends at every call: its joins, its reflow and its
    // repaint run there. None outside a selection.
    virtual doc::core::VisibleToken* safeFirstToken() const { return nullptr; }
    virtual doc::core::AbsToken* safeLastToken() const { return nullptr; }
    // The text line before the token's (in the canvas before when its line
    // opens its canvas, past empty canvases); when none comes before it,
    // the top line of the chain's first canvas.
    static doc::core::AbsLine* firstLineSafe(const doc::core::VisibleToken& token);

    using DocElement::merg;
    // Joins the token pieces over the safe stretch, from its last token back
    // towards its first, which is never asked: each token asks to join the
    // one before it; a joined token goes on leftward and the walk ends at
    // the stretch's first token, at the token that absorbed it, or at the
    // text's start.
    virtual void merg(sel::TextSelection& selection);
    void joinOver(sel::TextSelection& selection, doc::core::VisibleToken* first, doc::core::AbsToken* last);

    // Asks for the redraw of the lines from the one before the safe stretch
    // through the line of its last token, up to the first line hidden below
    // its cell.
    using Tooltip::repaint;
    void repaint() override;
    void repaintOver(doc::core::VisibleToken* first, doc::core::AbsToken* last);
    // Reflows the cells from the one of the line before the safe stretch
    // (from that line on) through the cell of its last token (each from its
    // top), then the following cells while text still moves between them.
    void shift33(doc::core::TwoTokenRef* selection) override;
    void reflowOver(doc::core::VisibleToken* first, doc::core::AbsToken* last, doc::core::TwoTokenRef* selection);

    // The composite of an edit (made with the selection as its tip) that
    // undoes in the order it runs; the selection is the tip of every step but
    // the two repaints, which are this tip's.
    doc::core::Ref<op::core::CompositeOperation> textEditComposite(sel::TextSelection& selection,
                                                                   doc::core::Ref<op::core::Operation> edit);

    // The book of the selection's earlier end (the tool's book without one).
    std::vector<doc::core::Ref<doc::core::CoreBook>> books() const override;

    // What switching the caret on means for this tip.
    virtual void cursorOn(sel::Cursor& cursor) {}
    // The caret's token; none for a range.
    virtual doc::core::VisibleToken* singleToken() const { return nullptr; }

    // A tip of the text selection: the selection tool stays the chosen one.
    bool isSelectionTool() const override { return true; }
    // The selection takes the mouse.
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    Tooltip* parentPrimaryTip() const override { return nullptr; }

protected:
    TextTip() = default;

    // The style agents both tips answer alike: the book (1) and an agent
    // over each of the lists (2 the cells, 3 the paragraphs, 5 the pages);
    // none for another level or for a tip outside a selection. Only the
    // level's own list is made.
    std::unique_ptr<sys::actions::AbsActionAgent> listAgent(
        int32_t level, const std::function<std::vector<doc::core::Part*>()>& parts,
        const std::function<std::vector<doc::core::ParagToken*>()>& parags) const;
    // The pages of the parts, each once, in their order.
    static std::vector<doc::core::Ref<doc::core::CorePage>> pagesOf(const std::vector<doc::core::Part*>& parts);

    // The third visible token before the token (the text's first one when
    // fewer come before it), or the first piece of the word it is a piece
    // of; and the opening token of the paragraph after the token's (the end
    // of the text: the last canvas's bottom pad).
    static doc::core::VisibleToken* threeTokensBefore(doc::core::VisibleToken* token);
    static doc::core::AbsToken* nextParagraphStart(doc::core::VisibleToken* token);
};

}  // namespace zarto::tool::tip
