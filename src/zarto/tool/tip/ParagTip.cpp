#include "zarto/tool/tip/ParagTip.h"

#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::tip {

using doc::core::makeRef;
using doc::core::Ref;

Ref<op::core::CompositeOperation> ParagTip::insertCharOperation(Ref<doc::core::VisibleToken> token) {
    sel::TextSelection* s = selection();
    if (!s || !token) return nullptr;
    return textEditComposite(*s, makeRef<op::core::InsertCharOperation>(*s, std::move(token)));
}

Ref<op::core::CompositeOperation> ParagTip::insertTextOperation(Ref<doc::core::TokenPacket> packet) {
    sel::TextSelection* s = selection();
    if (!s || !packet || packet->isEmpty()) return nullptr;
    return textEditComposite(*s, makeRef<op::core::InsertTextOperation>(*s, std::move(packet)));
}

}  // namespace zarto::tool::tip
