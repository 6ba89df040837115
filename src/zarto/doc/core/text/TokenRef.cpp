/*
 * Keeps a caret position as a token and an offset, and finds it again after the tokens around it
 * have changed. Before a change the position is recorded as canvas, line index and character
 * count; afterwards the same record is walked through the current lines and writes a new token and
 * offset into its reference. Cursor steps go the other way: the reference hands itself to its
 * token, which moves it.
 */
#include "zarto/doc/core/text/TokenRef.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

namespace {
int32_t charsOf(const AbsToken& t) { return t.isVisibleToken() ? static_cast<const VisibleToken&>(t).length() : 0; }
AbsToken* nextTokenOf(const AbsToken& t) { return static_cast<AbsToken*>(t.next().get()); }
}  // namespace

// Each early return comes before the first write, so a reference that cannot be located keeps its
// previous record.
void TokenRefCache::cacheLoc() {
    if (!tokenRef_ || !tokenRef_->token()) return;
    VisibleToken& token = *tokenRef_->token();
    AbsLine* line = token.line();
    TextCanvas* canvas = line ? line->canvas() : nullptr;
    if (!canvas) return;
    int32_t index = 0;
    for (AbsLine* l = canvas->topLine(); l && l != line; l = l->nextLine()) ++index;
    canvas_ = canvas;
    lineIndex_ = index;
    // With 3 characters before the token and an offset of 2 the position is 5. Offset 0 needs the
    // bias, because the same count also describes the end of the token before.
    charPos_ = token.charsBeforeMe() + tokenRef_->offset();
    bias_ = tokenRef_->offset() == 0 ? 0.5 : 0.0;
}

// Without an earlier successful recording canvas_ is null and the reference stays where it is.
void TokenRefCache::restoreLoc() {
    if (!tokenRef_ || !canvas_) return;
    AbsLine* line = canvas_->topLine();
    bool pastTheEnd = false;
    for (int32_t i = 0; i < lineIndex_ && line; ++i) {
        AbsLine* n = line->nextLine();
        if (!n) {
            // The text now has fewer lines than were recorded, so the character count no longer
            // applies and the walk below is skipped.
            pastTheEnd = true;
            break;
        }
        line = n;
    }
    if (!line) return;
    AbsToken* t = line->firstToken();
    int32_t rem = charPos_;
    while (t && !pastTheEnd) {
        const int32_t len = charsOf(*t);
        // With tokens of 3 and 4 characters and a count of 3, bias 0.0 accepts the first token at
        // offset 3. Bias 0.5 rejects it, since 2.5 is less than 3, and the second is taken at
        // offset 0. Pads count no characters and are never chosen.
        if (t->isVisibleToken() && static_cast<double>(len) - bias_ >= static_cast<double>(rem)) {
            tokenRef_->set(static_cast<VisibleToken*>(t), rem);
            return;
        }
        rem -= len;
        AbsToken* n = nextTokenOf(*t);
        // The chain ends with the last canvas' bottom pad: a place beyond it
        // lands at the end of the text instead of walking off the chain.
        if (!n) break;
        t = n;
    }
    if (!t) return;
    if (pastTheEnd) {
        for (AbsToken* n = nextTokenOf(*t); n; n = nextTokenOf(*n)) t = n;
    }
    VisibleToken* last = t->isVisibleToken() ? static_cast<VisibleToken*>(t) : t->prevVisToken();
    if (last) tokenRef_->set(last, last->length());
}

TokenRef::TokenRef() = default;
TokenRef::TokenRef(VisibleToken* token, int32_t offset) : token_(token), offset_(offset) {}
// The record is not copied, because it points back to the reference it moves; sharing it would
// make a restore on the copy move the source.
TokenRef::TokenRef(const TokenRef& o) : CoreComponent(o), token_(o.token_), offset_(o.offset_) {}

TokenRef& TokenRef::operator=(const TokenRef& o) {
    token_ = o.token_;
    offset_ = o.offset_;
    return *this;
}

// The offset stays as it was, so the caller must make sure it suits the new token.
void TokenRef::token(VisibleToken* token) { token_ = Ref<VisibleToken>(token); }

void TokenRef::set(VisibleToken* token, int32_t offset) {
    token_ = Ref<VisibleToken>(token);
    offset_ = offset;
}

// The record is reference counted and may outlive this object, so its back pointer is cleared,
// unless it has been bound to another reference.
TokenRef::~TokenRef() {
    if (cache_ && cache_->tokenRef() == this) cache_->tokenRef(nullptr);
}

Ref<TokenRef> TokenRef::newTokenSelection(VisibleToken& token, double x, double y) {
    auto ref = makeRef<TokenRef>(&token, 0);
    ref->cache();
    token.takeCursorAtFormat(*ref, x, y);
    // Recorded only after the token has placed the reference, otherwise the record would hold the
    // starting offset 0.
    ref->cacheLoc();
    return ref;
}

TokenRefCache& TokenRef::cache() {
    if (!cache_) cache_ = makeRef<TokenRefCache>(this);
    return *cache_;
}

bool TokenRef::canUpKey() const { return token_ && token_->canUpKey(); }
bool TokenRef::canDownKey() const { return token_ && token_->canDownKey(); }
bool TokenRef::canLeftKey() const { return token_ && token_->canLeftKey(*this); }
bool TokenRef::canRightKey() const { return token_ && token_->canRightKey(*this); }
// A step moves the reference off its token, which may then have no other holder.
void TokenRef::leftCursor() {
    if (const Ref<VisibleToken> t = token_) t->leftCursor(*this);
}
void TokenRef::rightCursor() {
    if (const Ref<VisibleToken> t = token_) t->rightCursor(*this);
}
void TokenRef::leftChar() {
    if (const Ref<VisibleToken> t = token_) t->leftChar(*this);
}
void TokenRef::rightChar() {
    if (const Ref<VisibleToken> t = token_) t->rightChar(*this);
}
Ref<AbsTokenSplitRecord> TokenRef::split(TwoTokenRef* selection) {
    return token_ ? token_->split(offset_, selection) : nullptr;
}

bool TokenRef::isAtEnd() const { return token_ && offset_ == token_->length(); }

void TokenRef::print(sys::util::TabbedStream& s) const {
    s.write("<");
    s.write(offset_);
    s.write(">");
    if (token_)
        token_->print(s);
    else
        s.write("null");
}

}  // namespace zarto::doc::core
