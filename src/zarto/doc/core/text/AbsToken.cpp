/*
 * Walks the token chain through its next and prev links to find the nearest visible or paragraph
 * token, to order two tokens and to count the characters before one in its line. A walk ends at
 * null or at the first tile that is not a token. Questions that concern a whole line, such as the
 * order of tokens in different lines or a token's height, go to the line, which is the token's
 * parent.
 */
#include "zarto/doc/core/text/AbsToken.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CorePackage.h"

namespace zarto::doc::core {

namespace {
// The token chain holds only tokens; anything else ends a walk.
const AbsToken* asToken(const Tile* t) { return t && t->isToken() ? static_cast<const AbsToken*>(t) : nullptr; }
}  // namespace

Ref<TokenGroup> AbsToken::group() { return makeRef<TokenGroup>(); }
Ref<TokenGroup> AbsToken::group2() { return makeRef<TokenGroup>(); }

Ref<TokenPair> AbsToken::nextPair() const {
    VisibleToken* v = nextVisToken();
    return v ? v->pairPullUp() : nullptr;
}

void AbsToken::insertYourselfBefore(AbsToken& before, AbsLine& line) {
    line.insertBefore(before, Ref<AbsToken>(this));
    if (CorePackage* p = pack()) addYourExp(*p);
    setMetrics();
}

VisibleToken* AbsToken::nextVisToken() const {
    // The kind mark answers isToken and isVisibleToken without two calls a tile.
    for (const Tile* t = next().get(); t != nullptr; t = t->next().get()) {
        const ChainKind kind = t->chainKind();
        if (kind == ChainKind::notToken) return nullptr;
        // Relies on the order of the ChainKind values: from visible up, a tile can be cast to
        // VisibleToken. Tokens of a lower kind are passed over, so the walk goes on into the next
        // line.
        if (kind >= ChainKind::visible) return static_cast<VisibleToken*>(const_cast<Tile*>(t));
    }
    return nullptr;
}

VisibleToken* AbsToken::prevVisToken() const {
    for (const AbsToken* t = asToken(prev()); t; t = asToken(t->prev()))
        if (t->isVisibleToken()) return static_cast<VisibleToken*>(const_cast<AbsToken*>(t));
    return nullptr;
}

// The search includes the tile it is given: nextParagHolder starts behind this token,
// privateNextParagHolder at the token itself.
ParagToken* AbsToken::paragHolderFrom(const Tile* from) {
    for (const AbsToken* t = asToken(from); t; t = asToken(t->next().get()))
        if (t->isParag()) return static_cast<ParagToken*>(const_cast<AbsToken*>(t));
    return nullptr;
}

ParagToken* AbsToken::nextParagHolder() const { return paragHolderFrom(next().get()); }

ParagToken* AbsToken::privateNextParagHolder() const { return paragHolderFrom(this); }

AbsLine* AbsToken::line() const { return parent() ? parent()->asTextLine() : nullptr; }

double AbsToken::y2Dyna() const {
    const AbsLine* l = line();
    return l ? l->edgeH() : 0.0;
}

bool AbsToken::proceeds(const AbsToken& other) const {
    if (this == &other) return true;
    const AbsLine* mine = line();
    const AbsLine* theirs = other.line();
    if (mine != theirs) return mine && theirs && mine->proceeds(*theirs);
    // The parent test ends the walk at the line's last token; without it the walk would run on
    // through the following lines.
    for (const AbsToken* t = asToken(next().get()); t && t->parent() == mine; t = asToken(t->next().get()))
        if (t == &other) return true;
    return false;
}

int32_t AbsToken::charsBeforeMe() const {
    const AbsLine* l = line();
    const AbsToken* first = l ? l->firstToken() : nullptr;
    if (!first || first == this) return 0;
    int32_t n = 0;
    // Counting starts behind the line's first token, which never adds to the sum. With visible
    // tokens of lengths 2 and 1 between it and this token, the answer is 3.
    for (const AbsToken* t = asToken(first->next().get()); t && t != this; t = asToken(t->next().get()))
        if (t->isVisibleToken()) n += static_cast<const VisibleToken*>(t)->length();
    return n;
}

}  // namespace zarto::doc::core
