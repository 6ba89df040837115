/*
 * Takes words greedily from a chain of pairs until one would overrun the width, then answers
 * whether what was taken can open a line. The constructor walks the chain and fills the pairs,
 * width and height that the other methods read. keepAnswers boils these down to a few values, from
 * which supports answers for another room without a new walk.
 */
#include "zarto/doc/core/text/TrialLine.h"

#include <algorithm>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

TrialLine::TrialLine(Ref<TokenPair> first, const Cell& c, double w, double h)
    : firstPair(first), cell(&c), availWidth(w), availHeight(h) {
    if (!first) return;
    pairs.push_back(first);
    height = std::max(height, first->textGroup->hMaxDyna(c));
    // The first pair goes in untested, so width may already exceed availWidth here; the
    // single-word test checks the width itself.
    width += first->wMinTextAndSpaceDyna();
    // Each word is tested without the white space after it and counted with it once taken.
    Ref<TokenPair> p = first->nextPairEntended();
    // With 100 available and 60 used, a word of 40 still fits; its space of 5 then makes width
    // 105, and a further word of positive width stops the loop.
    while (p && width + p->textGroup->wPlusDyna() <= availWidth) {
        height = std::max(height, p->textGroup->hMaxDyna(c));
        width += p->wMinTextAndSpaceDyna();
        Ref<TokenPair> after = p->nextPairEntended();
        pairs.push_back(std::move(p));
        p = std::move(after);
    }
    stopPair = std::move(p);
}

bool TrialLine::readsOnly(const AbsLine& line, const AbsLine* next, bool& readsNext) const {
    readsNext = false;
    const auto within = [&](const TokenGroup& g) {
        for (const AbsToken* t : g.tokens()) {
            const AbsLine* l = t->line();
            if (l == &line) continue;
            // A token in no line also fails here. readsNext may already be true by then, so it
            // counts only when the answer is true.
            if (!next || l != next) return false;
            readsNext = true;
        }
        return true;
    };
    for (const Ref<TokenPair>& p : pairs)
        if (!within(*p->textGroup) || !within(*p->spaceGroup)) return false;
    return !stopPair || (within(*stopPair->textGroup) && within(*stopPair->spaceGroup));
}

void TrialLine::keepAnswers(KeptTrial& kept) const {
    kept.pairs = pairs.size();
    kept.height = height;
    const VisibleToken* t = firstPair ? firstPair->textGroup->first() : nullptr;
    kept.hasFirst = t && cell;
    kept.firstHeight = kept.hasFirst ? t->heightMetricsInstant(*cell) : 0.0;
    kept.firstBreaksWithin = kept.hasFirst && pairs.size() == 1 && availWidth >= t->minBreakableWidth(*cell);
}

bool TrialLine::supports(const KeptTrial& kept, double room) {
    if (kept.hasFirst && room < kept.firstHeight) return false;
    if (kept.pairs >= 2 && room >= kept.height) return true;
    // The width test is baked into firstBreaksWithin, so kept answers hold only for the width of
    // the trial that made them.
    return kept.pairs == 1 && kept.firstBreaksWithin && kept.firstHeight < room;
}

Ref<CoreComponent> TrialLine::newClone() const {
    if (!cell) throw sys::util::InvalidArgument("TrialLine::newClone: no cell");
    return makeRef<TrialLine>(firstPair, *cell, availWidth, availHeight);
}

bool TrialLine::canSupportLine() const {
    // Two or more words that are too tall get false from the fallback too, as it wants exactly one
    // pair. At height 12 and room 12 two words pass, but a single one fails.
    if (pairs.size() >= 2 && availHeight >= height) return true;
    return canSupportPartialLine();
}

bool TrialLine::canSupportPartialLine() const {
    if (pairs.size() != 1) return false;
    const VisibleToken* t = pairs.front()->textGroup->first();
    return t && availWidth >= t->minBreakableWidth(*cell) && t->heightMetricsInstant(*cell) < availHeight;
}

}  // namespace zarto::doc::core
