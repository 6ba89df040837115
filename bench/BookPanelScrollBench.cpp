// The book panel while the horizontal scroll bar is dragged: a page of 1,000
// words in four text cells and 50 shapes, one-page view at zoom 1, on an
// offscreen 600 x 600 canvas, in paragraphs of 50 and of 250 words (a
// cell's whole text). One step runs from the bar's value change
// (the facade moves the view and repaints it, as a pan does) through the
// panel's paint into the backing image to the end of the canvas's paint
// event. The reference draws the same shapes and words with a bare QPainter
// into an image of the same size and blits it in a widget's paint event.
// Then a 20 x 20 pixel repaint of the panel against a whole one.
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "BenchFxPanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

using namespace zarto::doc::core;
using zartofx::app::core::FX_AppBookPanel;

namespace {

// The one-page view of a Letter page at zoom 1 is 648 x 828 pixels.
constexpr int kCanvasW = 600, kCanvasH = 600;
constexpr int kWords = 1000, kCells = 4, kShapes = 50;

const char16_t* const kWordList[] = {u"the",  u"quick", u"brown",  u"fox",   u"jumps", u"over",  u"lazy",  u"dog",
                                     u"page", u"book",  u"layout", u"chain", u"cell",  u"story", u"words", u"a"};

// Counts the canvas's paint events, so that a step is known to reach one.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// What a pan step does in the core: the view moves, repaints, the panel paints.
class PanFacade : public zarto::app::inter::UserActions_I {
public:
    FX_AppBookPanel* panel = nullptr;
    bool bookOpen() const override { return true; }
    bool atLeastOneCellSelected() const override { return false; }
    bool atLeastOneParagSelected() const override { return false; }
    bool atLeastOneSpanSelected() const override { return false; }
    bool atLeastOnePartSelected() const override { return false; }
    bool atLeastOnePageSelected() const override { return false; }
    void scroll(int32_t value, int32_t) override { pan(value); }
    void scrollContinue(int32_t value, int32_t) override { pan(value); }

private:
    void pan(int32_t value) {
        auto* a = panel->activeAdapter();
        a->xValueNew(value);
        a->repaint();
        panel->paintCanvas_FX();
    }
};

class BenchWindow : public zarto::app::inter::AppMainWindow_I {
public:
    PanFacade facade;
    bool outline() const override { return false; }
    zarto::app::inter::UserActions_I* userActions() const override { return const_cast<PanFacade*>(&facade); }
};

// One page in its package: four cells of 250 words in paragraphs of the
// given length (50: five to a cell; 250: one a cell), 50 shapes.
struct Scene {
    explicit Scene(int wordsPerParagraph) : package(CorePackage::newPackage(factory)) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        CorePage& page = book.pageFrameAt(0);
        int32_t word = 0;
        for (int k = 0; k < kCells; ++k) {
            const double x = 20 + (k % 2) * 290, y = 20 + (k / 2) * 380;
            Ref<Cell> c = Cell::brandNew(x, y, x + 280, y + 370);
            Cell* cell = c.get();
            page.add(std::move(c));
            TextCanvas& canvas = *cell->textCanvas();
            for (int p = 0; p < kWords / kCells / wordsPerParagraph; ++p) {
                VisibleLine* line;
                if (p == 0) {
                    line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
                } else {
                    Ref<VisibleLine> next = VisibleLine::newLine();
                    line = next.get();
                    canvas.insertBefore(*canvas.bottomLine(), std::move(next));
                    line->insertBefore(*line->rightPad(), makeRef<CarriageReturn>());
                }
                for (int i = 0; i < wordsPerParagraph; ++i, ++word) {
                    line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWordList[word % 16]));
                    line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" "));
                }
            }
            cell->setMetricsPropagate();
            cell->shift33(nullptr);
            cells.push_back(cell);
        }
        for (int i = 0; i < kShapes; ++i) {
            const double sx = 20 + (i % 10) * 58, sy = 30 + (i / 10) * 150;
            Ref<Part> p;
            if (i % 2)
                p = RectPart::brandNew(sx, sy, sx + 40, sy + 30);
            else
                p = EllipsePart::brandNew(sx, sy, sx + 40, sy + 30);
            p->graphStyle(GraphStyle::defaultStyle());
            page.add(p);
            shapes.emplace_back(sx, sy, sx + 40, sy + 30);
        }
        panelRef = zarto::bench::showPanelAtZoomOne(window, book, kCanvasW, kCanvasH);
        panel = panelRef.get();
        window.facade.panel = panel;
        panel->canvas()->installEventFilter(&counter);
    }

    zartofx::sys::fx::ZrtFxFactory factory;
    Ref<CorePackage> package;
    std::vector<Cell*> cells;
    std::vector<RectDouble> shapes;
    BenchWindow window;
    Ref<FX_AppBookPanel> panelRef;
    FX_AppBookPanel* panel = nullptr;
    PaintCounter counter;
};

Scene& scene(int wordsPerParagraph) {
    if (wordsPerParagraph == 50) {
        static Scene* s = new Scene(50);
        return *s;
    }
    static Scene* s = new Scene(250);
    return *s;
}

void BM_ScrollStep_BookPanel(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Scene& s = scene(static_cast<int>(state.range(0)));
    QScrollBar* bar = s.panel->scrollBarX()->scrollBar();
    if (!bar->isEnabled() || bar->maximum() < 2) return state.SkipWithError("the view does not scroll");
    int value = 0;
    const int before = s.counter.paints;
    for (auto _ : state) {
        value = value == bar->maximum() ? 0 : value + 1;
        bar->setValue(value);
        QCoreApplication::processEvents();
    }
    state.counters["paintEvents/step"] =
        benchmark::Counter(double(s.counter.paints - before) / double(state.iterations()));
}
// The argument is the words to a paragraph: the step should not grow with it.
BENCHMARK(BM_ScrollStep_BookPanel)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

// The same content drawn bare: an image, one QPainter, then the blit.
class BlitWidget : public QWidget {
public:
    QImage image{kCanvasW, kCanvasH, QImage::Format_ARGB32_Premultiplied};

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) p.drawImage(r, image, r);
    }
};

struct Reference {
    struct Word {
        QString text;
        QPointF at;
    };
    Reference() {
        Scene& s = scene(250);
        // The words where the cells laid them out, line by line, at the
        // page's place on the canvas.
        QFont f("Tinos");
        f.setPixelSize(12);
        font = f;
        const QFontMetricsF fm(font, &widget.image);
        for (Cell* c : s.cells) {
            double x = c->boundary().x(), y = c->boundary().y() + 12;
            const double right = c->boundary().x2();
            for (int i = 0; i < kWords / kCells; ++i) {
                QString w = QString::fromUtf16(kWordList[(words.size()) % 16]);
                const double width = fm.horizontalAdvance(w);
                if (x + width > right) {
                    x = c->boundary().x();
                    y += 14;
                }
                words.push_back({w, QPointF(x, y)});
                x += width + fm.horizontalAdvance(' ');
            }
        }
        for (const RectDouble& r : s.shapes) shapes.emplace_back(int(r.x), int(r.y), int(r.w), int(r.h));
        widget.resize(kCanvasW, kCanvasH);
        widget.show();
        QCoreApplication::processEvents();
    }
    void paint(int dx) {
        QPainter p(&widget.image);
        p.fillRect(widget.image.rect(), QColor(210, 210, 210));
        // The page one gap in, the view scrolled to its vertical middle.
        p.translate(18 - dx, 18 - 114);
        p.fillRect(QRect(0, 0, 612, 792), Qt::white);
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(Qt::white);
        for (size_t i = 0; i < shapes.size(); ++i) i % 2 ? p.drawRect(shapes[i]) : p.drawEllipse(shapes[i]);
        p.setFont(font);
        for (const Word& w : words) p.drawText(w.at, w.text);
    }
    BlitWidget widget;
    QFont font;
    std::vector<Word> words;
    std::vector<QRect> shapes;
};

void BM_ScrollStep_PlainQPainterAndBlit(benchmark::State& state) {
    zarto::bench::widgetsApp();
    static Reference* ref = new Reference();
    int dx = 0;
    for (auto _ : state) {
        dx = (dx + 1) % 48;
        ref->paint(dx);
        ref->widget.update();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollStep_PlainQPainterAndBlit)->Unit(benchmark::kMillisecond);

// A repaint of the panel of a square of the given side, at the page's middle
// (a whole one for 0), painted and shown.
void repaintPanel(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Scene& s = scene(250);
    const double side = double(state.range(0));
    const RectDouble r = side == 0 ? RectDouble(0, 0, kCanvasW, kCanvasH)
                                   : RectDouble(300 - side / 2, 300 - side / 2, 300 + side / 2, 300 + side / 2);
    for (auto _ : state) {
        s.panel->repaint(r);
        s.panel->paintCanvas_FX();
        QCoreApplication::processEvents();
    }
}
void BM_Repaint_BookPanel(benchmark::State& state) { repaintPanel(state); }
BENCHMARK(BM_Repaint_BookPanel)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
