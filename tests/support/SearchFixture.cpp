/*
 * Builds the scene for hit-testing tests and fills it with parts of known rectangles. The
 * constructor wires panel, adapter and view together, then gives each new page of the book a grid
 * cell and a frame in the view; cells, lines and tokens are added afterwards through the helpers.
 * Their rectangles are nested, each in its holder's frame, so formOnPage adds up the offsets on
 * the way to view form coordinates.
 */
#include "support/SearchFixture.h"

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/text/TextCanvas.h"

namespace zarto::test {

using app::core::PageFrame;

FixedToken::FixedToken(double x, double y, double x2, double y2) { boundary().rect(makeRef<RectDouble>(x, y, x2, y2)); }

FixedLine::FixedLine(double x, double y, double x2, double y2) { boundary().rect(makeRef<RectDouble>(x, y, x2, y2)); }

FixedToken& FixedLine::addToken(double x, double y, double x2, double y2) {
    auto token = makeRef<FixedToken>(x, y, x2, y2);
    // The reference is taken before the move, because the handle gives its token away there.
    FixedToken& t = *token;
    add(Ref<DocComposite>(std::move(token)));
    return t;
}

TestGroup::TestGroup(double x, double y, double x2, double y2, std::string name)
    : TestPart(x, y, x2, y2, std::move(name)) {
    holdChildren();
}

SearchView::SearchView()
    : book(CoreBook::brandNew()),
      panel(makeRef<StubPanel>()),
      adapter(makeRef<StubAdapter>()),
      view(makeRef<PlacedPagesView>(book.get())) {
    panel->transform().zoom = 2.0;
    panel->transform().dpp = 1.0;
    adapter->scrollX = 200;
    adapter->scrollY = 200;
    adapter->parent(panel.get());
    adapter->view(view);
    const double at[3][2] = {{100, 100}, {730, 100}, {100, 1000}};
    // Each frame lies half a page gap (9) inside its page's grid cell.
    for (const auto& [x, y] : at) {
        CorePage& page = book->addNewPage();
        view->placeCell(static_cast<int32_t>(page.zOrder()), RectDouble(x - 9, y - 9, x + 621, y + 801));
        auto frame = makeRef<PageFrame>();
        frame->add(Ref<DocComposite>(&page));
        view->add(frame);
        frames.push_back(frame);
    }
}

// The adapter was given the panel as a raw pointer, so that tie is cut before the members are
// released.
SearchView::~SearchView() { adapter->parent(nullptr); }

Cell& SearchView::cell(int i, double x, double y, double x2, double y2) {
    return place(i, Cell::brandNew(x, y, x2, y2));
}

FixedLine& SearchView::addLine(Cell& cell, double x, double y, double x2, double y2) {
    auto line = makeRef<FixedLine>(x, y, x2, y2);
    FixedLine& l = *line;
    TextCanvas& canvas = *cell.textCanvas();
    // Inserting before the bottom line keeps it last, so lines stand in the order they were added.
    canvas.insertBefore(*canvas.bottomLine(), std::move(line));
    return l;
}

// With page 1 framed at (730, 100) and lying 9 inside, its point (10, 20) becomes (749, 129),
// which disp turns into (1298, 58).
PointDouble SearchView::formOnPage(int i, double px, double py) const {
    const Boundary& frame = frames[i]->boundary();
    const Boundary& page = this->page(i).boundary();
    return PointDouble(frame.x() + page.x() + px, frame.y() + page.y() + py);
}

}  // namespace zarto::test
