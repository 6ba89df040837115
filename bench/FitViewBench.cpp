// Fit View on the whole-book view of a 1,000-page book against one Zoom In
// step on it, each through the tip as the buttons run them: the zoom
// operation on the package's undo stack, the view placed anew and the panel
// painted into its backing image on an offscreen canvas of 1184 x 850 (the
// default window's). Each page holds a cell of 200 words in the shipped
// Tinos and five rectangles. A fit keeps pages of at least 8 pixels across,
// so it paints about as much as a zoom step; fitted whole, the 1,000 pages
// would shrink below a pixel and every one of them would be walked. Each
// step is timed from the state the other leaves (fitted, then zoomed in).
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QCoreApplication>
#include <QWidget>

#include "BenchPanels.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

using namespace zarto::doc::core;
using zartofx::app::core::FX_AppBookPanel;

namespace {

constexpr int kPages = 1000;
constexpr int kCanvasW = 1184, kCanvasH = 850;
constexpr int kParagraphs = 4, kWordsPerParagraph = 50;

const char16_t* const kWords[] = {u"the",  u"quick", u"brown",  u"fox",   u"jumps", u"over",  u"lazy",  u"dog",
                                  u"page", u"book",  u"layout", u"chain", u"cell",  u"story", u"words", u"a"};

class BenchWindow : public zarto::app::inter::AppMainWindow_I {
public:
    bool outline() const override { return false; }
};

// The package panel above the book panel: the undo stack the tip records on.
class PackContainer : public zartofx::app::core::FX_AppContainer {
public:
    zarto::bench::BenchPackPanel pack;
    zarto::app::inter::AppPackagePanel_I* packPanel() const override {
        return const_cast<zarto::bench::BenchPackPanel*>(&pack);
    }
};

void fillPage(CorePage& page, int p) {
    Ref<Cell> c = Cell::brandNew(40, 40, 572, 700);
    Cell* cell = c.get();
    page.add(std::move(c));
    TextCanvas& canvas = *cell->textCanvas();
    for (int q = 0; q < kParagraphs; ++q) {
        VisibleLine* line;
        if (q == 0) {
            line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
        } else {
            Ref<VisibleLine> next = VisibleLine::newLine();
            line = next.get();
            canvas.insertBefore(*canvas.bottomLine(), std::move(next));
            line->insertBefore(*line->rightPad(), makeRef<CarriageReturn>());
        }
        for (int i = 0; i < kWordsPerParagraph; ++i) {
            line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[(i + q + p) % 16]));
            line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" "));
        }
    }
    cell->setMetricsPropagate();
    cell->shift33(nullptr);
    for (int i = 0; i < 5; ++i) {
        auto r = RectPart::brandNew(40 + 100 * i, 720, 120 + 100 * i, 760);
        r->graphStyle(GraphStyle::defaultStyle());
        page.add(r);
    }
}

struct Scene {
    Scene() {
        zarto::sys::util::ZrtFileSystem::setLaunchDir(false);
        zartofx::sys::fx::FX_FontManager::loadZartoPackagedFonts();
        package = CorePackage::newPackage(factory);
        auto& book = static_cast<CoreBook&>(*package->children().first());
        for (int p = 0; p < kPages; ++p) fillPage(p == 0 ? book.pageFrameAt(0) : book.addNewPage(), p);
        panelRef = FX_AppBookPanel::newBookPanelFor(&window, Ref<CoreBook>(&book));
        panel = panelRef.get();
        panel->parent(&container);
        panel->setView(5);
        QWidget* tab = panel->tab();
        tab->resize(kCanvasW + panel->scrollBarY()->fxNode()->sizeHint().width(),
                    kCanvasH + panel->scrollBarX()->fxNode()->sizeHint().height());
        tab->show();
        QCoreApplication::processEvents();
        adapter = panel->activeAdapter();
        adapter->view()->loadPages();
        panel->zoomFitBookAll();
        adapter->setView_XY_WH_Value();
        adapter->updateScrollBars();
    }
    zarto::sys::actions::Tooltip& tip() const { return *adapter->tool()->currentTip(); }

    zartofx::sys::fx::ZrtFxFactory factory;
    Ref<CorePackage> package;
    BenchWindow window;
    PackContainer container;
    Ref<FX_AppBookPanel> panelRef;
    FX_AppBookPanel* panel = nullptr;
    zarto::app::core::BookAdapter* adapter = nullptr;
};

Scene& scene() {
    static Scene* s = new Scene();
    return *s;
}

void BM_FitView_BookView1000Pages(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.tip().zoomInAction();
        state.ResumeTiming();
        s.tip().fitBookAction();
    }
    state.counters["pagePixels"] = 612.0 * s.adapter->transform().zoom;
}
BENCHMARK(BM_FitView_BookView1000Pages)->Unit(benchmark::kMillisecond);

void BM_ZoomInStep_BookView1000Pages(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.tip().fitBookAction();
        state.ResumeTiming();
        s.tip().zoomInAction();
    }
    state.counters["pagePixels"] = 612.0 * s.adapter->transform().zoom;
}
BENCHMARK(BM_ZoomInStep_BookView1000Pages)->Unit(benchmark::kMillisecond);

}  // namespace
