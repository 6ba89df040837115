/*
 * Keeps two text positions on the same characters while tokens are cut and joined, and files the
 * records of those cuts for later look-up. tokenSplit and tokenSubsumed are each other's inverse
 * on the offsets. addSplitRecord enters a record in one owning list and two indexes, which the
 * three findTokenSplitRecord overloads search.
 */
#include "zarto/doc/core/text/TwoTokenRef.h"

#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

TwoTokenRef::TwoTokenRef() : refA_(makeRef<TokenRef>()), refB_(makeRef<TokenRef>()) {}
TwoTokenRef::TwoTokenRef(const TokenRef& a, const TokenRef& b)
    : refA_(makeRef<TokenRef>(a)), refB_(makeRef<TokenRef>(b)) {}
TwoTokenRef::~TwoTokenRef() = default;

const TokenRef& TwoTokenRef::firstRef(const TokenRef& a, const TokenRef& b) {
    // On a tie the first argument wins, so for a merged range firstRef gives refA and lastRef
    // gives refB. Two ends without a token are also settled here, by offset.
    if (a.token() == b.token()) return a.offset() <= b.offset() ? a : b;
    if (!a.token() || !b.token()) return a.token() ? a : b;
    return a.token()->proceeds(*b.token()) ? a : b;
}

// The indexes hold bare pointers, valid only while splitRecords_ holds the record; the move into
// it comes last because both indexes still read the record.
void TwoTokenRef::addSplitRecord(Ref<RealTokenSplitRecord> record) {
    if (!record) return;
    byCut_[record->cutToken()].push_back(record.get());
    // The oldest record of a pair answers, as a walk from the front would.
    byPieces_.try_emplace({record->left(), record->right()}, record.get());
    splitRecords_.push_back(std::move(record));
}

namespace {
// A missing token does not count as out of the text, so a record lacking either piece is passed
// over.
bool outOfText(const VisibleToken* t) { return t && !t->line(); }
bool piecesOutOfText(const RealTokenSplitRecord& r) { return outOfText(r.leftToken()) && outOfText(r.rightToken()); }
}  // namespace

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* cut, int32_t index) const {
    const auto found = byCut_.find(cut);
    if (found == byCut_.end()) return nullptr;
    for (RealTokenSplitRecord* r : found->second)
        if (r->cutIndex() == index) return r;
    return nullptr;
}

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* cut) const {
    const auto found = byCut_.find(cut);
    if (found == byCut_.end()) return nullptr;
    // Walks from the newest record back, since older cuts of the same token may also have both
    // pieces out of the text.
    for (auto r = found->second.rbegin(); r != found->second.rend(); ++r)
        if (piecesOutOfText(**r)) return *r;
    return nullptr;
}

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* left, const VisibleToken* right) const {
    const auto found = byPieces_.find({static_cast<const Tile*>(left), static_cast<const Tile*>(right)});
    return found == byPieces_.end() ? nullptr : found->second;
}

void TwoTokenRef::tokenSplit(VisibleToken& cut, int32_t index, VisibleToken& left, VisibleToken& right) {
    for (TokenRef* ref : {refA_.get(), refB_.get()}) {
        if (ref->token() != &cut) continue;
        // For a cut at 5, offset 3 stays 3 on the left piece, while 5 becomes 0 and 8 becomes 3 on
        // the right.
        if (ref->offset() < index) {
            ref->set(&left, ref->offset());
        } else {
            ref->set(&right, ref->offset() - index);
        }
    }
}

void TwoTokenRef::tokenSubsumed(VisibleToken& joined, VisibleToken& left, VisibleToken& right) {
    // The left token must still have its full length here: with length 5, offset 3 on the right
    // one becomes 8 in the joined token.
    const int32_t shift = left.length();
    for (TokenRef* ref : {refA_.get(), refB_.get()}) {
        if (ref->token() == &left) {
            ref->set(&joined, ref->offset());
        } else if (ref->token() == &right) {
            ref->set(&joined, ref->offset() + shift);
        }
    }
}

}  // namespace zarto::doc::core
