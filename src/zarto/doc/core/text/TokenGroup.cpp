#include "zarto/doc/core/text/TokenGroup.h"

#include <algorithm>

#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::doc::core {

namespace {
VisibleToken* visibleAt(Tile* t) {
    if (!t || !t->isToken()) return nullptr;
    auto* a = static_cast<AbsToken*>(t);
    return a->isVisibleToken() ? static_cast<VisibleToken*>(a) : nullptr;
}

// Whether a run can be cut so that a first part of it ends inside the line:
// it has more than one character and its first one ends there.
bool firstCharacterFits(VisibleToken& t, double right) {
    if (!t.isBreakable()) return false;
    const std::u16string text = t.string();
    const int32_t first = text.size() > 1 && text[0] >= 0xD800 && text[0] <= 0xDBFF ? 2 : 1;
    if (t.length() <= first) return false;
    const Tile* before = t.prev();
    const double start = before ? before->x2Dyna() : 0.0;
    return start + t.subToken(0, first)->wDirect(Transform::measureTransform()) <= right;
}

// Cuts the run where the line ends and sends the rest on to the next line.
bool cutAtLineEnd(VisibleToken& t, TwoTokenRef* selection) {
    Ref<AbsTokenSplitRecord> r = t.breakup(selection);
    if (!r || !r->rightToken()) return false;
    if (r->leftToken()) r->leftToken()->setMetrics();
    r->rightToken()->setMetrics();
    r->rightToken()->slideDownInScope(selection);
    return true;
}
}  // namespace

Ref<TokenGroup> TokenGroup::newTokenGroupLocal(VisibleToken* t) {
    auto g = makeRef<TokenGroup>(t);
    VisibleToken* f = t ? t->firstInGroup() : nullptr;
    if (!f || !t->canGroupWith(*f)) return g;
    g->tokens_.push_back(f);
    for (Tile* n = f->next().get(); n && t->canGroupWith(*n); n = n->next().get())
        g->tokens_.push_back(static_cast<AbsToken*>(n));
    return g;
}

Ref<TokenGroup> TokenGroup::newTokenGroupPullUp(VisibleToken* t) {
    auto g = makeRef<TokenGroup>(t);
    if (!t) return g;
    for (VisibleToken* s = t->firstInGroup(); s && s->isTextToken(); s = s->nextVisToken()) g->tokens_.push_back(s);
    return g;
}

Ref<TokenGroup> TokenGroup::newTokenGroupSingle(AbsToken* t) {
    auto g = makeRef<TokenGroup>(t);
    if (t) g->tokens_.push_back(t);
    return g;
}

VisibleToken* TokenGroup::first() const { return tokens_.empty() ? nullptr : visibleAt(tokens_.front()); }
VisibleToken* TokenGroup::last() const { return tokens_.empty() ? nullptr : visibleAt(tokens_.back()); }
Tile* TokenGroup::nextToken() const { return tokens_.empty() ? nullptr : tokens_.back()->next().get(); }
Tile* TokenGroup::prevToken() const { return tokens_.empty() ? nullptr : tokens_.front()->prev(); }

double TokenGroup::wPlusDyna() const {
    double w = 0.0;
    for (AbsToken* t : tokens_)
        if (VisibleToken* v = visibleAt(t)) w += v->wPSpaceDyna();
    return w;
}

double TokenGroup::hMaxDyna(const Cell& cell) const {
    double h = 0.0;
    for (AbsToken* t : tokens_)
        if (VisibleToken* v = visibleAt(t)) h = std::max(h, v->heightMetricsInstant(cell));
    return h;
}

bool TokenGroup::hasRoom() const {
    VisibleToken* l = last();
    return tokens_.empty() || !l || l->hasRoom();
}

bool TokenGroup::isBreakable() const {
    if (tokens_.size() >= 2) return true;
    VisibleToken* l = last();
    return l && l->isBreakable();
}

bool TokenGroup::isMovable() const {
    if (tokens_.empty()) return true;
    VisibleToken* a = visibleAt(anchor_);
    return !a || a->isMovable();
}

bool TokenGroup::canGroupWith(const Tile& t) const {
    if (tokens_.empty()) return true;
    VisibleToken* a = visibleAt(anchor_);
    return !a || a->canGroupWith(t);
}

bool TokenGroup::canFitFullyIn(const VisibleLine& line) const { return line.availSpaceDyna() >= wPlusDyna(); }

bool TokenGroup::canFitPartiallyIn(const VisibleLine& line) const {
    // An empty group is taken care of by canPullUpInto; only a word can
    // continue the word at the line's end.
    if (tokens_.empty() || !line.rightPad()) return false;
    VisibleToken* lastInLine = line.rightPad()->prevVisToken();
    return lastInLine && lastInLine->line() == &line && canGroupWith(*lastInLine);
}

bool TokenGroup::canPullUpInto(const VisibleLine& line) const {
    if (!canFitIn(line) && !tokens_.empty()) return false;
    return isMovable();
}

void TokenGroup::slideDownInScope(TwoTokenRef* selection) {
    // The last token first keeps their order at the start of the next line.
    // A copy: a merge on the way replaces tokens of the chain, not of the list.
    const std::vector<AbsToken*> list = tokens_;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (VisibleToken* v = visibleAt(*it)) v->slideDownInScope(selection);
}

void TokenGroup::slideUpInScope(VisibleLine& line, TwoTokenRef* selection) {
    const std::vector<AbsToken*> list = tokens_;
    for (AbsToken* t : list)
        if (VisibleToken* v = visibleAt(t)) v->slideUp(line, selection);
}

void TokenGroup::breakup(TwoTokenRef* selection) {
    VisibleToken* a = visibleAt(anchor_);
    AbsLine* line = a ? a->line() : nullptr;
    if (!line) return;
    const double right = line->x2Dyna();
    // The line keeps as many of the word's characters as fit, whatever runs
    // the word is made of (edits cut and join them), so that a word breaks
    // where it would as one run: a run beyond the line's end moves on whole,
    // the run that crosses it is cut there, a run that ends inside stays.
    for (size_t n = tokens_.size(); n-- > 0;) {
        VisibleToken* t = visibleAt(tokens_[n]);
        if (!t) continue;
        const double x2 = t->x2Dyna();
        if (n >= 1 && x2 - right >= 1e-11) {
            if (firstCharacterFits(*t, right) && cutAtLineEnd(*t, selection)) return;
            t->slideDownInScope(selection);
        } else if (n == 0 && right < x2 && t->length() != 1) {
            cutAtLineEnd(*t, selection);
            return;
        }
    }
}

void TokenGroup::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    s.tab();
    s.write("Token:--- ");
    if (anchor_)
        anchor_->printMid(s);
    else
        s.write("NULL");
    --s.level;
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    ++s.level;
    for (AbsToken* t : tokens_) t->print(s);
    --s.level;
}

Tile* TokenPair::nextToken() const { return spaceGroup->isEmpty() ? textGroup->nextToken() : spaceGroup->nextToken(); }
Tile* TokenPair::prevToken() const { return textGroup->isEmpty() ? spaceGroup->prevToken() : textGroup->prevToken(); }

VisibleLine* TokenPair::vLine() const {
    AbsToken* f = textGroup->isEmpty() ? (spaceGroup->isEmpty() ? nullptr : spaceGroup->tokens().front())
                                       : textGroup->tokens().front();
    AbsLine* l = f ? f->line() : nullptr;
    return l && l->isVisibleLine() ? static_cast<VisibleLine*>(l) : nullptr;
}

double TokenPair::wMinTextAndSpaceDyna() const { return textGroup->wPlusDyna() + spaceGroup->wPlusDyna(); }

Ref<TokenPair> TokenPair::nextPairEntended() const {
    Tile* n = nextToken();
    if (!n || !n->isToken()) return nullptr;
    VisibleToken* v = static_cast<AbsToken*>(n)->nextVisToken();
    return v ? v->pairPullUp() : nullptr;
}

bool TokenPair::canPushDown() const { return !textGroup->hasRoom() && textGroup->isMovable(); }

bool TokenPair::isAlone() const {
    Tile* before = prevToken();
    Tile* after = nextToken();
    if (!before || !after || !after->isPad()) return false;
    if (before->isPad()) return true;
    VisibleToken* v = visibleAt(before);
    return v && (v->isParag() || v->isSeparator());
}

void TokenPair::slideDownInScope(TwoTokenRef* selection) {
    spaceGroup->slideDownInScope(selection);
    textGroup->slideDownInScope(selection);
}

void TokenPair::slideUpInScope(VisibleLine& line, TwoTokenRef* selection) {
    textGroup->slideUpInScope(line, selection);
    spaceGroup->slideUpInScope(line, selection);
}

void TokenPair::breakup(TwoTokenRef* selection) {
    spaceGroup->slideDownInScope(selection);
    textGroup->breakup(selection);
}

void TokenPair::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    s.write("Text");
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    textGroup->print(s);
    s.write("Space");
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    spaceGroup->print(s);
    --s.level;
}

}  // namespace zarto::doc::core
