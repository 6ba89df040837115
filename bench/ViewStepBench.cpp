// A pan step during a scroll-bar gesture and a zoom step on the whole-book
// view: the view's extent is arithmetic on the page count, so a 1,000-page
// book should step as fast as a 10-page one. The panel paints nothing: the
// step itself (placement, scroll bars, repaint marks) is what is measured.
#include <benchmark/benchmark.h>

#include "BenchPanels.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/app/ZoomOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;

namespace {

using Pack = zarto::bench::BenchPackPanel;
using Panel = zarto::bench::BenchBookPanel;

struct Setup {
    explicit Setup(int pages) {
        auto book = CoreBook::brandNew();
        for (int p = 0; p < pages; ++p) {
            CorePage& page = book->addNewPage();
            for (int c = 0; c < 20; ++c) page.add(Cell::brandNew(10, 10 + 30 * c, 200, 35 + 30 * c));
        }
        panel.shown = book;
        panel.pack = &pack;
        panel.adapter = zarto::app::core::BookAdapter::bookViewAdapter(panel);
        panel.adapter->parent(&panel);
        panel.adapter->view()->loadPages();
        panel.adapter->transform().zoom = 1.0;
        panel.adapter->setView_XY_WH_Value();
    }
    ~Setup() { panel.adapter->parent(nullptr); }
    zarto::sys::actions::Tooltip& tip() const { return *panel.adapter->tool()->currentTip(); }
    Pack pack;
    Panel panel;
};

void BM_PanStepWholeBook(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    s.tip().scrollY(0);
    auto* op = s.panel.adapter->tool()->yPanOp();
    double y = 0;
    for (auto _ : state) {
        y = y > 5000 ? 0 : y + 7;
        op->newY(y);
        op->midExecContinue();
        benchmark::DoNotOptimize(s.panel.dirty);
    }
}
BENCHMARK(BM_PanStepWholeBook)->Arg(10)->Arg(1000);

void BM_ZoomStepWholeBook(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    bool in = true;
    for (auto _ : state) {
        // Alternating, so the zoom stays put; run directly, nothing recorded.
        auto op = zarto::op::app::ZoomOperation::zoom(s.tip(), in ? 1.25 : 1.0);
        op->exec();
        in = !in;
        benchmark::DoNotOptimize(s.panel.dirty);
    }
}
BENCHMARK(BM_ZoomStepWholeBook)->Arg(10)->Arg(1000);

}  // namespace
