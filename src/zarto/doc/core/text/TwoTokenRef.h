#pragma once
// The two ends of a text range, as painting sees a text selection: the
// drawing context carries one while a pass paints the text of a selection,
// and tokens read from it what to highlight and where the caret stands. The
// text selection of the editing tools is one of these.
#include "zarto/doc/core/text/TokenRef.h"

namespace zarto::doc::core {

class VisibleToken;

class TwoTokenRef {
public:
    TwoTokenRef() : refA_(makeRef<TokenRef>()), refB_(makeRef<TokenRef>()) {}
    TwoTokenRef(const TokenRef& a, const TokenRef& b) : refA_(makeRef<TokenRef>(a)), refB_(makeRef<TokenRef>(b)) {}
    // A copy has ends of its own at the same places.
    TwoTokenRef(const TwoTokenRef& o) : TwoTokenRef(*o.refA_, *o.refB_) {}
    TwoTokenRef& operator=(const TwoTokenRef& o) {
        *refA_ = *o.refA_;
        *refB_ = *o.refB_;
        return *this;
    }
    virtual ~TwoTokenRef() = default;

    TokenRef& refA() { return *refA_; }
    TokenRef& refB() { return *refB_; }
    const TokenRef& refA() const { return *refA_; }
    const TokenRef& refB() const { return *refB_; }
    // The end the caret stands at: the end that moves while a range is drawn out.
    virtual const TokenRef& caretRef() const { return *refB_; }

    // The one of the two that comes first in text order: in one token the
    // smaller offset, else the one whose token comes first.
    static const TokenRef& firstRef(const TokenRef& a, const TokenRef& b);
    const TokenRef& firstRef() const { return firstRef(*refA_, *refB_); }
    const TokenRef& lastRef() const { return &firstRef() == refA_.get() ? *refB_ : *refA_; }
    VisibleToken* firstToken() const { return firstRef().token(); }
    VisibleToken* lastToken() const { return lastRef().token(); }
    // Collapsed to a caret: both ends at one place.
    bool isMerged() const { return *refA_ == *refB_; }

private:
    Ref<TokenRef> refA_;
    Ref<TokenRef> refB_;
};

}  // namespace zarto::doc::core
