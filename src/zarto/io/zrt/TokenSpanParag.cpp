#include "zarto/io/zrt/TokenSpanParag.h"

namespace zarto::io::zrt {

using doc::core::TokenSpan;
using doc::core::VisibleToken;

TokenSpan TokenSpanParag::nextSpan() {
    cursor_ = start_;
    if (start_ == nullptr || start_ == stop_) return TokenSpan({}, nullptr);
    VisibleToken* first = start_;
    if (!first->sameSpanAs(*first)) {
        start_ = first->nextVisToken();
        cursor_ = start_;
        return TokenSpan({}, nullptr);
    }
    std::vector<VisibleToken*> tokens{first};
    cursor_ = first->nextVisToken();
    while (cursor_ != nullptr && cursor_ != stop_ && first->sameSpanAs(*cursor_)) {
        tokens.push_back(cursor_);
        cursor_ = cursor_->nextVisToken();
    }
    start_ = cursor_;
    return TokenSpan(std::move(tokens), first);
}

}  // namespace zarto::io::zrt
