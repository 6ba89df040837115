#pragma once
// A book shown in a view for hit-testing tests: panel > adapter > view with
// three real page frames of one book, and the text stand-ins (lines and
// tokens whose rectangles the test sets) for cells with text.
//
// Display = 2 * view form - 200 (zoom 2, scroll 200, 200). Frames in view
// form coordinates: 0 at (100, 100)-(730, 910), 1 at (730, 100)-(1360, 910)
// (side by side), 2 at (100, 1000)-(730, 1810); in display coordinates 0 at
// (0, 0)-(1260, 1620), 1 at (1260, 0)-(2520, 1620), 2 at (0, 1800)-(1260,
// 3420). Each page lies half a page gap (9) inside its frame.
#include <vector>

#include "support/ViewStandIns.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::test {

// A token over a rectangle in its line's frame.
class FixedToken : public AbsToken {
public:
    FixedToken(double x, double y, double x2, double y2);
    Ref<CoreComponent> newClone() const override { return makeRef<FixedToken>(0, 0, 0, 0); }
    // It takes no caret and counts as a pad for walks.
    bool isVisibleToken() const override { return false; }
    void enterLeftCursor(TokenRef&, int32_t) override {}
    void enterRightCursor(TokenRef&, int32_t) override {}
    void enterRightChar(TokenRef&, int32_t) override {}
    void takeCursorAtFormat(TokenRef&, double, double) override {}
    void takeCursorAtLineFormat(TokenRef&, double) override {}
};

// A line over a rectangle in its canvas's frame.
class FixedLine : public AbsLine {
public:
    FixedLine(double x, double y, double x2, double y2);
    // Appends a token over the rectangle (in this line's frame).
    FixedToken& addToken(double x, double y, double x2, double y2);
    Ref<CoreComponent> newClone() const override { return makeRef<FixedLine>(0, 0, 0, 0); }
};

// A group: a part holding member parts (which are not parts of the page).
class TestGroup : public TestPart {
public:
    TestGroup(double x, double y, double x2, double y2, std::string name = "group");
    // Adds the member (its rectangle in the group's frame) and returns it.
    template <class T>
    T& member(Ref<T> part) {
        T& p = *part;
        add(Ref<DocComposite>(std::move(part)));
        return p;
    }
};

// A radio group: its members count as parts of their own.
class TestRadioGroup : public TestGroup {
public:
    using TestGroup::TestGroup;
    bool isRadioGroup() const override { return true; }
};

struct SearchView {
    SearchView();
    ~SearchView();
    SearchView(const SearchView&) = delete;
    SearchView& operator=(const SearchView&) = delete;

    Ref<CoreBook> book;
    Ref<StubPanel> panel;
    Ref<StubAdapter> adapter;
    Ref<PlacedPagesView> view;
    std::vector<Ref<app::core::PageFrame>> frames;

    CorePage& page(int i) const { return *frames[i]->page(); }
    // Puts the part onto page i (it takes the next z-order key there).
    template <class T>
    T& place(int i, Ref<T> part) {
        T& p = *part;
        page(i).add(Ref<DocComposite>(std::move(part)));
        return p;
    }
    // A new cell on page i, its rectangle in page coordinates.
    Cell& cell(int i, double x, double y, double x2, double y2);
    // Appends a line to the cell's text (before the bottom pad line).
    static FixedLine& addLine(Cell& cell, double x, double y, double x2, double y2);
    // A view form point as a display point.
    static PointDouble disp(double fx, double fy) { return PointDouble(2 * fx - 200, 2 * fy - 200); }
    // A point in page i's coordinates as a view form point.
    PointDouble formOnPage(int i, double px, double py) const;
};

}  // namespace zarto::test
