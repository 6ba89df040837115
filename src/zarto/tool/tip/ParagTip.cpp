#include "zarto/tool/tip/ParagTip.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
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

std::vector<doc::core::ParagToken*> ParagTip::parags() const {
    const sel::TextSelection* s = selection();
    doc::core::VisibleToken* t = s ? s->firstToken() : nullptr;
    if (doc::core::ParagToken* p = t ? t->paragHolder() : nullptr) return {p};
    return {};
}

std::vector<doc::core::Part*> ParagTip::parts() const {
    const std::vector<doc::core::ParagToken*> p = parags();
    if (doc::core::Cell* c = p.empty() ? nullptr : p.front()->cell()) return {c};
    return {};
}

std::vector<Ref<doc::core::CorePage>> ParagTip::pages() const { return pagesOf(parts()); }

std::unique_ptr<sys::actions::AbsActionAgent> ParagTip::styleAgent(int32_t level) const {
    return level == 4 ? nullptr : listAgent(level, parts(), parags());
}

}  // namespace zarto::tool::tip
