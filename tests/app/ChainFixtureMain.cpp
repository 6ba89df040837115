// Writes, through the program's own writer, a package of one book of two
// pages: page 1 holds a text frame whose text runs well past its bottom,
// page 2 an empty frame, both outlined so that they can be found on screen:
// for chaining the two in the real program. The text is laid out in the
// shipped fonts, as the program lays it out, so that the file opens with
// the lines it would have had.
#include <charconv>
#include <string>

#include "FixturePackage.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace {

using namespace zarto::doc::core;

Cell& outlinedFrame(CorePage& page, double x, double y, double x2, double y2) {
    auto made = Cell::brandNew(x, y, x2, y2);
    Cell& c = *made;
    page.add(made);
    c.graphStyle(GraphStyle::newGraphStyle(std::nullopt, zarto::doc::supp::ZrtColor(0, 0, 0, 255), 1.0, 1.0));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    return zarto::test::writeFixturePackage(argc, argv, "zarto_chain_fixture", "Chain", [](CoreBook& book) {
        // Numbered sentences, so that where the text breaks off and where it
        // goes on can be read on a screenshot.
        std::u16string text;
        for (int n = 1; n <= 60; ++n) {
            char digits[4];
            char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
            text += u"Sentence ";
            text += std::u16string(digits, end);
            text += u" runs on across the frame. ";
        }
        Cell& full = outlinedFrame(book.pageFrameAt(0), 100, 100, 400, 300);
        zarto::test::TextFixture::setText(full, text);
        full.shift33(nullptr);
        outlinedFrame(book.pageFrameAt(1), 100, 100, 400, 500).shift33(nullptr);
    });
}
