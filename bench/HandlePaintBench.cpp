// The handles of a marquee of 1,000 rectangles (9,000 member squares and the
// frame's 9, 9,009 in all) painted into a backing image through the tool's
// paint of its current tip, as the book panel paints the overlay, against
// bare QPainter drawing the same squares, outlined as the graphic context
// outlines them, from a std::vector made beforehand.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "BenchPanels.h"
#include "BenchText.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

using namespace zarto::doc::core;
using zartofx::sys::fx::FX_GraphicContext;

namespace {

constexpr int kW = 900, kH = 900;

struct Selected {
    zarto::bench::BenchPackPanel pack;
    zarto::bench::BenchBookPanel panel;
    Ref<zarto::tool::sel::Marquee> marquee = makeRef<zarto::tool::sel::Marquee>();
    QImage image{kW, kH, QImage::Format_ARGB32_Premultiplied};
    // The reference's squares and colours, in painting order.
    struct Square {
        QRectF rect;
        QColor color;
        double width;
    };
    std::vector<Square> squares;

    Selected() {
        zarto::bench::widgetsApp();
        auto book = CoreBook::brandNew();
        CorePage& page = book->addNewPage();
        zarto::bench::showAtZoomOne(panel, pack, book);
        zarto::tool::tip::Tool& tool = *panel.adapter->tool();
        marquee->ownTool(&tool);
        marquee->init();
        // 40 by 25 rectangles over the page.
        for (int i = 0; i < 1000; ++i) {
            const double x = 10 + (i % 40) * 15.0, y = 10 + (i / 40) * 30.0;
            auto r = RectPart::brandNew(x, y, x + 12, y + 24);
            page.add(r);
            marquee->addPart(r.get());
        }
        tool.push(*marquee);
        // What the marquee paints, taken once from its handles.
        auto take = [this](const zarto::tool::sel::PartSelection& s) {
            const zarto::doc::supp::ZrtColor c = s.handleColor();
            for (const auto& h : s.handles())
                squares.push_back({QRectF(h->rect().x, h->rect().y, h->rect().w, h->rect().h),
                                   QColor(c.red(), c.green(), c.blue(), c.alpha()), h->lineWidth()});
        };
        for (const auto& s : marquee->selList()) take(*s);
        take(marquee->frameSel());
    }
    ~Selected() { panel.adapter->parent(nullptr); }
};

Selected& selected() {
    static auto* s = new Selected();
    return *s;
}

void BM_PaintMarqueeHandles_Tool(benchmark::State& state) {
    Selected& s = selected();
    const RectDouble all(0, 0, kW, kH);
    for (auto _ : state) {
        FX_GraphicContext gc(s.panel.adapter->tranDisp(), 1, s.image);
        gc.pushClip("FX_AppBookPanel", all);
        s.panel.adapter->tool()->paint(gc, all);
        gc.popClip();
    }
    state.counters["squares"] = static_cast<double>(s.squares.size());
}
BENCHMARK(BM_PaintMarqueeHandles_Tool)->Unit(benchmark::kMillisecond);

void BM_PaintMarqueeHandles_BareQPainter(benchmark::State& state) {
    Selected& s = selected();
    for (auto _ : state) {
        QPainter painter(&s.image);
        painter.setClipRect(QRect(0, 0, kW, kH));
        for (const Selected::Square& q : s.squares) {
            // Four bars around the square, as an outline is drawn.
            const QRectF& r = q.rect;
            const double t = q.width, h = t / 2;
            painter.fillRect(QRectF(r.left() - h, r.top() - h, r.width() + t, t), q.color);
            painter.fillRect(QRectF(r.left() - h, r.bottom() - h, r.width() + t, t), q.color);
            painter.fillRect(QRectF(r.left() - h, r.top() + h, t, r.height() - t), q.color);
            painter.fillRect(QRectF(r.right() - h, r.top() + h, t, r.height() - t), q.color);
        }
    }
    state.counters["squares"] = static_cast<double>(s.squares.size());
}
BENCHMARK(BM_PaintMarqueeHandles_BareQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
