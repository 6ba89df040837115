#include "zarto/tool/tip/TextTip.h"

#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/JoinTokenOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::tip {

using doc::core::makeRef;
using doc::core::Ref;

Ref<op::core::CompositeOperation> TextTip::textEditComposite(sel::TextSelection& selection,
                                                             Ref<op::core::Operation> edit) {
    op::core::CompositeOperation::Children steps;
    steps.push_back(makeRef<op::core::RepaintOperation>(*this, selection));
    steps.push_back(std::move(edit));
    steps.push_back(makeRef<op::core::JoinTokenOperation>(selection, *this, selection));
    // The tip's own reflow runs from its first line on through the chain.
    steps.push_back(makeRef<op::core::ShiftOperation>(selection, *this));
    steps.push_back(makeRef<op::core::RepaintOperation>(*this, selection));
    return makeRef<op::core::CompositeOperation>(selection, std::move(steps), true);
}

}  // namespace zarto::tool::tip
