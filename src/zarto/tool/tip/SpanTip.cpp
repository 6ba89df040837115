/*
 * Answers questions about the selected range and builds its edits, all from the text selection
 * that is this tip's parent. The edit builders only return a composite; nothing is executed here.
 * The first and last safe tokens bound the stretch that the base's joining, reflow and repainting
 * work on, and those ask for them anew on each call, so the bounds follow what an edit did to the
 * selection.
 */
#include "zarto/tool/tip/SpanTip.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/PadToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/tool/sel/StyleSpanActionAgent.h"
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

// Null without a selection or first token, which the base's walks take as nothing to do.
doc::core::VisibleToken* SpanTip::safeFirstToken() const {
    const sel::TextSelection* s = selection();
    return threeTokensBefore(s ? s->firstToken() : nullptr);
}

doc::core::AbsToken* SpanTip::safeLastToken() const {
    const sel::TextSelection* s = selection();
    return nextParagraphStart(s ? s->lastToken() : nullptr);
}

// A missing selection or end counts as merged, which turns copy, cut and delete off. With
// neighbouring tokens "ab" and "cd", a range from after b to before c is merged too, though its
// ends lie in different tokens.
bool SpanTip::isMerged() const {
    const sel::TextSelection* s = selection();
    if (!s) return true;
    const doc::core::TokenRef& a = s->firstRef();
    const doc::core::TokenRef& b = s->lastRef();
    doc::core::VisibleToken* first = a.token();
    doc::core::VisibleToken* last = b.token();
    if (!first || !last) return true;
    if (first == last && a.offset() == b.offset()) return true;
    return first != last && first->nextVisToken() == last && first->refOnRightEdge(a) && last->refOnLeftEdge(b);
}

std::vector<doc::core::ParagToken*> SpanTip::parags() const {
    const sel::TextSelection* s = selection();
    doc::core::VisibleToken* first = s ? s->firstToken() : nullptr;
    doc::core::VisibleToken* last = s ? s->lastToken() : nullptr;
    doc::core::ParagToken* from = first ? first->paragHolder() : nullptr;
    doc::core::ParagToken* through = last ? last->paragHolder() : nullptr;
    std::vector<doc::core::ParagToken*> list;
    if (!from || !through) return list;
    // The paragraph after the last one, excluded from the list: a range from the second to the
    // third of four stops at the fourth. At the end of the text it is null, and the walk ends with
    // the chain.
    const doc::core::ParagToken* stop = through->nextParagHolder();
    for (doc::core::ParagToken* p = from; p && p != stop; p = p->nextParagHolder()) list.push_back(p);
    return list;
}

std::vector<doc::core::Part*> SpanTip::parts() const {
    // The chain's cells from the first end's to the last end's: the range
    // holds a token of each, and walking cells spares a walk of the text.
    const sel::TextSelection* s = selection();
    doc::core::VisibleToken* first = s ? s->firstToken() : nullptr;
    doc::core::VisibleToken* last = s ? s->lastToken() : nullptr;
    doc::core::Cell* from = first ? first->cell() : nullptr;
    doc::core::Cell* to = last ? last->cell() : nullptr;
    std::vector<doc::core::Part*> list;
    for (doc::core::Cell* c = from; c; c = c->nextCell()) {
        list.push_back(c);
        // The second test ends the walk when the chain leads back to its first cell, so that no
        // cell is listed twice.
        if (c == to || c->nextCell() == from) break;
    }
    return list;
}

std::vector<Ref<doc::core::CorePage>> SpanTip::pages() const { return pagesOf(parts()); }

// Level 4 needs only the selection itself. For the others the lists are passed as functions, so
// that the cells or paragraphs are walked only when the level uses them.
std::unique_ptr<sys::actions::AbsActionAgent> SpanTip::styleAgent(int32_t level) const {
    sel::TextSelection* s = selection();
    if (level == 4) return s ? std::make_unique<sel::StyleSpanActionAgent>(*s) : nullptr;
    return listAgent(
        level, [this] { return parts(); }, [this] { return parags(); });
}

}  // namespace zarto::tool::tip
