// Writes, through the program's own writer, a package of one book of two
// pages, each with three overlapping filled rectangles: red, green and blue
// on page 1, cyan, magenta and yellow on page 2, bottom to top. Copying the
// middle one of page 1 and pasting it onto page 2 shows on screen where it
// lands in the stacking order.
#include "FixturePackage.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)

void filled(CorePage& page, double x, double y, double x2, double y2, int r, int g, int b) {
    auto made = RectPart::brandNew(x, y, x2, y2);
    made->graphStyle(GraphStyle::newGraphStyle(zarto::doc::supp::ZrtColor(r, g, b, 255),
                                               zarto::doc::supp::ZrtColor(0, 0, 0, 255), 1.0, 1.0));
    page.add(made);
}

}  // namespace

int main(int argc, char** argv) {
    return zarto::test::writeFixturePackage(argc, argv, "zarto_stack_fixture", "Stack", [](CoreBook& book) {
        CorePage& first = book.pageFrameAt(0);
        filled(first, 100, 100, 300, 250, 220, 40, 40);
        filled(first, 200, 170, 400, 320, 40, 170, 60);
        filled(first, 300, 240, 500, 390, 40, 70, 220);
        CorePage& second = book.pageFrameAt(1);
        filled(second, 60, 60, 260, 210, 40, 200, 210);
        filled(second, 150, 120, 350, 270, 210, 50, 200);
        filled(second, 330, 260, 530, 410, 240, 220, 40);
    });
}
