#pragma once
// A book of pages shown two side by side at one display pixel a point, with
// a marquee on the view's tool (not current), for the selection tests. At
// that zoom a form point (x, y) of page n shows at (18 + 630 n + x, 18 + y):
// the view leaves a gap of 18 around its pages and between them.
#include <vector>

#include "support/AppStandIns.h"
#include "support/FakeImage.h"
#include "zarto/app/core/PageView.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::test {

struct SelectionFixture {
    explicit SelectionFixture(int pages = 2) : f(pages) {
        f.adapter->transform().zoom = 1.0;
        f.adapter->transform().dpp = 1.0;
        f.pageView(1, 2, 2);
        marquee = makeRef<tool::sel::Marquee>();
        marquee->ownTool(&f.tool());
        marquee->init();
    }

    CorePage& page(int32_t n) const { return f.book->pageFrameAt(n); }
    template <class P>
    Ref<P> put(Ref<P> part, int32_t pageNumber = 0) {
        page(pageNumber).add(part);
        return part;
    }
    Ref<RectPart> rect(double x, double y, double x2, double y2, int32_t pageNumber = 0) {
        return put(RectPart::brandNew(x, y, x2, y2), pageNumber);
    }
    // An open figure through the points, in order.
    Ref<Path> path(const std::vector<std::pair<double, double>>& points, int32_t pageNumber = 0) {
        auto p = Path::brandNew();
        p->startNewSubpath();
        bool first = true;
        for (auto [x, y] : points) {
            if (first)
                p->appendSegment(makeRef<MoveSegment>(x, y));
            else
                p->appendSegment(makeRef<LineSegment>(x, y));
            first = false;
        }
        return put(p, pageNumber);
    }
    Ref<CoreImage> image(double x, double y, double w, double h, int32_t pageNumber = 0) {
        return put(CoreImage::brandNew(makeRef<FakeImage>(40, 30), x, y, w, h), pageNumber);
    }
    // The display x of a page's form x.
    static double dispX(double x, int32_t pageNumber = 0) { return 18 + 630 * pageNumber + x; }
    static double dispY(double y) { return 18 + y; }
    std::vector<std::string>& console() { return f.window.console.calls; }

    AppFixture f;
    Ref<tool::sel::Marquee> marquee;
};

}  // namespace zarto::test
