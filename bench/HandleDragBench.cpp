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
#include <filesystem>
#include <string>

#include "BenchFxPanel.h"
#include "BenchProgram.h"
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
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/op/core/MarqueeMoveOperation.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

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

// The page's parts, all outside the band the rectangle moves in (one in
// ten a text frame with a laid-out line), then the selected rectangle on
// top; answers that rectangle.
Ref<RectPart> fillPage(CorePage& page, int parts) {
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
    Ref<RectPart> selected = RectPart::brandNew(kX, kY, kX + kW, kY + kH);
    selected->graphStyle(GraphStyle::defaultStyle());
    page.add(selected);
    return selected;
}

struct Scene {
    explicit Scene(int parts) : package(CorePackage::newPackage(*zarto::bench::programToolkit())) {
        auto& book = static_cast<CoreBook&>(*package->children().first());
        selected = fillPage(book.pageFrameAt(0), parts);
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

// The same drag in the started program, from the window's user actions: a
// click on the rectangle's outline selects it, a press on its middle starts
// the gesture, and each move is one drag event through the facade (the
// marquee's handler, the recorded move's repaints) and the book panel's
// paint into its backing image. Fifty moves of 4 pixels make one gesture;
// between gestures (untimed) the release records the move and an undo puts
// the rectangle back. The one-page view at zoom 1.
struct Program {
    explicit Program(int parts) {
        home = zarto::bench::startProgram(app, "zarto-handledrag-bench-" + std::to_string(parts));
        auto& w = *app.mainWindow();
        CoreBook* book = w.ua().activeBook();
        if (!book) return;
        selected = fillPage(book->pageFrameAt(0), parts);
        w.ua().pageModeAction();
        w.ua().zoomAction(1.0);
        QCoreApplication::processEvents();
        panel = dynamic_cast<FX_AppBookPanel*>(w.rootPanel()->activeBookPanel());
        if (!panel) return;
        panel->paintCanvas_FX();
        const RectDouble r = selected->rectMidderDisp();
        zarto::doc::events::CoreMouseEvent e;
        ua().mousePressedUA(e, r.x - 3, (r.y + r.y2) / 2);
        ua().mouseReleasedUA(e, r.x - 3, (r.y + r.y2) / 2);
        panel->paintCanvas_FX();
        pressX = (r.x + r.x2) / 2;
        pressY = (r.y + r.y2) / 2;
        QCoreApplication::processEvents();
    }
    ~Program() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    zarto::sys::actions::UserActions& ua() const { return app.mainWindow()->ua(); }
    bool selectedNow() const { return dynamic_cast<zarto::tool::sel::Marquee*>(ua().tooltip()) != nullptr; }

    std::filesystem::path home;
    zartofx::uiBuild::BrisVale::ZartoFX app;
    Ref<RectPart> selected;
    FX_AppBookPanel* panel = nullptr;
    double pressX = 0, pressY = 0;
};

Program& program(int parts) {
    if (parts == 10) {
        static Program* p = new Program(10);
        return *p;
    }
    static Program* p = new Program(1000);
    return *p;
}

constexpr int kMovesPerGesture = 50;

void BM_HandleDragMove_UserActions(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Program& p = program(static_cast<int>(state.range(0)));
    if (!p.panel || !p.selectedNow()) return state.SkipWithError("the rectangle is not selected in a window");
    const double startX = p.selected->boundary().rect()->x;
    zarto::doc::events::CoreMouseEvent e;
    // The gesture's release, its record taken back.
    auto endGesture = [&p, &e](int moves) {
        p.ua().mouseReleasedUA(e, p.pressX + kStep * moves, p.pressY);
        p.ua().undoAction();
        p.panel->paintCanvas_FX();
    };
    p.ua().mousePressedUA(e, p.pressX, p.pressY);
    int move = 0;
    for (auto _ : state) {
        if (move == kMovesPerGesture) {
            state.PauseTiming();
            endGesture(move);
            p.ua().mousePressedUA(e, p.pressX, p.pressY);
            move = 0;
            state.ResumeTiming();
        }
        ++move;
        p.ua().mouseDraggedUA(e, p.pressX + kStep * move, p.pressY);
        p.panel->paintCanvas_FX();
    }
    endGesture(move);
    if (p.selected->boundary().rect()->x != startX) state.SkipWithError("the undo did not put the rectangle back");
    benchmark::DoNotOptimize(p.panel->canvas()->backingImage().constBits());
}
// The argument is the parts on the page besides the selected one.
BENCHMARK(BM_HandleDragMove_UserActions)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
