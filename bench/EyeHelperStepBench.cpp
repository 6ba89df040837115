// Down with the reading line in the started program: a 200,000-word story
// chained through 1,000 frames, one a page, in the one-page view fitted to
// the canvas. One step is the key through the facade (keyPressedUA: the key
// table, the tip, the recorded step with its repaints, the paint of the book
// panel into its backing image and the refresh of the controls). 2,000
// consecutive lines from the story's first are walked again and again; the
// steps within a page and the steps onto the next page are timed apart.
// The reference draws what each step shows with a bare QPainter into an
// image of the same size, from glyph runs prepared beforehand at the places
// the layout gave the words: for a step within a page the band over the two
// lines (the old mark and the new), for a step onto a page the area the
// product shows (the whole page and the grey about it);
// like the product, it walks every step in order and shows each on a
// window-sized image, timing only the steps of the kind.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchGlyphs.h"
#include "BenchProgram.h"
#include "BenchText.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

using namespace zarto::doc::core;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWords = 200000, kPages = 1000, kWordsPerParagraph = 120, kSteps = 2000;

// What one step shows, for the reference: the area painted and the words
// in it, each a glyph run at its place on the canvas.
struct Shown {
    bool newPage = false;
    QRectF area;
    QRectF page;  // the page shown, on a step onto it
    QRectF band;  // the new mark's line
    std::vector<std::pair<QPointF, QGlyphRun>> runs;
};

struct Program {
    Program() {
        home = zarto::bench::startProgram(app, "zarto-eyehelper-bench");
        auto& w = *app.mainWindow();
        if (!w.ua().activeBook()) return;
        story = std::make_unique<zarto::bench::ChainedStory>(*w.ua().activeBook(), kWords, kPages, kWordsPerParagraph);
        story->layout();
        w.ua().pageModeAction();
        w.ua().fitBookAction();
        QCoreApplication::processEvents();
        w.ua().activateEyeHelperTool();
        panel = dynamic_cast<zartofx::app::core::FX_AppBookPanel*>(w.rootPanel()->activeBookPanel());
        if (!panel || !w.ua().isEyeHelperTool()) return;
        first = story->chain.front()->textCanvas()->topLine()->nextVisLine();
        record();
    }
    ~Program() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    zarto::sys::actions::UserActions& ua() const { return app.mainWindow()->ua(); }
    zarto::app::core::BookAdapter& adapter() const { return *ua().activeAdapter(); }
    zarto::tool::tip::EyeHelperTooltip& eye() const {
        return static_cast<zarto::tool::tip::EyeHelperTooltip&>(*adapter().tool()->eyeHelperTip());
    }

    // The mark back on the story's first line, page 1 shown, all painted.
    void restart() {
        adapter().view()->pageGoTo(0);
        eye().setLine(first);
        panel->paintCanvas_FX();
        QCoreApplication::processEvents();
        next = 0;
    }
    // One Down as the canvas's key filter hands it over, then the panel
    // painted (a no-op when the step painted already).
    void down() const {
        zarto::doc::events::CoreKeyEvent e;
        e.keyCode = 40;
        ua().keyPressedUA(e);
        panel->paintCanvas_FX();
    }
    // The step of the walk, timed; then the canvas's own events, untimed.
    // `cpu` gets the process's processor time in the step, painting threads
    // included (the benchmark's own CPU column also holds the untimed steps
    // and events between).
    double timedDown(double* cpu = nullptr) {
        if (next == kSteps) restart();
        const double c0 = processSeconds();
        const auto t0 = Clock::now();
        down();
        const auto t1 = Clock::now();
        if (cpu) *cpu += processSeconds() - c0;
        ++next;
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(t1 - t0).count();
    }
    static double processSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    // The canvas's area a paint event showed, in canvas pixels.
    struct ShownArea : QObject {
        QRect area;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) area |= static_cast<QPaintEvent*>(e)->rect();
            return false;
        }
    };

    // Walks the 2,000 lines once and keeps what each step shows. A step onto
    // a page shows the area the canvas was asked to show: the whole page and
    // the grey about it (it must hold the page, or the walk stops short).
    void record() {
        restart();
        ShownArea painted;
        panel->canvas()->installEventFilter(&painted);
        for (int k = 0; k < kSteps; ++k) {
            AbsLine* before = eye().line();
            const int32_t page = panel->startPageNum();
            painted.area = QRect();
            down();
            QCoreApplication::processEvents();
            AbsLine* after = eye().line();
            if (!after || after == before) break;
            Shown s;
            s.newPage = panel->startPageNum() != page;
            const QRectF band = bandOf(*after);
            s.band = band;
            if (s.newPage) {
                const RectDouble r = adapter().book()->pageFrameAt(panel->startPageNum()).rectMidderDisp();
                s.page = QRectF(r.x, r.y, r.w, r.h);
                s.area = QRectF(painted.area);
                if (!s.area.contains(s.page.adjusted(1, 1, -1, -1))) break;
            } else {
                s.area = band.united(bandOf(*before));
            }
            wordsIn(s);
            shown.push_back(std::move(s));
        }
        panel->canvas()->removeEventFilter(&painted);
        restart();
    }
    static QRectF bandOf(const AbsLine& line) {
        const RectDouble r = line.rectMidderDisp();
        return QRectF(r.x, r.y, r.w, r.h).adjusted(-2, -2, 2, 2);
    }
    // The words of the shown page's lines that reach into the area.
    void wordsIn(Shown& s) const {
        CorePage& page = adapter().book()->pageFrameAt(panel->startPageNum());
        page.forEachChild([&](DocComposite& c) {
            auto* cell = dynamic_cast<Cell*>(&c);
            if (!cell) return;
            const TextCanvas& canvas = *cell->textCanvas();
            for (AbsLine* l = canvas.topLine()->nextLine(); l && l != canvas.bottomLine(); l = l->nextLine()) {
                if (!l->isVisibleLine()) continue;
                auto* line = static_cast<VisibleLine*>(l);
                const RectDouble r = line->rectMidderDisp();
                if (!QRectF(r.x, r.y, r.w, r.h).intersects(s.area) || line->boundary().w() <= 0) continue;
                const double scale = r.w / line->boundary().w();
                const QRawFont& raw = zartofx::sys::fx::FX_FontManager::rawFont(zarto::bench::bookFont(),
                                                                                zarto::bench::kBookFontSize * scale);
                const double baseline = r.y + line->maxChildrenAscentDyna() * scale;
                for (VisibleToken* t = line->firstToken()->nextVisToken(); t && t->line() == line;
                     t = t->nextVisToken()) {
                    if (!t->isTextToken()) continue;
                    s.runs.emplace_back(QPointF(r.x + t->boundary().x() * scale, baseline),
                                        zarto::bench::glyphRun(raw, t->string()));
                }
            }
        });
    }

    std::filesystem::path home;
    zartofx::uiBuild::BrisVale::ZartoFX app;
    std::unique_ptr<zarto::bench::ChainedStory> story;
    zartofx::app::core::FX_AppBookPanel* panel = nullptr;
    AbsLine* first = nullptr;
    std::vector<Shown> shown;
    int next = 0;  // the walk's next step
};

Program& program() {
    static Program* p = new Program();
    return *p;
}

bool ready(benchmark::State& state, Program& p) {
    if (!p.panel || p.panel->canvas()->backingImage().isNull() || p.shown.size() != kSteps) {
        state.SkipWithError("the window shows no reading line over 2,000 lines");
        return false;
    }
    return true;
}

// The product: each iteration one step of the kind; the other kind's steps
// on the way are taken untimed.
void productSteps(benchmark::State& state, bool newPage) {
    zarto::bench::widgetsApp();
    Program& p = program();
    if (!ready(state, p)) return;
    p.restart();
    double cpu = 0;
    for (auto _ : state) {
        while (p.shown[static_cast<size_t>(p.next % kSteps)].newPage != newPage) p.timedDown();
        state.SetIterationTime(p.timedDown(&cpu));
    }
    state.counters["stepCpuUs"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
    const QImage& image = p.panel->canvas()->backingImage();
    state.counters["canvasW"] = image.width();
    state.counters["canvasH"] = image.height();
}

void BM_EyeHelperDown_WithinPage(benchmark::State& state) { productSteps(state, false); }
BENCHMARK(BM_EyeHelperDown_WithinPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EyeHelperDown_OntoNextPage(benchmark::State& state) { productSteps(state, true); }
BENCHMARK(BM_EyeHelperDown_OntoNextPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The main window's refresh as a step within a page leaves it: the step
// (untimed) changed the view and the undo stack, not the document or the
// selection; then the refresh the key ends with (of the controls that read
// one of those two), timed alone.
void BM_EyeHelperDown_WithinPage_WindowRefresh(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Program& p = program();
    if (!ready(state, p)) return;
    p.restart();
    auto& window = *p.app.mainWindow();
    for (auto _ : state) {
        while (p.shown[static_cast<size_t>(p.next % kSteps)].newPage) p.timedDown();
        p.timedDown();
        const auto t0 = Clock::now();
        window.updateUIFor(zarto::app::inter::refresh::kView | zarto::app::inter::refresh::kUndo);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_EyeHelperDown_WithinPage_WindowRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference: the same steps' areas and words, drawn bare, walked in the
// product's order. Each step's area then goes to an image the size of the
// window, as the canvas's paint event copies it into the window's backing
// store (untimed on both sides); the steps of the other kind are drawn on the
// way, untimed. So the reference's image is as warm at its timed steps as the
// product's backing image is at its own: an image drawn back to back and
// never shown stays in the processor's cache, and then the figure follows
// how busy the rest of the machine keeps that cache, not the drawing.
void plainSteps(benchmark::State& state, bool newPage) {
    zarto::bench::widgetsApp();
    Program& p = program();
    if (!ready(state, p)) return;
    const QWidget& canvas = *p.panel->canvas();
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(210, 210, 210));
    QImage screen(canvas.window()->size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    const QPoint at = canvas.mapTo(canvas.window(), QPoint(0, 0));
    auto draw = [&](const Shown& s) {
        QPainter g(&image);
        g.setClipRect(s.area);
        g.fillRect(s.area, QColor(210, 210, 210));
        g.fillRect(s.newPage ? s.page : s.area.adjusted(4, 4, -4, -4), Qt::white);
        g.fillRect(s.band, QColor(204, 204, 255));
        g.setPen(Qt::black);
        for (const auto& [place, run] : s.runs) g.drawGlyphRun(place, run);
    };
    auto show = [&](const Shown& s) {
        const QRect r = s.area.toAlignedRect().intersected(image.rect());
        QPainter g(&screen);
        g.drawImage(r.translated(at), image, r);
    };
    size_t k = 0;
    double words = 0, pixels = 0;
    for (auto _ : state) {
        while (p.shown[k % kSteps].newPage != newPage) {
            draw(p.shown[k % kSteps]);
            show(p.shown[k++ % kSteps]);
        }
        const Shown& s = p.shown[k++ % kSteps];
        const auto t0 = Clock::now();
        draw(s);
        benchmark::DoNotOptimize(image.constBits());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        show(s);
        words += static_cast<double>(s.runs.size());
        pixels += s.area.width() * s.area.height();
    }
    state.counters["words"] = benchmark::Counter(words, benchmark::Counter::kAvgIterations);
    state.counters["areaPx"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

void BM_EyeHelperDown_WithinPage_PlainQPainter(benchmark::State& state) { plainSteps(state, false); }
BENCHMARK(BM_EyeHelperDown_WithinPage_PlainQPainter)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EyeHelperDown_OntoNextPage_PlainQPainter(benchmark::State& state) { plainSteps(state, true); }
BENCHMARK(BM_EyeHelperDown_OntoNextPage_PlainQPainter)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
