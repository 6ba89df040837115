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
    TwoTokenRef() = default;
    TwoTokenRef(const TokenRef& a, const TokenRef& b) : refA_(a), refB_(b) {}
    virtual ~TwoTokenRef() = default;

    TokenRef& refA() { return refA_; }
    TokenRef& refB() { return refB_; }
    const TokenRef& refA() const { return refA_; }
    const TokenRef& refB() const { return refB_; }
    // The end the caret stands at: the end that moves while a range is drawn out.
    virtual const TokenRef& caretRef() const { return refB_; }

    // The one of the two that comes first in text order: in one token the
    // smaller offset, else the one whose token comes first.
    static const TokenRef& firstRef(const TokenRef& a, const TokenRef& b);
    const TokenRef& firstRef() const { return firstRef(refA_, refB_); }
    const TokenRef& lastRef() const { return &firstRef() == &refA_ ? refB_ : refA_; }
    VisibleToken* firstToken() const { return firstRef().token(); }
    VisibleToken* lastToken() const { return lastRef().token(); }
    // Collapsed to a caret: both ends at one place.
    bool isMerged() const { return refA_ == refB_; }

private:
    TokenRef refA_;
    TokenRef refB_;
};

}  // namespace zarto::doc::core
