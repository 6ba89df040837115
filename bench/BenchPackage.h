/*
 * Fills a caller's book in place, page by page, from fixed tables and loop indices with nothing
 * random, so that each run gets the same shapes, styles and words. A page takes its shapes first
 * and then its cells, whose text goes token by token into the lines of the cell's canvas. The
 * number of words written goes back to the caller.
 */
#pragma once
// The text-filled package of the save and open benchmarks: 1,000 pages, each
// of 20 parts (shapes in three styles, a line pair, two check boxes, a path,
// a group) and three cells holding 200 words of text in lines of ten, some
// words in a fragment style of their own, and one expression field a cell.
#include <cstddef>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"

namespace zarto::bench {

constexpr int kTextPages = 1000;
constexpr int kTextWordsPerPage = 200;

// Fills a new package's book with the pages; answers how many words it wrote.
inline size_t fillTextPages(doc::core::CoreBook& book) {
    using namespace doc::core;  // NOLINT(google-build-using-namespace)
    constexpr int kWordsPerLine = 10;
    constexpr int kCells = 3;
    static const char16_t* const kWords[] = {u"Lorem",  u"ipsum", u"dolor",  u"sit",      u"amet,", u"caf\u00e9",
                                             u"tempor", u"magna", u"aliqua", u"n\u00e6r", u"<ut>",  u"&enim"};
    // Made once and handed to parts on all pages. The index i % 3 picks one, so of the eight
    // rectangles three get the first style, three the second and two the null style.
    const Ref<const Style> styles[] = {GraphStyle::newGraphStyle(doc::supp::ZrtColor(0xFF0000), std::nullopt, 0.5, 1.0),
                                       GraphStyle::newGraphStyle(std::nullopt, doc::supp::ZrtColor(0x0000FF), 2.0, 0.5),
                                       GraphStyle::nullStyle()};
    const Ref<const FragmentStyle> emphasis = FragmentStyle::newFragmentStyle(
        "X", doc::supp::ZrtColor(0x800000), TextStyle::UNDERLINE_UNSET, -1.0, 87.0, 88.0);
    size_t words = 0;
    for (int p = 0; p < kTextPages; ++p) {
        CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
        // 17 shapes and boxes, then 3 cells: 20 parts.
        for (int i = 0; i < 8; ++i) {
            auto r = RectPart::brandNew(10 + i, 20 + i, 110 + i * 3.5, 70.25 + i);
            r->graphStyle(styles[i % 3]);
            page.add(r);
        }
        for (int i = 0; i < 3; ++i) {
            auto e = EllipsePart::brandNew(200, 300 + i * 20, 260.5, 315 + i * 20);
            e->graphStyle(styles[i % 3]);
            e->rotation(i * 15.0);
            page.add(e);
        }
        for (int i = 0; i < 2; ++i) {
            // Made with makeRef and not with a brandNew call, so the UUID and the boundary are set
            // by hand.
            auto l = makeRef<LinePart>();
            l->setUUID();
            l->boundary().rect(makeRef<RectDouble>(0, i * 10.0, 500.0, i * 10.0 + 0.5));
            page.add(l);
        }
        for (int i = 0; i < 2; ++i) {
            auto b = CheckBox::brandNew(400, 30 + i * 20, 412, 42 + i * 20);
            b->name(i == 0 ? "agree" : "");
            b->value(i == 0 ? Bool::TRUE() : Bool::FALSE());
            page.add(b);
        }
        auto path = Path::brandNew();
        path->startNewSubpath();
        path->appendSegment(makeRef<MoveSegment>(0, 0));
        path->appendSegment(makeRef<LineSegment>(10.5, 0));
        path->appendSegment(makeRef<CubicSegment>(12, 1, 14, 3, 10.5, 10));
        path->closeSubpath();
        page.add(path);
        // The group counts as one part whatever it holds: 8 rectangles, 3 ellipses, 2 lines, 2
        // boxes, the path and the group make 17.
        auto group = Group::brandNew();
        group->add(RectPart::brandNew(300, 300, 340, 340));
        group->add(EllipsePart::brandNew(350, 300, 390, 340));
        page.add(group);
        for (int c = 0; c < kCells; ++c) {
            auto cell = Cell::brandNew(36, 100 + c * 200, 576, 280 + c * 200);
            Cell& ref = *cell;
            page.add(cell);
            TextCanvas& canvas = *ref.textCanvas();
            // A new cell's canvas already has a line between its top and bottom lines, and the
            // text starts there; the cast relies on that line being a VisibleLine.
            auto* line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
            // The remainder goes to the first cells: 200 / 3 is 66 with 2 left over, so the cells
            // get 67, 67 and 66 words.
            const int n = kTextWordsPerPage / kCells + (c < kTextWordsPerPage % kCells ? 1 : 0);
            for (int w = 0; w < n; ++w) {
                // New lines start at words 10, 20 and so on to 60, so a cell of 67 words has seven
                // lines, the last of 7 words.
                if (w > 0 && w % kWordsPerLine == 0) {
                    Ref<VisibleLine> next = VisibleLine::newLine();
                    // The plain pointer is taken before the move, which leaves the reference
                    // empty; the canvas then holds the line.
                    line = next.get();
                    canvas.insertBefore(*canvas.bottomLine(), std::move(next));
                }
                // Words 3, 10, 17 and so on are emphasised: ten in a cell of 67 words, nine in one
                // of 66.
                const Ref<const FragmentStyle> style = w % 7 == 3 ? emphasis : FragmentStyle::nullStyle();
                // Inserting before the right pad keeps the tokens in order and the pad last. The
                // 12 must match the length of kWords; adding p starts each page one word further
                // on.
                line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[(p + w) % 12], style));
                line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" ", style));
                ++words;
            }
            // One expression field a cell.
            line->insertBefore(*line->rightPad(), makeRef<ExpToken>("2*3", FragmentStyle::nullStyle()));
        }
    }
    // With 200 words on each of 1,000 pages this is 200,000; blanks and expression fields are not
    // counted.
    return words;
}

}  // namespace zarto::bench
