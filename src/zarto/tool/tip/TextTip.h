#pragma once
// Base of the caret and range tips of a text selection. They wrap each text
// edit into the five-step composite built here: repaint, the edit, the join
// of the token pieces the edit split, the reflow, repaint.
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::op::core {
class CompositeOperation;
class Operation;
}  // namespace zarto::op::core
namespace zarto::tool::sel {
class TextSelection;
}

namespace zarto::tool::tip {

class TextTip : public sys::actions::Tooltip {
public:
    using DocElement::merg;
    // Joins the token pieces that an edit split, moving the selection's ends
    // with the joined tokens. Nothing here: a tip without tokens joins none.
    virtual void merg(sel::TextSelection& selection) {}

    // The composite of an edit (made with the selection as its tip) that
    // undoes in the order it runs; the selection is the tip of every step but
    // the two repaints, which are this tip's.
    doc::core::Ref<op::core::CompositeOperation> textEditComposite(sel::TextSelection& selection,
                                                                   doc::core::Ref<op::core::Operation> edit);

protected:
    TextTip() = default;
};

}  // namespace zarto::tool::tip
