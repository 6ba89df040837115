// Left Align of 200 selected rectangles on one page of the running
// program, from the press of the console's button to the end of the
// window's refresh: the composite, one recorded move per rectangle, the
// repaints and the paint of the canvas. The reference is the same 200 left
// edges set on plain rectangle structs and one QPainter paint of the
// rectangles with their nine handle squares into an image of the canvas's
// size, with no class of the product.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <vector>

#include "BenchProgram.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

using namespace zarto::doc::core;

namespace {

constexpr int kParts = 200;
// The rectangles stand in a 20 by 10 grid on the page, 24 by 16 each.
double gridX(int i) { return 120 + (i % 20) * 22.0; }
double gridY(int i) { return 60 + (i / 20) * 60.0; }

struct Program {
    Program() {
        zarto::bench::startProgram(app, "align");
        auto& w = *app.mainWindow();
        CorePage& page = w.ua().activeBook()->pageFrameAt(0);
        zarto::tool::tip::Tool& tool = *w.ua().tool();
        marquee = makeRef<zarto::tool::sel::Marquee>();
        marquee->ownTool(&tool);
        marquee->init();
        for (int i = 0; i < kParts; ++i) {
            Ref<RectPart> r = RectPart::brandNew(gridX(i), gridY(i), gridX(i) + 24, gridY(i) + 16);
            r->graphStyle(GraphStyle::defaultStyle());
            page.add(r);
            parts.push_back(r.get());
            marquee->addPart(r.get());
        }
        tool.replaceWith(*marquee);
        w.updateUI();
    }
    zartofx::uiBuild::BrisVale::ZartoFX app;
    Ref<zarto::tool::sel::Marquee> marquee;
    std::vector<RectPart*> parts;
};

void BM_LeftAlign200_Program(benchmark::State& state) {
    static Program* p = new Program();
    QPushButton& leftAlign = *p->app.mainWindow()->console()->geometryButton(1).fxButton();
    int n = 0;
    for (auto _ : state) {
        // The active rectangle's left edge goes back and forth by 10, so
        // that every press moves all the others.
        state.PauseTiming();
        p->parts.front()->boundary().moveBy(++n % 2 ? 10 : -10, 0);
        state.ResumeTiming();
        leftAlign.click();
    }
}
BENCHMARK(BM_LeftAlign200_Program)->Unit(benchmark::kMillisecond);

struct Box {
    double x, y, x2, y2;
};

void BM_LeftAlign200_PlainQPainter(benchmark::State& state) {
    zarto::bench::widgetsApp();
    QImage image(800, 900, QImage::Format_ARGB32_Premultiplied);
    std::vector<Box> boxes;
    for (int i = 0; i < kParts; ++i) boxes.push_back({gridX(i), gridY(i), gridX(i) + 24, gridY(i) + 16});
    int n = 0;
    for (auto _ : state) {
        const double left = boxes.front().x + (++n % 2 ? 10 : -10);
        boxes.front().x2 += left - boxes.front().x;
        boxes.front().x = left;
        for (size_t i = 1; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            // The edge moves; past the opposite edge the box moves whole.
            if (left > b.x2) b.x2 = left + (b.x2 - b.x);
            b.x = left;
        }
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 800, 900), QColor(210, 210, 210));
        p.fillRect(QRect(18, 18, 612, 792), Qt::white);
        for (const Box& b : boxes) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(b.x, b.y, b.x2 - b.x, b.y2 - b.y));
            p.setPen(QColor(0, 0, 255));
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    p.drawRect(QRectF(b.x + c * (b.x2 - b.x) / 2 - 5, b.y + r * (b.y2 - b.y) / 2 - 5, 10, 10));
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_LeftAlign200_PlainQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
