// One drag move of the rectangle tool on a real book panel: the tip asks
// for the old and the new frame's rectangles and has the panel paint them at
// once into its backing image (document, then the tool's blue frame). A
// Letter page in the one-page view at zoom 1 on an offscreen 800 x 900
// canvas, holding 10 or 1,000 shapes, all outside the dragged area: the step
// should not grow with them, since only the dirty rectangle is painted.
// The reference does the same with a bare QPainter and no product class:
// the dirty rectangles restored from a kept copy of the page's image, then
// the frame drawn; the frame alone is reported as the floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "BenchFxPanel.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/tip/RectangleTooltip.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

using namespace zarto::doc::core;
using zartofx::app::core::FX_AppBookPanel;

namespace {

constexpr int kCanvasW = 800, kCanvasH = 900;
// The drag, in display pixels: pressed at the first corner, the pointer
// moving between two second corners.
constexpr double kPressX = 150, kPressY = 150, kDragX = 350, kDragY = 300;

bool ensureApp() {
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarto_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

class BenchWindow : public zarto::app::inter::AppMainWindow_I {
public:
    bool outline() const override { return false; }
};

// A page of `parts` shapes, 12 x 9 each, in rows over the page but for the
// band of the drag (page units 60 to 340 down), which stays empty.
struct Scene {
    explicit Scene(int parts) : package(CorePackage::newPackage(factory)) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        CorePage& page = book.pageFrameAt(0);
        for (int i = 0; i < parts; ++i) {
            const int column = i % 40, row = i / 40;
            const double x = 10 + column * 15;
            const double y = row < 4 ? 10 + row * 12 : 350 + (row - 4) * 12;
            Ref<Part> p = i % 2 ? Ref<Part>(RectPart::brandNew(x, y, x + 12, y + 9))
                                : Ref<Part>(EllipsePart::brandNew(x, y, x + 12, y + 9));
            p->graphStyle(GraphStyle::defaultStyle());
            page.add(p);
        }
        panelRef = zarto::bench::showPanelAtZoomOne(window, book, kCanvasW, kCanvasH);
        panel = panelRef.get();
        auto* a = panel->activeAdapter();
        panel->repaint();
        panel->paintCanvas_FX();
        zarto::tool::tip::Tool& tool = *a->tool();
        tip = tool.rectangleTip();
        tool.push(*tip);
        tip->mousePressed({}, kPressX, kPressY);
    }

    zartofx::sys::fx::ZrtFxFactory factory;
    Ref<CorePackage> package;
    BenchWindow window;
    Ref<FX_AppBookPanel> panelRef;
    FX_AppBookPanel* panel = nullptr;
    zarto::sys::actions::Tooltip* tip = nullptr;
};

Scene& scene(int parts) {
    if (parts == 10) {
        static Scene* s = new Scene(10);
        return *s;
    }
    static Scene* s = new Scene(1000);
    return *s;
}

void BM_DragMove_RectangleTool(benchmark::State& state) {
    if (!ensureApp()) return state.SkipWithError("needs a widget application");
    Scene& s = scene(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        ++step;
        s.tip->mouseDragged({}, kDragX + (step % 2) * 3, kDragY + (step % 2) * 2);
    }
    benchmark::DoNotOptimize(s.panel->canvas()->backingImage().constBits());
}
// The argument is the shapes on the page.
BENCHMARK(BM_DragMove_RectangleTool)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same move bare: the page image kept, the two dirty rectangles restored
// from it, the frame drawn as four one-pixel strips.
struct Reference {
    Reference() : image(kCanvasW, kCanvasH, QImage::Format_ARGB32_Premultiplied) {
        image.fill(QColor(210, 210, 210));
        QPainter p(&image);
        p.fillRect(QRect(18, 18, 612, 792), Qt::white);
        kept = image.copy();
    }
    static void frame(QPainter& p, double x, double y, double x2, double y2) {
        const QColor blue(0, 0, 255);
        p.fillRect(QRectF(x - 0.5, y - 0.5, x2 - x + 1, 1), blue);
        p.fillRect(QRectF(x - 0.5, y2 - 0.5, x2 - x + 1, 1), blue);
        p.fillRect(QRectF(x - 0.5, y + 0.5, 1, y2 - y - 1), blue);
        p.fillRect(QRectF(x2 - 0.5, y + 0.5, 1, y2 - y - 1), blue);
    }
    QImage image;
    QImage kept;
};

void BM_DragMove_PlainQPainter(benchmark::State& state) {
    if (!ensureApp()) return state.SkipWithError("needs a widget application");
    static Reference* ref = new Reference();
    int step = 0;
    double x2 = kDragX, y2 = kDragY;
    for (auto _ : state) {
        ++step;
        const double nx2 = kDragX + (step % 2) * 3, ny2 = kDragY + (step % 2) * 2;
        QPainter p(&ref->image);
        // Both rectangles as the tip asks for them, merged as the panel does.
        const QRect dirty(QPoint(int(kPressX) - 1, int(kPressY) - 1),
                          QPoint(int(std::max(x2, nx2)) + 2, int(std::max(y2, ny2)) + 2));
        p.setClipRect(dirty);
        p.drawImage(dirty, ref->kept, dirty);
        Reference::frame(p, kPressX, kPressY, nx2, ny2);
        x2 = nx2;
        y2 = ny2;
    }
    benchmark::DoNotOptimize(ref->image.constBits());
}
BENCHMARK(BM_DragMove_PlainQPainter)->Unit(benchmark::kMicrosecond);

void BM_DragMove_FrameAlone(benchmark::State& state) {
    if (!ensureApp()) return state.SkipWithError("needs a widget application");
    static Reference* ref = new Reference();
    int step = 0;
    for (auto _ : state) {
        ++step;
        QPainter p(&ref->image);
        Reference::frame(p, kPressX, kPressY, kDragX + (step % 2) * 3, kDragY + (step % 2) * 2);
    }
    benchmark::DoNotOptimize(ref->image.constBits());
}
BENCHMARK(BM_DragMove_FrameAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
