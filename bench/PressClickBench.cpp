// A click of the selection tool on a part of a page of 1,000 shapes (and of
// 10, the same target among fewer): the hit test of the press alone, against
// a plain loop over the same display rectangles in a std::vector (the outer
// rectangle grown by 6, the inside excluded), and the whole click, from the
// press on the book selection to the handles painted into the backing
// image (the press selects the part in a new marquee, the release is a
// click, the dirty area is painted as the book panel paints it).
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "BenchApp.h"
#include "BenchPanels.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

using namespace zarto::doc::core;
using zartofx::sys::fx::FX_GraphicContext;

namespace {

constexpr int kW = 900, kH = 900;
// Shapes 10 by 16 on a grid of 15 by 30 page units; the target is the one
// at column 20 of row 12, pressed 2 units above the middle of its top edge.
constexpr int kColumns = 40, kTargetColumn = 20, kTargetRow = 12;

// The panel merges every repaint request into one dirty rectangle, as the
// book panel does.
class MergingPanel : public zarto::bench::BenchBookPanel {
public:
    bool any = false;
    void repaint(const RectDouble& r) override {
        if (!any) {
            dirty = r;
        } else {
            dirty = RectDouble(std::min(dirty.x, r.x), std::min(dirty.y, r.y), std::max(dirty.x2, r.x2),
                               std::max(dirty.y2, r.y2));
        }
        any = true;
    }
};

struct Page {
    explicit Page(int parts) {
        zarto::bench::widgetsApp();
        auto book = CoreBook::brandNew();
        CorePage& page = book->addNewPage();
        zarto::bench::showAtZoomOne(panel, pack, book);
        // All 1,000 over the grid, or 10 along the target's row around it.
        for (int i = 0; i < parts; ++i) {
            const int column = parts >= kColumns ? i % kColumns : kTargetColumn - parts / 2 + i;
            const int row = parts >= kColumns ? i / kColumns : kTargetRow;
            const double x = 10 + column * 15.0, y = 10 + row * 30.0;
            Ref<Part> p = i % 2 ? Ref<Part>(RectPart::brandNew(x, y, x + 10, y + 16))
                                : Ref<Part>(EllipsePart::brandNew(x, y, x + 10, y + 16));
            p->graphStyle(GraphStyle::defaultStyle());
            page.add(p);
            const RectDouble r = p->rectMidderDisp();
            rects.push_back({r.x, r.y, r.x2, r.y2});
            if (column == kTargetColumn && row == kTargetRow) {
                pressX = (r.x + r.x2) / 2;
                pressY = r.y - 2;
            }
        }
        // The whole page painted once, as a first show does.
        FX_GraphicContext gc(panel.adapter->tranDisp(), 1, image);
        const RectDouble all(0, 0, kW, kH);
        panel.adapter->paint(gc, all);
    }
    ~Page() { panel.adapter->parent(nullptr); }
    zarto::tool::tip::Tool& tool() const { return *panel.adapter->tool(); }

    struct Rect {
        double x, y, x2, y2;
    };
    zarto::bench::BenchPackPanel pack;
    MergingPanel panel;
    QImage image{kW, kH, QImage::Format_ARGB32_Premultiplied};
    std::vector<Rect> rects;
    double pressX = 0, pressY = 0;
};

Page& page(int parts) {
    if (parts == 10) {
        static auto* p = new Page(10);
        return *p;
    }
    static auto* p = new Page(1000);
    return *p;
}

void BM_ClickHitTest_Search(benchmark::State& state) {
    Page& p = page(static_cast<int>(state.range(0)));
    zarto::app::core::AbsBookView& view = *p.panel.adapter->view();
    for (auto _ : state) {
        SearchResults found = Search::findPartTouching(view, p.pressX, p.pressY);
        if (found.elements.size() != 1) state.SkipWithError("the press should touch one part");
        benchmark::DoNotOptimize(found.elements.data());
    }
}
BENCHMARK(BM_ClickHitTest_Search)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ClickHitTest_PlainLoop(benchmark::State& state) {
    Page& p = page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<const Page::Rect*> found;
        for (const Page::Rect& r : p.rects) {
            const bool inOuter =
                p.pressX >= r.x - 6 && p.pressX <= r.x2 + 6 && p.pressY >= r.y - 6 && p.pressY <= r.y2 + 6;
            const bool inside = p.pressX > r.x && p.pressX < r.x2 && p.pressY > r.y && p.pressY < r.y2;
            if (inOuter && !inside) found.push_back(&r);
        }
        if (found.size() != 1) state.SkipWithError("the press should touch one part");
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_ClickHitTest_PlainLoop)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ClickToHandlesPainted(benchmark::State& state) {
    Page& p = page(static_cast<int>(state.range(0)));
    zarto::tool::tip::Tool& tool = p.tool();
    zarto::doc::events::CoreMouseEvent e;
    for (auto _ : state) {
        p.panel.any = false;
        tool.currentTip()->mousePressed(e, p.pressX, p.pressY);
        tool.currentTip()->mouseReleased(e, p.pressX, p.pressY);
        FX_GraphicContext gc(p.panel.adapter->tranDisp(), 1, p.image);
        gc.pushClip("FX_AppBookPanel", p.panel.dirty);
        gc.fillRectDisp(p.panel.dirty, zarto::doc::supp::ZrtColor(200, 200, 200, 255));
        p.panel.adapter->paint(gc, p.panel.dirty);
        gc.popClip();
        state.PauseTiming();
        if (tool.currentTip() == tool.defaultTip()) state.SkipWithError("the click should select the part");
        // Back to the book selection for the next click.
        p.pack.manager->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickToHandlesPainted)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
