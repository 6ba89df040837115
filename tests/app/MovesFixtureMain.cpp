// Writes, through the program's own writer, a package of one book of two
// empty-backed Letter pages whose first page holds the parts the moving,
// resizing and deleting gestures are tried on in the real program: a filled
// rectangle, an image of 200 x 100 points (its ratio kept by any resize), an
// open path of three points (filled pale green between its ends), and two
// small rectangles to band together.
// Strong outlines and fills, so that each one is found on a screenshot.
#include <QImage>

#include "FixturePackage.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace {

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

void styled(Part& p, std::optional<ZrtColor> fill, ZrtColor line) {
    p.graphStyle(GraphStyle::newGraphStyle(fill, line, 3.0, 1.0));
}

// Checks of 20 pixels, so that a stretched picture shows at once.
Ref<zartofx::sys::fx::ZrtFxImage> checks(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, (x / 20 + y / 20) % 2 ? QColor(200, 40, 40) : QColor(250, 220, 60));
    return makeRef<zartofx::sys::fx::ZrtFxImage>(img);
}

}  // namespace

int main(int argc, char** argv) {
    return zarto::test::writeFixturePackage(argc, argv, "zarto_moves_fixture", "Moves", [](CoreBook& book) {
        CorePage& page = book.pageFrameAt(0);
        auto rect = RectPart::brandNew(100, 100, 250, 200);
        styled(*rect, ZrtColor(255, 128, 0, 255), ZrtColor(0, 0, 255, 255));
        page.add(rect);
        page.add(CoreImage::brandNew(checks(200, 100), 100, 300, 200, 100));
        auto path = Path::brandNew();
        path->startNewSubpath();
        path->appendSegment(makeRef<MoveSegment>(350, 350));
        path->appendSegment(makeRef<LineSegment>(450, 280));
        path->appendSegment(makeRef<LineSegment>(550, 350));
        styled(*path, ZrtColor(200, 255, 200, 255), ZrtColor(0, 128, 0, 255));
        page.add(path);
        auto a = RectPart::brandNew(100, 550, 200, 650);
        styled(*a, ZrtColor(128, 192, 255, 255), ZrtColor(0, 0, 0, 255));
        page.add(a);
        auto b = RectPart::brandNew(300, 550, 400, 650);
        styled(*b, ZrtColor(255, 200, 230, 255), ZrtColor(128, 0, 128, 255));
        page.add(b);
    });
}
