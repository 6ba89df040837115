#include "zarto/doc/core/text/TwoTokenRef.h"

#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

TwoTokenRef::TwoTokenRef() : refA_(makeRef<TokenRef>()), refB_(makeRef<TokenRef>()) {}
TwoTokenRef::TwoTokenRef(const TokenRef& a, const TokenRef& b)
    : refA_(makeRef<TokenRef>(a)), refB_(makeRef<TokenRef>(b)) {}
TwoTokenRef::~TwoTokenRef() = default;

const TokenRef& TwoTokenRef::firstRef(const TokenRef& a, const TokenRef& b) {
    if (a.token() == b.token()) return a.offset() <= b.offset() ? a : b;
    if (!a.token() || !b.token()) return a.token() ? a : b;
    return a.token()->proceeds(*b.token()) ? a : b;
}

void TwoTokenRef::addSplitRecord(Ref<RealTokenSplitRecord> record) {
    if (record) splitRecords_.push_back(std::move(record));
}

namespace {
bool outOfText(const VisibleToken* t) { return t && !t->line(); }
bool piecesOutOfText(const RealTokenSplitRecord& r) { return outOfText(r.leftToken()) && outOfText(r.rightToken()); }
}  // namespace

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* cut, int32_t index) const {
    for (const auto& r : splitRecords_)
        if (r->cutToken() == cut && r->cutIndex() == index) return r.get();
    return nullptr;
}

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* cut) const {
    for (auto r = splitRecords_.rbegin(); r != splitRecords_.rend(); ++r)
        if ((*r)->cutToken() == cut && piecesOutOfText(**r)) return r->get();
    return nullptr;
}

RealTokenSplitRecord* TwoTokenRef::findTokenSplitRecord(const VisibleToken* left, const VisibleToken* right) const {
    for (const auto& r : splitRecords_)
        if (r->left() == left && r->right() == right) return r.get();
    return nullptr;
}

void TwoTokenRef::tokenSplit(VisibleToken& cut, int32_t index, VisibleToken& left, VisibleToken& right) {
    for (TokenRef* ref : {refA_.get(), refB_.get()}) {
        if (ref->token() != &cut) continue;
        if (ref->offset() < index) {
            ref->set(&left, ref->offset());
        } else {
            ref->set(&right, ref->offset() - index);
        }
    }
}

void TwoTokenRef::tokenSubsumed(VisibleToken& joined, VisibleToken& left, VisibleToken& right) {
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
