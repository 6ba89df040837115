#pragma once
// Base of the caret and range tips of a text selection. They wrap each text
// edit into the five-step composite built here: repaint, the edit, the join
// of the token pieces the edit split, the reflow, repaint. A text tip hangs
// under its selection and reaches its tool through it.
#include <memory>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class TextTip : public sys::actions::Tooltip {
public:
    // The selection the tip hangs under; none for a tip on its own.
    sel::TextSelection* selection() const;

    using DocElement::merg;
    // Joins the token pieces that an edit split, moving the selection's ends
    // with the joined tokens: each token from the one after the later end
    // back to the one before the earlier end joins the token before it where
    // the two allow it. Only there can an edit have left pieces, so the rest
    // of a long story is not walked on every keystroke.
    virtual void merg(sel::TextSelection& selection);

    // Marks the cells from the selection's earlier end on for repainting.
    using Tooltip::repaint;
    void repaint() override;
    // Reflows the chain from the cell of the selection's earlier end on.
    void shift33(doc::core::TwoTokenRef* selection) override;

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
    // none for another level or for a tip outside a selection.
    std::unique_ptr<sys::actions::AbsActionAgent> listAgent(int32_t level, const std::vector<doc::core::Part*>& parts,
                                                            const std::vector<doc::core::ParagToken*>& parags) const;
    // The pages of the parts, each once, in their order.
    static std::vector<doc::core::Ref<doc::core::CorePage>> pagesOf(const std::vector<doc::core::Part*>& parts);

private:
    // The cell of the selection's earlier end, or none.
    doc::core::Cell* firstCell() const;
};

}  // namespace zarto::tool::tip
