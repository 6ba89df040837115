#include "zarto/tool/tip/SpanTip.h"

#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::tip {

using doc::core::makeRef;
using doc::core::Ref;

Ref<op::core::CompositeOperation> SpanTip::backspaceCharOperation() {
    sel::TextSelection* s = selection();
    return s ? textEditComposite(*s, makeRef<op::core::BackspaceCharOperation>(*s)) : nullptr;
}

Ref<op::core::CompositeOperation> SpanTip::deleteCharOperation() {
    sel::TextSelection* s = selection();
    return s ? textEditComposite(*s, makeRef<op::core::DeleteCharOperation>(*s)) : nullptr;
}

Ref<op::core::CompositeOperation> SpanTip::deleteTextOperation() {
    sel::TextSelection* s = selection();
    return s ? textEditComposite(*s, makeRef<op::core::DeleteTextOperation>(*s)) : nullptr;
}

}  // namespace zarto::tool::tip
