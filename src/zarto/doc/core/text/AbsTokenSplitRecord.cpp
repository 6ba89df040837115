/*
 * Holds the two sides of a cut together with the separator made for it, and answers the sides as
 * visible tokens where they are such. Both kinds share the storage and the filter in the base; the
 * real kind also keeps the run that was cut and the index. The references keep tiles alive while
 * they stand in no line.
 */
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

AbsTokenSplitRecord::AbsTokenSplitRecord(Ref<Tile> left, Ref<Tile> right, Ref<SeparatorToken> separator)
    : left_(std::move(left)), right_(std::move(right)), separator_(std::move(separator)) {}

AbsTokenSplitRecord::~AbsTokenSplitRecord() = default;

// The kind is tested before each cast, so a null side, a pad or another tile gives none and
// callers must check the answer.
VisibleToken* AbsTokenSplitRecord::visibleOrNone(Tile* t) {
    if (!t || !t->isToken() || !static_cast<AbsToken*>(t)->isVisibleToken()) return nullptr;
    return static_cast<VisibleToken*>(t);
}

void AbsTokenSplitRecord::printChildren(sys::util::TabbedStream& s) const {
    // The level is raised and lowered in pairs, so the stream leaves as it came; the separator is
    // not printed.
    ++s.level;
    if (left_) left_->printLineCR(s);
    if (right_) right_->printLineCR(s);
    --s.level;
}

RealTokenSplitRecord::RealTokenSplitRecord(Ref<VisibleToken> left, Ref<VisibleToken> right,
                                           Ref<SeparatorToken> separator, Ref<VisibleToken> cutToken, int32_t cutIndex)
    : AbsTokenSplitRecord(std::move(left), std::move(right), std::move(separator)),
      cutToken_(std::move(cutToken)),
      cutIndex_(cutIndex) {}

VisibleToken* RealTokenSplitRecord::leftToken() const { return visibleOrNone(left()); }
VisibleToken* RealTokenSplitRecord::rightToken() const { return visibleOrNone(right()); }

// The clone starts with no sides, no cut run and index 0.
Ref<CoreComponent> RealTokenSplitRecord::newClone() const {
    return makeRef<RealTokenSplitRecord>(nullptr, nullptr, nullptr, nullptr, 0);
}

FalseTokenSplitRecord::FalseTokenSplitRecord(Ref<Tile> left, Ref<Tile> right, Ref<SeparatorToken> separator)
    : AbsTokenSplitRecord(std::move(left), std::move(right), std::move(separator)) {}

Ref<CoreComponent> FalseTokenSplitRecord::newClone() const {
    return makeRef<FalseTokenSplitRecord>(nullptr, nullptr, nullptr);
}

}  // namespace zarto::doc::core
