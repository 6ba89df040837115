/*
 * Evaluates the search predicates and works out where a point predicate can hold. Geometric tests
 * first take the element as a block, then measure it through the transform and stack the caller
 * built down to it. The combined conditions pass both on unchanged and stop at the first operand
 * that settles the answer. A reach lets a walk skip blocks, so it must not be narrower than the
 * condition itself.
 */
#include "zarto/doc/core/search/Condition.h"

#include <algorithm>
#include <typeinfo>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::doc::core {

// Kind queries instead of a cast: a search asks of every element it walks.
const Block* Condition::blockOf(const DocElement* element) {
    // The const_cast only fits compositeOf's parameter; the block is handed back as const.
    DocComposite* c = element ? compositeOf(const_cast<DocElement&>(*element)) : nullptr;
    return c ? c->asBlock() : nullptr;
}

bool AndCondition::value(const DocElement* element) const { return left.value(element) && right.value(element); }

bool AndCondition::value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
    return left.value(element, tran, stack) && right.value(element, tran, stack);
}

bool OrCondition::value(const DocElement* element) const { return left.value(element) || right.value(element); }

bool OrCondition::value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
    return left.value(element, tran, stack) || right.value(element, tran, stack);
}

// Both sides must hold, so the limit of either one is enough to rule a block out.
std::optional<PointReach> AndCondition::reach() const {
    if (auto r = left.reach()) return r;
    return right.reach();
}

std::optional<PointReach> OrCondition::reach() const {
    const auto l = left.reach();
    // A side without a point may hold anywhere, so the whole then has no limit. Reaches 0 and 4
    // around one point give 4.
    const auto r = right.reach();
    // The same point: compared as values, so a NaN point gives none.
    if (!l || !r || l->x != r->x || l->y != r->y) return std::nullopt;
    return PointReach{l->x, l->y, std::max(l->reach, r->reach)};
}

bool DepthCondition::value(const DocElement* element) const { return element && element->depth() <= maxDepth; }

bool IdCondition::value(const DocElement* element) const {
    // The exact class test is what makes the static_cast below valid; a class derived from Cell
    // fails it.
    if (!element || !id || typeid(*element) != typeid(Cell)) return false;
    return static_cast<const Cell*>(element)->uuid() == *id;
}

bool ContainsCondition::value(const DocElement* element, const Transform&, const MatrixStack& stack) const {
    const Block* b = blockOf(element);
    return b && b->boundary().contains(stack, x, y);
}

bool ContainsInverseFormCondition::value(const DocElement* element, const Transform& tran,
                                         const MatrixStack& stack) const {
    const Block* b = blockOf(element);
    return b && b->containsInverseForm(tran, stack, x, y);
}

bool EnclosesCondition::value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
    const Block* b = blockOf(element);
    if (!b) return false;
    const RectDouble r = b->boundary().rectOuterNormDispStacked(tran, stack);
    // Equal edges pass, so a rectangle encloses one of its own size and place.
    return rect.x <= r.x && rect.y <= r.y && rect.x2 >= r.x2 && rect.y2 >= r.y2;
}

bool IntersectsCondition::value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
    const Block* b = blockOf(element);
    if (!b) return false;
    const RectDouble i = b->boundary().rectOuterNormDispStacked(tran, stack).intersection(rect);
    // Strict comparison drops mere contact: spans 0 to 10 and 10 to 20 share a width of 0 and
    // fail.
    return i.x2 - i.x > 0 && i.y2 - i.y > 0;
}

bool TouchesCondition::value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
    const Block* b = blockOf(element);
    return b && b->touchesDisp(tran, stack, x, y, inset, outset);
}

void SearchResults::printChildren(sys::util::TabbedStream& s) const {
    s.level++;
    for (const auto& e : elements) {
        s.tab();
        e->printLineCR(s);
    }
    // Restores the level, so the caller's next line keeps its indentation.
    s.level--;
}

}  // namespace zarto::doc::core
