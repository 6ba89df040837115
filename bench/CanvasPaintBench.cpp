// The canvas: a page of 1,000 words in "Tinos Regular" in one cell, with 50
// shapes, repainted at zoom 1 into a backing image through the page's paint
// walk (the cell, its lines and their tokens, each word drawn by its token)
// against plain QPainter drawing the same shapes and the same words as glyph
// runs prepared beforehand, at the places the layout gave them. Then a
// 200,000-word story measured word by word through the font manager against
// bare QFontMetricsF on the same face.
#include <benchmark/benchmark.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <string>
#include <vector>

#include "BenchGlyphs.h"
#include "BenchText.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

using namespace zarto::doc::core;
using zarto::bench::bookFont;
using zarto::bench::kBookFontSize;
using zarto::doc::supp::ZrtColor;
using zartofx::sys::fx::FX_FontManager;
using zartofx::sys::fx::FX_GraphicContext;

namespace {

constexpr int kPageW = 816, kPageH = 1056;

struct Page {
    zartofx::sys::fx::ZrtFxFactory factory;
    Ref<CorePackage> package = CorePackage::newPackage(factory);
    CorePage* page = nullptr;
    Cell* cell = nullptr;
    std::vector<RectDouble> shapeRects;
    // The reference's words: each a glyph run at its token's place.
    std::vector<std::pair<QPointF, QGlyphRun>> runs;

    Page() {
        zarto::bench::widgetsApp();
        page = &static_cast<CoreBook&>(*package->children().first()).pageFrameAt(0);
        for (int i = 0; i < 50; ++i) {
            const double sx = 20 + (i % 10) * 78, sy = 20 + (i / 10) * 200;
            Ref<Part> p;
            if (i % 2)
                p = RectPart::brandNew(sx, sy, sx + 60, sy + 40);
            else
                p = EllipsePart::brandNew(sx, sy, sx + 60, sy + 40);
            p->graphStyle(GraphStyle::defaultStyle());
            page->add(std::move(p));
            shapeRects.emplace_back(sx, sy, sx + 60, sy + 40);
        }
        // 1,000 words in paragraphs of 100 over the page.
        Ref<Cell> c = Cell::brandNew(36, 36, kPageW - 36, kPageH - 36);
        cell = c.get();
        page->add(std::move(c));
        const zarto::bench::BrokenStory story(1000, 100, cell->textCanvas()->boundary().w());
        zarto::bench::appendLines(*cell->textCanvas(), story, 0, story.lines.size());
        cell->invalidateLayout();
        cell->shift33(nullptr);
        cell->cachePropagate();
        prepareRuns();
    }

    // Where each word's glyphs stand: the cell's and canvas's origins plus
    // the line's and token's cached edges, the baseline at the line's ascent.
    void prepareRuns() {
        const double pixels = kBookFontSize * 96.0 / 72.0;
        const QRawFont& raw = FX_FontManager::rawFont(bookFont(), pixels);
        const TextCanvas& canvas = *cell->textCanvas();
        const double ox = cell->boundary().x() + canvas.boundary().x();
        const double oy = cell->boundary().y() + canvas.boundary().y();
        for (AbsLine* l = canvas.topLine()->nextLine(); l != canvas.bottomLine(); l = l->nextLine()) {
            auto* line = static_cast<VisibleLine*>(l);
            const double ascent = line->maxChildrenAscentDyna();
            for (VisibleToken* t = line->firstToken()->nextVisToken(); t && t->line() == line; t = t->nextVisToken()) {
                if (!t->isTextToken()) continue;
                runs.emplace_back(QPointF(ox + t->boundary().x(), oy + line->boundary().y() + ascent),
                                  zarto::bench::glyphRun(raw, t->string()));
            }
        }
    }
};

Page& page() {
    static auto* p = new Page();
    return *p;
}

QImage& backing() {
    static QImage* image = [] {
        auto* img = new QImage(kPageW, kPageH, QImage::Format_ARGB32_Premultiplied);
        const int dpm = static_cast<int>(96.0 / 0.0254 + 0.5);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return *image;
}

void BM_RepaintTextPage_PaintWalk(benchmark::State& state) {
    Page& p = page();
    const Transform view(1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    const RectDouble all(0, 0, kPageW, kPageH);
    for (auto _ : state) {
        FX_GraphicContext gc(view, 1, backing());
        gc.pushClip("FX_AppBookPanel", all);
        gc.fillRectDisp(all, ZrtColor(210, 210, 210, 255));
        p.page->paint(gc, all);
        gc.popClip();
    }
    state.counters["words"] = static_cast<double>(p.runs.size());
}
BENCHMARK(BM_RepaintTextPage_PaintWalk)->Unit(benchmark::kMillisecond);

void BM_RepaintTextPage_PreparedGlyphRuns(benchmark::State& state) {
    Page& p = page();
    for (auto _ : state) {
        QPainter painter(&backing());
        painter.fillRect(QRect(0, 0, kPageW, kPageH), QColor(210, 210, 210));
        painter.fillRect(QRect(0, 0, kPageW, kPageH), Qt::white);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::white);
        for (size_t i = 0; i < p.shapeRects.size(); ++i) {
            const auto& r = p.shapeRects[i];
            const QRectF q(r.x, r.y, r.w, r.h);
            if (i % 2)
                painter.drawRect(q);
            else
                painter.drawEllipse(q);
        }
        painter.setPen(Qt::black);
        for (const auto& [at, run] : p.runs) painter.drawGlyphRun(at, run);
    }
    state.counters["words"] = static_cast<double>(p.runs.size());
}
BENCHMARK(BM_RepaintTextPage_PreparedGlyphRuns)->Unit(benchmark::kMillisecond);

std::vector<std::u16string>& story() {
    static auto* words = [] {
        auto* v = new std::vector<std::u16string>();
        v->reserve(200000);
        for (int64_t i = 0; i < 200000; ++i) v->push_back(zarto::bench::proseWord(i));
        return v;
    }();
    return *words;
}

void BM_MeasureStory_FontManager(benchmark::State& state) {
    zarto::bench::widgetsApp();
    const auto& words = story();
    for (auto _ : state) {
        double total = 0;
        for (const auto& w : words) total += FX_FontManager::widthMetrics(bookFont(), w, kBookFontSize);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureStory_FontManager)->Unit(benchmark::kMillisecond);

void BM_MeasureStory_QFontMetricsF(benchmark::State& state) {
    zarto::bench::widgetsApp();
    const auto& words = story();
    const QFont font = FX_FontManager::pixelFont(bookFont(), kBookFontSize * 96.0 / 72.0, &backing());
    const QFontMetricsF fm(font, &backing());
    for (auto _ : state) {
        double total = 0;
        for (const auto& w : words) total += fm.horizontalAdvance(QString::fromUtf16(w.data(), qsizetype(w.size())));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureStory_QFontMetricsF)->Unit(benchmark::kMillisecond);

}  // namespace
