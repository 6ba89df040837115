/*
 * Answers for a text selection whose two ends meet, taking the selection's refA as the caret. The
 * can-methods tell whether a key or an edit has somewhere to go, the insert methods build
 * composites and leave running them to the caller, and the safe tokens bound the text an edit may
 * disturb. Style controls are served from the caret outward: its paragraph, then the cell, then
 * the page.
 */
#include "zarto/tool/tip/ParagTip.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsGraphicContext.h"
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

namespace {

const doc::core::TokenRef* caretOf(const sel::TextSelection* s) { return s ? &s->refA() : nullptr; }

}  // namespace

// With the caret at offset 0 of the second token, the token before is the first one, so the answer
// is true only if the caret's own token is a paragraph token. At offset 3 of that second token it
// is true at once, and in the first token it is false at every offset.
bool ParagTip::canBackspace() const {
    const doc::core::TokenRef* c = caretOf(selection());
    doc::core::VisibleToken* t = c ? c->token() : nullptr;
    if (!t || t->isFirst()) return false;
    if (c->offset() != 0) return true;
    doc::core::VisibleToken* before = t->prevVisToken();
    if (before && !before->isFirst()) return true;
    return t->isParag();
}

bool ParagTip::canDelete() const {
    const doc::core::TokenRef* c = caretOf(selection());
    doc::core::VisibleToken* t = c ? c->token() : nullptr;
    if (!t) return false;
    // Offset 2 in a token of length 5 is enough, as text follows within the token; offset 5 needs
    // another visible token behind it.
    return c->offset() != t->length() || t->nextVisToken() != nullptr;
}

bool ParagTip::canLeftKey() const {
    const doc::core::TokenRef* c = caretOf(selection());
    return c && c->token() && c->canLeftKey();
}

bool ParagTip::canRightKey() const {
    const doc::core::TokenRef* c = caretOf(selection());
    return c && c->token() && c->canRightKey();
}

bool ParagTip::canUpKey() const {
    const doc::core::TokenRef* c = caretOf(selection());
    return c && c->token() && c->canUpKey();
}

bool ParagTip::canDownKey() const {
    const doc::core::TokenRef* c = caretOf(selection());
    return c && c->token() && c->canDownKey();
}

doc::core::VisibleToken* ParagTip::singleToken() const {
    const doc::core::TokenRef* c = caretOf(selection());
    return c ? c->token() : nullptr;
}

doc::core::VisibleToken* ParagTip::safeFirstToken() const {
    const sel::TextSelection* s = selection();
    return threeTokensBefore(s ? s->firstToken() : nullptr);
}

doc::core::AbsToken* ParagTip::safeLastToken() const {
    const sel::TextSelection* s = selection();
    return nextParagraphStart(s ? s->lastToken() : nullptr);
}

void ParagTip::repaint() { repaintCaret(); }

void ParagTip::repaintCaret() {
    doc::core::VisibleToken* t = singleToken();
    // A token without a line has no place on screen to repaint.
    if (doc::core::AbsLine* line = t ? t->line() : nullptr) line->repaint();
}

void ParagTip::prePaint(GraphicContext& gc, const doc::core::RectDouble&) { gc.caretToken(singleToken()); }

void ParagTip::cursorOn(sel::Cursor& cursor) { cursor.on(win()); }

void ParagTip::takeFocus() {
    sel::TextSelection* s = selection();
    if (!s) return;
    s->cursorOn();
    if (doc::core::VisibleToken* t = singleToken(); t && t->isExp()) s->setExpEditor(*t);
}

void ParagTip::loseFocus() {
    sel::TextSelection* s = selection();
    if (!s) return;
    s->cursorOff();
    if (doc::core::VisibleToken* t = singleToken(); t && t->isExp()) s->resetExpEditor();
}

// A caret lies in one paragraph, so the list holds one entry or none; parts takes its cell from
// here, and pages builds on parts.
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
    if (level == 4) return nullptr;
    // The agent gets functions instead of finished lists, so it can ask for the caret's cell and
    // paragraph when it needs them. Both functions capture this tip, which must therefore be alive
    // whenever they are called.
    return listAgent(
        level, [this] { return parts(); }, [this] { return parags(); });
}

}  // namespace zarto::tool::tip
