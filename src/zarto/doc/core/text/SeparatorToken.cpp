/*
 * Keeps a caret reference off the marker by handing each request to a neighbouring token, and
 * decides by its neighbours whether the marker fits. Where there is no such neighbour, the
 * reference stays as it was.
 */
#include "zarto/doc/core/text/SeparatorToken.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/tree/CorePackage.h"

namespace zarto::doc::core {

// label_ must stay declared before tinyName_, which is built from it here as "**SEP**[Split]".
SeparatorToken::SeparatorToken()
    : VisibleToken(ParagStyle::nullStyle()), label_("Split"), tinyName_("**SEP**[" + label_ + "]") {}

Ref<const TextStyle> SeparatorToken::nullStyle() const { return ParagStyle::nullStyle(); }

// Entering from the left goes on to the tile directly after; the caller's count is dropped and 0
// is passed.
void SeparatorToken::enterLeftCursor(TokenRef& ref, int32_t) {
    if (next() && next()->isToken()) static_cast<AbsToken*>(next().get())->enterLeftCursor(ref, 0);
}

void SeparatorToken::enterRightCursor(TokenRef& ref, int32_t) {
    if (prev() && prev()->isToken()) static_cast<AbsToken*>(prev())->enterRightCursor(ref, 0);
}

void SeparatorToken::leftChar(TokenRef& ref) {
    if (VisibleToken* p = prevVisToken()) p->leftChar(ref);
}

void SeparatorToken::rightChar(TokenRef& ref) {
    if (VisibleToken* n = nextVisToken()) n->rightChar(ref);
}

Ref<TokenGroup> SeparatorToken::group() { return TokenGroup::newTokenGroupSingle(this); }

bool SeparatorToken::hasRoom() const {
    // No visible token after it is fine, but the tile directly before must be a pad or paragraph
    // token.
    if (const VisibleToken* n = nextVisToken(); n && !n->isParag()) return false;
    const Tile* before = prev();
    if (!before || !before->isToken()) return false;
    const auto* t = static_cast<const AbsToken*>(before);
    return t->isPad() || t->isParag();
}

void SeparatorToken::insertYourselfBefore(AbsToken& before, AbsLine& line) {
    line.insertBefore(before, Ref<AbsToken>(this));
    if (CorePackage* p = pack()) addYourExp(*p);
}

}  // namespace zarto::doc::core
