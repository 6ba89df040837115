#include "support/LayoutChecker.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "support/TextFixture.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::test {

using namespace zarto::doc::core;

namespace {

struct Kept {
    const Tile* tile;
    const AbsLine* line;  // none for a token
    double x, y, x2, y2, ascent;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every line and token of the chain with what it keeps, in chain order.
std::vector<Kept> keptOf(const Cell& first) {
    std::vector<Kept> out;
    for (const TextCanvas* c = first.textCanvas(); c; c = c->nextCanvas()) {
        for (const AbsLine* l = c->topLine(); l; l = l == c->bottomLine() ? nullptr : l->nextLine()) {
            const Boundary& b = l->boundary();
            const double ascent = l->isVisibleLine() ? static_cast<const VisibleLine*>(l)->ascentCached() : 0.0;
            out.push_back({l, l, b.x(), b.y(), b.x2(), b.y2(), ascent});
            for (const Tile* t = l->firstToken(); t; t = t == l->lastToken() ? nullptr : t->next().get()) {
                const Boundary& tb = t->boundary();
                out.push_back({t, nullptr, tb.x(), tb.y(), tb.x2(), tb.y2(), 0.0});
            }
        }
        if (c->nextCanvas() == first.textCanvas()) break;
    }
    return out;
}

// The paragraph token that starts the line, looking past one separator.
const AbsToken* tokenAt(const Tile* t) { return t && t->isToken() ? static_cast<const AbsToken*>(t) : nullptr; }

const ParagToken* startsParagraph(const AbsLine& l) {
    if (!l.isVisibleLine() || !l.firstToken()) return nullptr;
    const AbsToken* t = tokenAt(l.firstToken()->next().get());
    if (t && t->isSeparator()) {
        const AbsToken* after = tokenAt(t->next().get());
        if (after && after->isParag()) return static_cast<const ParagToken*>(after);
    }
    return t && t->isParag() ? static_cast<const ParagToken*>(t) : nullptr;
}

}  // namespace

::testing::AssertionResult layoutIsFresh(Cell& cell, TwoTokenRef* selection) {
    std::ostringstream fault;
    Cell& first = *cell.topCell();
    const std::vector<Kept> before = keptOf(first);
    for (const Kept& k : before) {
        const AbsLine* l = k.line;
        if (!l) continue;
        const ParagToken* walked = nullptr;
        for (const AbsLine* p = l; p && !walked; p = p->prevLine()) walked = startsParagraph(*p);
        if (l->paragHolder() != walked) fault << l->shortName() << "#" << l->oid() << " keeps another paragraph; ";
        if (l->isPad()) {
            // A pad line and its pad keep what their own sums give, which
            // read no more than the line before's kept bottom: the check
            // afresh below lays them out by the very code under test.
            for (const Tile* t : {static_cast<const Tile*>(l), static_cast<const Tile*>(l->firstToken())}) {
                if (!t) continue;
                const Boundary& b = t->boundary();
                if (!sameBits(b.x(), t->xDyna()) || !sameBits(b.y(), t->yDyna()) || !sameBits(b.x2(), t->x2Dyna()) ||
                    !sameBits(b.y2(), t->y2Dyna()))
                    fault << t->shortName() << "#" << t->oid() << " keeps (" << b.x() << ", " << b.y() << ", " << b.x2()
                          << ", " << b.y2() << "), sums (" << t->xDyna() << ", " << t->yDyna() << ", " << t->x2Dyna()
                          << ", " << t->y2Dyna() << "); ";
            }
            continue;
        }
        if (!l->isVisibleLine()) continue;
        const auto& v = static_cast<const VisibleLine&>(*l);
        if (!sameBits(k.y, v.yDyna()) || !sameBits(k.y2, v.y2Dyna()))
            fault << "line #" << v.oid() << " keeps " << k.y << ".." << k.y2 << ", sums " << v.yDyna() << ".."
                  << v.y2Dyna() << "; ";
        if (!sameBits(k.ascent, v.maxChildrenAscentDyna()))
            fault << "line #" << v.oid() << " keeps ascent " << k.ascent << ", has " << v.maxChildrenAscentDyna()
                  << "; ";
    }
    // Afresh: every measure taken again, none read back.
    VisibleToken::measuresMayHaveChanged();
    first.cachePropagate();
    const std::vector<Kept> after = keptOf(first);
    if (after.size() != before.size()) return ::testing::AssertionFailure() << "caching changed the chain";
    for (size_t i = 0; i < before.size(); ++i) {
        const Kept& a = before[i];
        const Kept& b = after[i];
        if (!sameBits(a.x, b.x) || !sameBits(a.y, b.y) || !sameBits(a.x2, b.x2) || !sameBits(a.y2, b.y2) ||
            !sameBits(a.ascent, b.ascent))
            fault << a.tile->shortName() << "#" << a.tile->oid() << " kept (" << a.x << ", " << a.y << ", " << a.x2
                  << ", " << a.y2 << ") afresh (" << b.x << ", " << b.y << ", " << b.x2 << ", " << b.y2 << "); ";
    }
    // Laid out afresh, every canvas walked, the lines stay as they were: the
    // lines reflow passed by as laid out needed nothing, and a word wider
    // than its line breaks where it did, whatever runs a reflow with the
    // selection cuts it back into.
    const std::string lines = TextFixture::chainLines(first);
    first.invalidateLayout();
    first.shift33(selection);
    if (TextFixture::chainLines(first) != lines)
        fault << "a fresh reflow makes " << TextFixture::chainLines(first) << " of " << lines << "; ";
    const std::string f = fault.str();
    if (f.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.substr(0, 2000);
}

}  // namespace zarto::test
