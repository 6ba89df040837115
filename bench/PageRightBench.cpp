// Page Right in the started program: a 1,000-page book of 20 shapes a page
// in the eight-page view. One step is the command's actionPerformed (the
// window's lock, the recorded paging operation, the repaint and paint of the
// book panel into its backing image, the refresh of every control). The
// reference draws what that step shows with a bare QPainter into an image
// of the same size: the grey, eight pages with their shadows, 160 shapes.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchProgram.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsPageAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

using namespace zarto::doc::core;

namespace {

constexpr int kPages = 1000, kShapesPerPage = 20, kPagesShown = 8;

// The shapes of a page: two rows of ten, rectangles and ellipses by turns.
RectDouble shapeAt(int i) {
    const double x = 40 + (i % 10) * 55, y = 100 + (i / 10) * 300;
    return {x, y, x + 40, y + 30};
}

struct Program {
    Program() {
        home = zarto::bench::startProgram(app, "zarto-pageright-bench");
        auto& w = *app.mainWindow();
        if (!w.ua().activeBook()) return;
        CoreBook& book = *w.ua().activeBook();
        while (book.pageCount() < kPages) book.addNewPage();
        for (int p = 0; p < kPages; ++p)
            for (int i = 0; i < kShapesPerPage; ++i) {
                const RectDouble r = shapeAt(i);
                Ref<Part> s = i % 2 ? Ref<Part>(RectPart::brandNew(r.x, r.y, r.x2, r.y2))
                                    : Ref<Part>(EllipsePart::brandNew(r.x, r.y, r.x2, r.y2));
                s->graphStyle(GraphStyle::defaultStyle());
                book.pageFrameAt(p).add(s);
            }
        w.ua().eightPageModeAction();
        // All eight pages on the canvas, as the reference draws them.
        w.ua().fitBookAction();
        QCoreApplication::processEvents();
        right = w.command<zartofx::uiBuild::BrisVale::FX_PageRightAction>();
        panel = dynamic_cast<zartofx::app::core::FX_AppBookPanel*>(w.rootPanel()->activeBookPanel());
    }
    ~Program() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    std::filesystem::path home;
    zartofx::uiBuild::BrisVale::ZartoFX app;
    zartofx::uiBuild::BrisVale::FX_PageRightAction* right = nullptr;
    zartofx::app::core::FX_AppBookPanel* panel = nullptr;
};

Program& program() {
    static Program* p = new Program();
    return *p;
}

void BM_PageRight_EightPageView(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Program& p = program();
    if (!p.right || !p.panel || p.panel->canvas()->backingImage().isNull())
        return state.SkipWithError("the window shows no book");
    auto& ua = p.app.mainWindow()->ua();
    for (auto _ : state) {
        if (!ua.canPageRight()) {
            state.PauseTiming();
            ua.pageFirstAction();
            state.ResumeTiming();
        }
        p.right->actionPerformed(nullptr);
    }
    const QImage& image = p.panel->canvas()->backingImage();
    state.counters["canvasW"] = image.width();
    state.counters["canvasH"] = image.height();
    state.counters["zoom"] = ua.activeAdapter()->transform().zoom;
}
BENCHMARK(BM_PageRight_EightPageView)->Unit(benchmark::kMillisecond);

// The same picture drawn bare: two rows of four shadowed pages, scaled to fit.
void BM_PageRight_PlainQPainter(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Program& p = program();
    const QSize size = p.panel ? p.panel->canvas()->backingImage().size() : QSize(1000, 800);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const double gap = 18, pageW = 612, pageH = 792;
    const double scale = std::min(size.width() / (4 * (pageW + gap) + gap), size.height() / (2 * (pageH + gap) + gap));
    for (auto _ : state) {
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.fillRect(image.rect(), QColor(210, 210, 210));
        g.scale(scale, scale);
        for (int k = 0; k < kPagesShown; ++k) {
            g.save();
            g.translate(gap + (k % 4) * (pageW + gap), gap + (k / 4) * (pageH + gap));
            g.fillRect(QRectF(4, 4, pageW, pageH), QColor(160, 160, 160));
            g.fillRect(QRectF(0, 0, pageW, pageH), Qt::white);
            g.setPen(QPen(Qt::black, 1.0));
            g.setBrush(Qt::white);
            for (int i = 0; i < kShapesPerPage; ++i) {
                const RectDouble r = shapeAt(i);
                const QRectF q(r.x, r.y, r.w, r.h);
                i % 2 ? g.drawRect(q) : g.drawEllipse(q);
            }
            g.restore();
        }
        g.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PageRight_PlainQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
