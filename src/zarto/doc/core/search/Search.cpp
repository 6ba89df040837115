/*
 * Answers hit tests by walking the document tree with two conditions: prune decides which branches
 * are entered, match decides which elements are collected. Most queries go through searchDisp or
 * searchForm, which set up the starting transform and matrix stack for display or form
 * coordinates; the others start the walk themselves. The point must be in the coordinates that the
 * chosen walk uses. Queries for a single element then pick from the collected results, and
 * findTopTokenForm2 chains three of them, from cell to line to token.
 */
#include "zarto/doc/core/search/Search.h"

#include <cmath>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::doc::core {

namespace {

// A search from the view in display coordinates of its book panel.
SearchResults searchDisp(Block& view, const Condition& prune, const Condition& match, bool firstOnly = false) {
    // A search changes no layout: each page frame places itself once.
    const FixedPlaceWalk fixed;
    SearchResults results;
    // Set before the walk starts, because the walk fills this same object and cannot be cut short
    // afterwards.
    results.firstOnly = firstOnly;
    MatrixStack stack = view.stackDispYesRotation();
    view.search(prune, match, results, view.tranDisp(), stack);
    return results;
}

// A search from the root in form coordinates of the book view.
SearchResults searchForm(Block& root, const Condition& prune, const Condition& match) {
    // Has to stay in scope until the walk has returned, as in searchDisp; the variable is not used
    // otherwise.
    const FixedPlaceWalk fixed;
    SearchResults results;
    MatrixStack stack = root.stackFormYesRotation();
    root.search(prune, match, results, Transform::measureTransform(), stack);
    return results;
}

// The cast is unchecked, so the match condition of the search must already have limited the
// results to elements of type T. An empty result gives null, which the cast leaves null.
template <class T>
T* firstAs(const SearchResults& results) {
    return static_cast<T*>(results.first());
}

}  // namespace

SearchResults Search::findAllTokenForm(AbsLine& line, double x, double y) {
    const ContainsInverseFormCondition prune(x, y);
    const ContainsInverseFormCondition inside(x, y);
    // This test is what allows findTopTokenForm2 to cast the results to AbsToken.
    const TextCondition token;
    const AndCondition match(inside, token);
    return searchForm(line, prune, match);
}

Cell* Search::findCell(DocComposite& root, const std::string& id) {
    const DepthCondition depth(5);
    const auto cell = ElementKindCondition::of<Cell>();
    const IdCondition same(id);
    // Kind and identifier are joined in one match, so an element of another kind with the same
    // identifier does not end the firstOnly search.
    const AndCondition match(cell, same);
    SearchResults results;
    results.firstOnly = true;
    root.search(depth, match, results);
    return firstAs<Cell>(results);
}

CorePage* Search::findCenterPage(Block& view) {
    const app::inter::AppBookPanel_I* panel = view.viewRoot();
    // A view without a book panel has no middle to test, so the answer is none.
    if (!panel) return nullptr;
    return findPageFrameDisp(view, panel->xMid(), panel->yMid());
}

CheckBox* Search::findCheckBox(Block& view, double x, double y) {
    const ContainsInverseFormCondition inside(x, y);
    const auto box = ElementKindCondition::of<CheckBox>();
    // The same point test prunes and matches, so a box is reached through levels that contain the
    // point themselves.
    const AndCondition match(box, inside);
    return firstAs<CheckBox>(searchDisp(view, inside, match, true));
}

SearchResults Search::findOneLineForm(Cell& cell, double x, double y) {
    const ContainsInverseFormCondition prune(x, y);
    const ContainsInverseFormCondition inside(x, y);
    const auto line = ElementKindCondition::of<AbsLine>();
    const AndCondition match(inside, line);
    SearchResults results;
    MatrixStack stack = cell.stackFormYesRotation();
    // Set up like searchForm but run through searchOne, which is what limits the answer to a
    // single line.
    cell.searchOne(prune, match, results, Transform::measureTransform(), stack);
    return results;
}

CorePage* Search::findPageFrameDisp(Block& view, double x, double y) {
    const ContainsCondition inside(x, y);
    const ElementKindCondition frame([](const DocElement& e) { return e.isPageFrame(); });
    const AndCondition match(frame, inside);
    DocElement* found = searchDisp(view, inside, match, true).first();
    // The match is the frame element, while callers want the page it belongs to.
    return found ? found->page() : nullptr;
}

// Collects all touched frames, without firstOnly, because the nearest can be known only after
// comparing them. With pages at x 0 to 612 and 630 to 1242 and a point at x 612, level with both
// centres, the distances are 306 and 324, so the left page wins.
CorePage* Search::findPageTouching(Block& view, double x, double y) {
    const ContainsCondition inside(x, y);
    const TouchesCondition touches(x, y, 0, 0);
    const OrCondition prune(inside, touches);
    const ElementKindCondition frame([](const DocElement& e) { return e.isPageFrame(); });
    const AndCondition match(frame, touches);
    const SearchResults results = searchDisp(view, prune, match);
    CorePage* best = nullptr;
    // Means nothing until best is set. The test for an empty best below is needed because no
    // distance is less than this starting 0.
    double bestDistance = 0;
    for (const auto& e : results.elements) {
        CorePage* page = e->page();
        if (!page) continue;
        const RectDouble r = page->rectMidderDisp();
        const double d = std::hypot((r.x + r.x2) / 2 - x, (r.y + r.y2) / 2 - y);
        // Only a strictly nearer page replaces the best: the first found wins a
        // tie.
        if (!best || d < bestDistance) {
            best = page;
            bestDistance = d;
        }
    }
    return best;
}

SearchResults Search::findPartTouching(Block& view, double x, double y) {
    const ContainsCondition inside(x, y);
    // The same 6-unit margin serves the prune, so a point just outside a level above can still
    // lead to a part there.
    const TouchesCondition touches(x, y, 0, 6);
    const OrCondition prune(inside, touches);
    // The kind first: the levels above the parts are not measured twice.
    const PartCondition part;
    const AndCondition match(part, touches);
    return searchDisp(view, prune, match);
}

// Returns overlapping cells together and leaves the choice to the caller; findTopCellForm relies
// on this, and on the kind test for its cast.
SearchResults Search::findPartsContainingForm(Block& root, double x, double y) {
    const ContainsInverseFormCondition inside(x, y);
    const auto cell = ElementKindCondition::of<Cell>();
    const AndCondition match(inside, cell);
    SearchResults results;
    // The root's own transform is not applied: the point is in its form
    // coordinates.
    MatrixStack stack;
    root.search(inside, match, results, Transform::measureTransform(), stack);
    return results;
}

// A drag from (200, 150) to (80, 40) is searched as x 80 to 200 and y 40 to 150. The levels above
// a part must pass the same crossing or enclosing test as the part itself, and a level without a
// boundary is cut off with all below it.
SearchResults Search::findPartsIntersecting(Block& view, const AbsRect& rect) {
    // Both tests take the rectangle with its corners in order, so that a
    // marquee dragged up or to the left crosses what it covers.
    const RectDouble norm(nanMin(rect.x, rect.x2), nanMin(rect.y, rect.y2), nanMax(rect.x, rect.x2),
                          nanMax(rect.y, rect.y2));
    const IntersectsCondition crosses(norm);
    const EnclosesCondition encloses(norm);
    const OrCondition meets(crosses, encloses);
    const HasBoundryCondition any;
    const AndCondition prune(any, meets);
    const PartCondition part;
    const AndCondition match(part, meets);
    return searchDisp(view, prune, match);
}

Cell* Search::findTopCellForm(Block& root, double x, double y) {
    const SearchResults cells = findPartsContainingForm(root, x, y);
    // Starts as none, so the first cell is taken whatever its key, even a negative one. With keys
    // 3, 7, 7 the second cell is kept.
    Cell* top = nullptr;
    for (const auto& e : cells.elements) {
        auto& cell = static_cast<Cell&>(*e);
        // Keys of cells in different parents are compared as they are.
        if (!top || cell.zOrder() > top->zOrder()) top = &cell;
    }
    return top;
}

// Each step narrows the one before and ends with none when it finds nothing. The topmost cell
// decides: where it has no line at the point, a token in a cell beneath it is not looked for.
AbsToken* Search::findTopTokenForm2(Block& view, double x, double y) {
    Cell* cell = findTopCellForm(view, x, y);
    if (!cell) return nullptr;
    const SearchResults lines = findOneLineForm(*cell, x, y);
    if (lines.elements.empty()) return nullptr;
    const SearchResults tokens = findAllTokenForm(static_cast<AbsLine&>(*lines.elements.front()), x, y);
    return firstAs<AbsToken>(tokens);
}

}  // namespace zarto::doc::core
