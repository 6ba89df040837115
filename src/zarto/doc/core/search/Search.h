#pragma once
// Hit testing over a view: the page, page frame, part, check box, cell, line
// or token at a point, the parts crossing or inside a rectangle, and a cell
// by identifier. The view is the element a book adapter shows; display
// points are in the book panel's coordinates, form points in the view's.
// Each query builds its conditions and results afresh and keeps nothing.
// Elements answered as pointers belong to the tree they were found in.
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/search/Condition.h"

namespace zarto::doc::core {

class Search {
public:
    Search() = delete;

    // The tokens of the line whose form rectangles contain the point, in text
    // order.
    static SearchResults findAllTokenForm(AbsLine& line, double x, double y);
    // The first cell below root (no deeper than the part level) with exactly
    // this identifier, or none.
    static Cell* findCell(DocComposite& root, const std::string& id);
    // The page under the middle of the book panel that shows the view, or none.
    static CorePage* findCenterPage(Block& view);
    // The check box under the point, the lowest in z order when they overlap, or
    // none.
    static CheckBox* findCheckBox(Block& view, double x, double y);
    // At most one line: the first line of the cell containing the point.
    static SearchResults findOneLineForm(Cell& cell, double x, double y);
    // The page of the first page frame containing the point, or none.
    static CorePage* findPageFrameDisp(Block& view, double x, double y);
    // Of the pages whose frames the point touches, the one with the nearest
    // centre (the first found on a tie), or none.
    static CorePage* findPageTouching(Block& view, double x, double y);
    // Every part whose outline the point touches, up to 6 display units outside
    // it.
    static SearchResults findPartTouching(Block& view, double x, double y);
    // Every cell whose form rectangle contains the point.
    static SearchResults findPartsContainingForm(Block& root, double x, double y);
    // Every part that the rectangle crosses or encloses; the corners may come in
    // any order.
    static SearchResults findPartsIntersecting(Block& view, const AbsRect& rect);
    // The cell at the point with the greatest z-order key (the first found on
    // equal keys), or none.
    static Cell* findTopCellForm(Block& root, double x, double y);
    // The first token at the point in the first line of the topmost cell, or
    // none.
    static AbsToken* findTopTokenForm2(Block& view, double x, double y);
};

}  // namespace zarto::doc::core
