#include "zarto/op/core/TextEditOperation.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/EditBracket.h"
#include "zarto/doc/core/text/SeparatorToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::op::core {

using doc::core::AbsToken;
using doc::core::makeRef;
using doc::core::Ref;
using doc::core::TokenPacket;
using doc::core::TokenRef;
using doc::core::VisibleToken;

namespace {

// The earlier (later) end of the selection, as the reference that moves.
TokenRef& earlierEnd(tool::sel::TextSelection& s) { return &s.firstRef() == &s.refA() ? s.refA() : s.refB(); }
TokenRef& laterEnd(tool::sel::TextSelection& s) { return &s.firstRef() == &s.refA() ? s.refB() : s.refA(); }

// The cell that holds the selection.
doc::core::Cell* cellOf(const tool::sel::TextSelection& s) {
    VisibleToken* t = s.refA().token();
    return t ? t->cell() : nullptr;
}

// The first cell of the chain that holds the selection.
doc::core::Cell* topCell(const tool::sel::TextSelection& s) {
    doc::core::Cell* c = cellOf(s);
    return c ? c->topCell() : nullptr;
}

// The tiles beside a cut are tokens (a pad where the cut is at a line's edge).
AbsToken& token(doc::core::Tile* tile) {
    auto* t = dynamic_cast<AbsToken*>(tile);
    if (!t) throw sys::util::InvalidArgument("a cut borders on a tile that is no token");
    return *t;
}

}  // namespace

TextEditOperation::TextEditOperation(tool::sel::TextSelection& tip)
    : TextOperation(tip), packet_(makeRef<TokenPacket>()) {}

TextEditOperation::~TextEditOperation() = default;

void TextEditOperation::packet(Ref<TokenPacket> packet) { packet_ = std::move(packet); }

void TextEditOperation::insert() {
    if (packet_->isEmpty()) return;
    tool::sel::TextSelection& s = textSelection();
    doc::core::Cell* cell = cellOf(s);
    doc::core::EditBracket bracket(s);
    s.enterLeftAndRight(*packet_->first(), *packet_->last());
    bracket.insert(*packet_);
    bracket.close();
    // The formulas that name the chain's first cell see its new text. Typing
    // leaves the chain as it is, and a long chain's walk to its first cell
    // is only worth it when some formula names a value.
    const doc::core::CorePackage* package = cell ? cell->pack() : nullptr;
    if (package && package->registry().hasDependants()) cell->topCell()->propagateUp();
    packet_->tokens({});
}

void TextEditOperation::deleteTokens() {
    tool::sel::TextSelection& s = textSelection();
    doc::core::Cell* top = topCell(s);
    doc::core::EditBracket bracket(s);
    s.enterRightChar(token(bracket.first().left()));
    // Asked from the first separator every time: a carriage return that
    // leaves joins its line to the one before, so the tiles after it move.
    const doc::core::SeparatorToken& begin = *bracket.first().separator();
    const doc::core::SeparatorToken* end = bracket.second().separator();
    doc::core::CorePackage* package = top ? top->pack() : nullptr;
    std::vector<Ref<VisibleToken>> taken;
    for (VisibleToken* t = begin.nextVisToken(); t && t != end; t = begin.nextVisToken()) {
        Ref<VisibleToken> keep(t);
        if (package) t->removeYourExp(*package);
        t->deleteSelf();
        taken.push_back(std::move(keep));
    }
    packet_->tokens(std::move(taken));
    s.packet(packet_);
    bracket.close();
    if (top) top->propagateUp();
}

void TextEditOperation::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    tip().print(s);
    packet_->print(s);
    --s.level;
}

InsertCharOperation::InsertCharOperation(tool::sel::TextSelection& tip, Ref<VisibleToken> token)
    : TextEditOperation(tip) {
    packet().add(std::move(token));
}

void InsertCharOperation::midExec() {
    insert();
    textSelection().mergeLast();
    textSelection().charToCursor();
}

void InsertCharOperation::midUndo() {
    earlierEnd(textSelection()).leftChar();
    deleteTokens();
}

InsertTextOperation::InsertTextOperation(tool::sel::TextSelection& tip, Ref<TokenPacket> packet)
    : TextEditOperation(tip) {
    this->packet(std::move(packet));
}

void DeleteTextOperation::midExec() {
    if (tool::tip::Tool* t = textSelection().tool()) t->replaceWith(textSelection());
    deleteTokens();
}

void DeleteTextOperation::midUndo() {
    if (tool::tip::Tool* t = textSelection().tool()) t->replaceWith(textSelection());
    insert();
}

void DeleteCharOperation::midExec() {
    laterEnd(textSelection()).rightChar();
    deleteTokens();
}

void DeleteCharOperation::midUndo() {
    insert();
    textSelection().mergeFirst();
    textSelection().charToCursor();
}

void BackspaceCharOperation::midExec() {
    earlierEnd(textSelection()).leftChar();
    deleteTokens();
}

void BackspaceCharOperation::midUndo() {
    insert();
    textSelection().mergeLast();
    textSelection().charToCursor();
}

void BackspaceCharOperation::toString(sys::util::TabbedStream& s) const {
    s.write("BackspaceCharOperation");
    packet().print(s);
}

}  // namespace zarto::op::core
