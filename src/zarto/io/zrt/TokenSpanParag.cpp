/*
 * Walks a line's tokens from start_ towards stop_, one run per call, and moves start_ to the end
 * of each run, so a line can be cut only once and in order. nextSpan() takes its run from
 * nextRun(), so calls to either continue where the last one ended.
 */
#include "zarto/io/zrt/TokenSpanParag.h"

#include "zarto/doc/core/text/AsciiToken.h"

namespace zarto::io::zrt {

using doc::core::TokenSpan;
using doc::core::VisibleToken;

TokenSpanParag::Run TokenSpanParag::nextRun(std::u16string* units) {
    cursor_ = start_;
    if (start_ == nullptr || start_ == stop_) return {};
    VisibleToken* first = start_;
    if (units != nullptr && first->chainKind() == doc::core::Tile::ChainKind::run) {
        // Text and white space: the run walks its span itself, without asking every token.
        cursor_ = static_cast<doc::core::AsciiToken*>(first)->appendSpanRun(*units, stop_);
        start_ = cursor_;
        return {first, cursor_};
    }
    if (!first->sameSpanAs(*first)) {
        start_ = first->nextVisToken();
        cursor_ = start_;
        return {nullptr, start_};
    }
    // Clearing units also keeps the loop below from appending, while the run's end is still found
    // in the same way.
    if (first->isExp()) units = nullptr;
    if (units != nullptr) first->appendUnformated(*units);
    cursor_ = first->nextVisToken();
    // Each token is compared with the first, not with its neighbour, so the first alone decides
    // how far the run reaches.
    while (cursor_ != nullptr && cursor_ != stop_ && first->sameSpanAs(*cursor_)) {
        if (units != nullptr) cursor_->appendUnformated(*units);
        cursor_ = cursor_->nextVisToken();
    }
    start_ = cursor_;
    return {first, cursor_};
}

TokenSpan TokenSpanParag::nextSpan() {
    const Run run = nextRun();
    if (run.first == nullptr) return TokenSpan({}, nullptr);
    std::vector<VisibleToken*> tokens;
    for (VisibleToken* t = run.first; t != run.end; t = t->nextVisToken()) tokens.push_back(t);
    return TokenSpan(std::move(tokens), run.first);
}

}  // namespace zarto::io::zrt
