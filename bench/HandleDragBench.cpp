// One drag move of 4 pixels of a selected rectangle by its middle handle on
// a real book panel: the move recorded for the drag marks the marquee's old
// area, the handle moves the part, the new area is marked, and the panel
// paints the dirty rectangles into its backing image at once (document,
// then the handles). A Letter page in the one-page view at zoom 1 on an
// offscreen 800 x 900 canvas, in the shipped faces, holding 10 or 1,000
// parts (one in ten a text frame with a sentence), all outside the band the
// rectangle moves in: the move should not grow with them, since only the
// dirty area is painted and no untouched frame reflows.
// The reference does the same with a bare QPainter and no product class:
// the two dirty rectangles restored from a kept copy of the page's image,
// then the rectangle and its nine handle squares drawn.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "BenchFxPanel.h"
#include "BenchText.h"
#include "BenchToolkit.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/MarqueeMoveOperation.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

using namespace zarto::doc::core;
using zartofx::app::core::FX_AppBookPanel;

namespace {

constexpr int kCanvasW = 800, kCanvasH = 900;
// The selected rectangle, in page units, in a band no other part enters.
constexpr double kX = 200, kY = 180, kW = 120, kH = 80;
constexpr double kStep = 4;

class BenchWindow : public zarto::app::inter::AppMainWindow_I {
public:
    bool outline() const override { return false; }
};

// A few words for each text frame, in the book font.
const zarto::bench::BrokenStory& story() {
    static const zarto::bench::BrokenStory s(4, 4, 1000);
    return s;
}

struct Scene {
    explicit Scene(int parts) : package(CorePackage::newPackage(*zarto::bench::programToolkit())) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        CorePage& page = book.pageFrameAt(0);
        for (int i = 0; i < parts; ++i) {
            const int column = i % 40, row = i / 40;
            const double x = 10 + column * 15;
            const double y = row < 4 ? 10 + row * 12 : 350 + (row - 4) * 17;
            Ref<Part> p;
            if (i % 10 == 9) {
                Ref<Cell> cell = Cell::brandNew(x, y, x + 14, y + 16);
                zarto::bench::appendLines(*cell->textCanvas(), story(), 0, 1);
                p = cell;
            } else if (i % 2) {
                p = RectPart::brandNew(x, y, x + 12, y + 9);
            } else {
                p = EllipsePart::brandNew(x, y, x + 12, y + 9);
            }
            p->graphStyle(GraphStyle::defaultStyle());
            page.add(p);
            if (Cell* c = p->asCell()) c->shift33(nullptr);
        }
        selected = RectPart::brandNew(kX, kY, kX + kW, kY + kH);
        selected->graphStyle(GraphStyle::defaultStyle());
        page.add(selected);

        panelRef = zarto::bench::showPanelAtZoomOne(window, book, kCanvasW, kCanvasH);
        panel = panelRef.get();
        auto* a = panel->activeAdapter();
        zarto::tool::tip::Tool& tool = *a->tool();
        marquee = makeRef<zarto::tool::sel::Marquee>();
        marquee->ownTool(&tool);
        marquee->init();
        marquee->addPart(selected.get());
        tool.push(*marquee);
        panel->repaint();
        panel->paintCanvas_FX();
        // The press on the middle handle, as the mouse handler takes it.
        handle = &marquee->activeSel()->midCenter();
        pressX = handle->xMidDisp();
        pressY = handle->yMidDisp();
        move = makeRef<zarto::op::core::MarqueeMoveOperation>(*marquee, false);
        handle->becomeActive(pressX, pressY);
    }

    // One drag event: the old area, the step, the new area, painted at once.
    void dragTo(double x, double y) {
        move->repaintFX_PRE();
        handle->moveToDispWithOffset(x, y, false);
        move->repaintFX_PRE();
        move->drawFX();
    }

    Ref<CorePackage> package;
    BenchWindow window;
    Ref<RectPart> selected;
    Ref<FX_AppBookPanel> panelRef;
    FX_AppBookPanel* panel = nullptr;
    Ref<zarto::tool::sel::Marquee> marquee;
    zarto::tool::sel::PointSelection* handle = nullptr;
    Ref<zarto::op::core::MarqueeMoveOperation> move;
    double pressX = 0, pressY = 0;
};

Scene& scene(int parts) {
    if (parts == 10) {
        static Scene* s = new Scene(10);
        return *s;
    }
    static Scene* s = new Scene(1000);
    return *s;
}

// The pointer goes 4 pixels right and back again, so every move is one of 4.
void BM_HandleDragMove_Marquee(benchmark::State& state) {
    Scene& s = scene(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        ++step;
        s.dragTo(s.pressX + (step % 2) * kStep, s.pressY);
    }
    benchmark::DoNotOptimize(s.panel->canvas()->backingImage().constBits());
}
// The argument is the parts on the page besides the selected one.
BENCHMARK(BM_HandleDragMove_Marquee)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same move bare: the page image kept, the old and new areas restored
// from it, the rectangle filled and outlined and its nine squares drawn.
struct Reference {
    Reference() : image(kCanvasW, kCanvasH, QImage::Format_ARGB32_Premultiplied) {
        image.fill(QColor(210, 210, 210));
        QPainter p(&image);
        p.fillRect(QRect(18, 18, 612, 792), Qt::white);
        kept = image.copy();
    }
    void draw(QPainter& p, double x, double y) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x, y, kW, kH));
        p.setPen(QColor(255, 0, 255));
        p.setBrush(Qt::NoBrush);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) p.drawRect(QRectF(x + c * kW / 2 - 5, y + r * kH / 2 - 5, 10, 10));
    }
    QImage image;
    QImage kept;
};

void BM_HandleDragMove_PlainQPainter(benchmark::State& state) {
    zarto::bench::widgetsApp();
    static Reference* ref = new Reference();
    int step = 0;
    const double y = 18 + kY;
    double x = 18 + kX;
    for (auto _ : state) {
        ++step;
        const double nx = 18 + kX + (step % 2) * kStep;
        QPainter p(&ref->image);
        const QRect dirty(QPoint(int(std::min(x, nx)) - 8, int(y) - 8),
                          QPoint(int(std::max(x, nx) + kW) + 10, int(y + kH) + 10));
        p.setClipRect(dirty);
        p.drawImage(dirty, ref->kept, dirty);
        ref->draw(p, nx, y);
        x = nx;
    }
    benchmark::DoNotOptimize(ref->image.constBits());
}
BENCHMARK(BM_HandleDragMove_PlainQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace
