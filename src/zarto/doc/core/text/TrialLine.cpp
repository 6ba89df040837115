#include "zarto/doc/core/text/TrialLine.h"

#include <algorithm>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

TrialLine::TrialLine(Ref<TokenPair> first, const Cell& c, double w, double h)
    : firstPair(first), cell(&c), availWidth(w), availHeight(h) {
    if (!first) return;
    pairs.push_back(first);
    height = std::max(height, first->textGroup->hMaxDyna(c));
    width += first->wMinTextAndSpaceDyna();
    // Each word is tested without the white space after it and counted with it once taken.
    for (Ref<TokenPair> p = first->nextPairEntended(); p && width + p->textGroup->wPlusDyna() <= availWidth;) {
        height = std::max(height, p->textGroup->hMaxDyna(c));
        width += p->wMinTextAndSpaceDyna();
        Ref<TokenPair> after = p->nextPairEntended();
        pairs.push_back(std::move(p));
        p = std::move(after);
    }
}

Ref<CoreComponent> TrialLine::newClone() const {
    if (!cell) throw sys::util::InvalidArgument("TrialLine::newClone: no cell");
    return makeRef<TrialLine>(firstPair, *cell, availWidth, availHeight);
}

bool TrialLine::canSupportLine() const {
    if (pairs.size() >= 2 && availHeight >= height) return true;
    return canSupportPartialLine();
}

bool TrialLine::canSupportPartialLine() const {
    if (pairs.size() != 1) return false;
    const VisibleToken* t = pairs.front()->textGroup->first();
    return t && availWidth >= t->minBreakableWidth(*cell) && t->heightMetricsInstant(*cell) < availHeight;
}

}  // namespace zarto::doc::core
