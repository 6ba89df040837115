// The canvas: a page of 1,000 words and 50 shapes repainted at zoom 1 into
// the backing image through the graphic context (shapes through the part
// paint walk, words through drawString) against plain QPainter drawing the
// same rectangles, ovals and words (one text run per word) into the same
// image. Then a 200,000-word story measured word by word through the font
// manager against bare QFontMetricsF on one font.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/doc/core/text/GlyphTextI.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_GraphicContext.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zartofx::sys::fx::FX_FontManager;
using zartofx::sys::fx::FX_GraphicContext;

namespace {

void ensureApp() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarto_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

class WordToken : public AbsToken, public GlyphTextI {
public:
    explicit WordToken(std::u16string text) : text_(std::move(text)) {}
    std::u16string string() const override { return text_; }
    std::string fontNameInherited() const override { return "Tinos"; }
    double fontSizeInherited() const override { return 12.0; }
    // Never a caret target in these checks.
    void enterLeftCursor(zarto::doc::core::TokenRef&, int32_t) override {}
    void enterRightCursor(zarto::doc::core::TokenRef&, int32_t) override {}
    void enterRightChar(zarto::doc::core::TokenRef&, int32_t) override {}
    void takeCursorAtFormat(zarto::doc::core::TokenRef&, double, double) override {}
    void takeCursorAtLineFormat(zarto::doc::core::TokenRef&, double) override {}
    bool isVisibleToken() const override { return false; }
    Ref<CoreComponent> newClone() const override { return makeRef<WordToken>(text_); }

private:
    std::u16string text_;
};

const char16_t* const kWords[] = {u"the",       u"quick", u"brown", u"fox",    u"jumps", u"over", u"lazy",  u"dog",
                                  u"publisher", u"page",  u"book",  u"layout", u"chain", u"cell", u"story", u"a"};

struct Page {
    struct Word {
        Ref<WordToken> token;
        RectDouble rect;
        double baseline;
    };
    std::vector<Word> words;
    std::vector<Ref<Part>> shapes;
    std::vector<RectDouble> shapeRects;

    Page() {
        ensureApp();
        double x = 20, y = 20;
        for (int i = 0; i < 1000; ++i) {
            std::u16string w = kWords[i % 16];
            const double width = FX_FontManager::widthMetrics("Tinos", w, 12.0);
            if (x + width > 780) {
                x = 20;
                y += 15;
            }
            words.push_back({makeRef<WordToken>(w), RectDouble(x, y, x + width, y + 15), y + 12});
            x += width + 4;
        }
        for (int i = 0; i < 50; ++i) {
            const double sx = 20 + (i % 10) * 75, sy = 20 + (i / 10) * 190;
            Ref<Part> p;
            if (i % 2)
                p = RectPart::brandNew(sx, sy, sx + 60, sy + 40);
            else
                p = EllipsePart::brandNew(sx, sy, sx + 60, sy + 40);
            p->graphStyle(GraphStyle::defaultStyle());
            shapes.push_back(p);
            shapeRects.emplace_back(sx, sy, sx + 60, sy + 40);
        }
    }
};

Page& page() {
    static Page* p = new Page();
    return *p;
}

QImage& backing() {
    static QImage* image = [] {
        auto* img = new QImage(800, 1000, QImage::Format_ARGB32_Premultiplied);
        const int dpm = static_cast<int>(96.0 / 0.0254 + 0.5);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return *image;
}

void BM_RepaintPage_GraphicContext(benchmark::State& state) {
    Page& p = page();
    const Transform view(1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    const RectDouble all(0, 0, 800, 1000);
    for (auto _ : state) {
        FX_GraphicContext gc(view, 1, backing());
        gc.pushClip("FX_AppBookPanel", all);
        gc.fillRectDisp(all, ZrtColor(210, 210, 210, 255));
        for (auto& s : p.shapes) s->paint(gc, all);
        for (auto& w : p.words) gc.drawString(w.token->string(), w.rect, *w.token, ZrtColor(0, 0, 0, 255), w.baseline);
        gc.popClip();
    }
}
BENCHMARK(BM_RepaintPage_GraphicContext)->Unit(benchmark::kMillisecond);

void BM_RepaintPage_PlainQPainter(benchmark::State& state) {
    Page& p = page();
    QFont font("Tinos");
    font.setPointSizeF(12.0 * 72.0 / 96.0);
    for (auto _ : state) {
        QPainter painter(&backing());
        painter.fillRect(QRect(0, 0, 800, 1000), QColor(210, 210, 210));
        painter.setPen(QPen(Qt::black, 1.0));
        for (size_t i = 0; i < p.shapeRects.size(); ++i) {
            const auto& r = p.shapeRects[i];
            const QRect q(int(r.x), int(r.y), int(r.w), int(r.h));
            painter.setBrush(Qt::white);
            if (i % 2)
                painter.drawRect(q);
            else
                painter.drawEllipse(q);
        }
        painter.setFont(font);
        for (auto& w : p.words) {
            const auto s = w.token->string();
            painter.drawText(QPointF(w.rect.x, w.baseline), QString::fromUtf16(s.data(), qsizetype(s.size())));
        }
    }
}
BENCHMARK(BM_RepaintPage_PlainQPainter)->Unit(benchmark::kMillisecond);

std::vector<std::u16string>& story() {
    static auto* words = [] {
        auto* v = new std::vector<std::u16string>();
        v->reserve(200000);
        for (int i = 0; i < 200000; ++i) v->push_back(kWords[(i * 7) % 16]);
        return v;
    }();
    return *words;
}

void BM_MeasureStory_FontManager(benchmark::State& state) {
    ensureApp();
    const auto& words = story();
    const std::string name = "Tinos";
    for (auto _ : state) {
        double total = 0;
        for (const auto& w : words) total += FX_FontManager::widthMetrics(name, w, 12.0);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureStory_FontManager)->Unit(benchmark::kMillisecond);

void BM_MeasureStory_QFontMetricsF(benchmark::State& state) {
    ensureApp();
    const auto& words = story();
    QFont font("Tinos");
    font.setPointSizeF(12.0 * 72.0 / 96.0);
    const QFontMetricsF fm(font, &backing());
    for (auto _ : state) {
        double total = 0;
        for (const auto& w : words) total += fm.horizontalAdvance(QString::fromUtf16(w.data(), qsizetype(w.size())));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureStory_QFontMetricsF)->Unit(benchmark::kMillisecond);

}  // namespace
