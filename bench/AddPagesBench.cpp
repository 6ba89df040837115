// Appending the pages of a 500-page file to a 500-page book in the
// whole-book view, against opening that file with the package builder
// alone. The operation reads the file once, moves each page into the book
// and reflows it there, and reloads the view once at the end; the figures
// should stay within 1.5x of the bare read. Both read the same file, written
// once by the program's own writer: 500 pages of 20 cells.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchPanels.h"

#include <filesystem>
#include <memory>
#include <string>

#include "support/FakeToolkit.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;

namespace {

constexpr int kPages = 500;
constexpr int kCells = 20;

using Pack = zarto::bench::BenchPackPanel;
using Panel = zarto::bench::BenchBookPanel;

class Root : public zarto::app::inter::AppRootPanel_I {
public:
    Panel* panel = nullptr;
    zarto::sys::central::AbsClipboard* clipboard() const override { return nullptr; }
    int32_t packagePanelCount() const override { return 1; }
    zarto::app::core::BookAdapter* activeAdapter() const override { return panel->adapter.get(); }
    CoreBook* activeBook() const override { return panel->shown.get(); }
};

std::shared_ptr<zarto::sys::central::AbsToolkitFactory> fakeFactory() {
    return std::make_shared<zarto::test::FakeToolkitFactory>();
}

void fillBook(CoreBook& book) {
    for (int p = 0; p < kPages; ++p) {
        CorePage& page = book.addNewPage();
        for (int c = 0; c < kCells; ++c) page.add(Cell::brandNew(10, 10 + 30 * c, 200, 35 + 30 * c));
    }
}

// The file of one book of 500 pages, written once per run.
const std::string& fileOfPages() {
    static const std::string path = [] {
        const auto dir = zarto::bench::runFolder("brisvale-add-pages-bench");
        auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(true, fakeFactory());
        CorePackage& package = *builder->package();
        package.children().removeAll();
        auto book = CoreBook::brandNew();
        fillBook(*book);
        package.add(book);
        builder->saveToFileZip(zarto::sys::util::FileDesc(dir.string(), "other", "zrt"));
        return (dir / "other.zrt").string();
    }();
    return path;
}

void BM_OpenFileWithTheBuilder(benchmark::State& state) {
    auto desc = zarto::sys::util::FileDesc::newDesc(fileOfPages());
    for (auto _ : state) {
        auto builder = makeRef<zarto::sys::actions::PackageBuilder>(desc, fakeFactory());
        builder->buildPackageFromZRT();
        benchmark::DoNotOptimize(builder->package());
        // The pages read, to show the read did its work; the package is
        // freed outside the timing, as the product's added pages are.
        state.PauseTiming();
        auto* package = builder->package();
        state.counters["pages"] = package && package->children().count() > 0
                                      ? static_cast<CoreBook&>(*package->children().get(0)->asComposite()).pageCount()
                                      : 0;
        builder = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFileWithTheBuilder)->Unit(benchmark::kMillisecond);

void BM_AddPagesFromBook(benchmark::State& state) {
    zarto::sys::central::AbsToolkitFactory::installProvider(&fakeFactory);
    const std::string& file = fileOfPages();
    Pack pack;
    Root root;
    // Held by reference, as the toolkit's panels are: the operations keep it.
    auto panelRef = makeRef<Panel>();
    Panel& panel = *panelRef;
    root.panel = &panel;
    panel.pack = &pack;
    panel.root = &root;
    panel.shown = CoreBook::brandNew();
    fillBook(*panel.shown);
    panel.adapter = zarto::app::core::BookAdapter::bookViewAdapter(panel);
    panel.adapter->parent(&panel);
    panel.adapter->view()->loadPages();
    panel.adapter->setView_XY_WH_Value();
    auto& tip = *panel.adapter->tool()->currentTip();
    for (auto _ : state) {
        tip.addPagesFromBookAction(file);
        state.PauseTiming();
        state.counters["pages"] = panel.shown->pageCount();
        pack.manager->undo();
        pack.manager->topAll();  // the appended pages go with the operation
        state.ResumeTiming();
    }
    panel.adapter->parent(nullptr);
    zarto::sys::central::AbsToolkitFactory::installProvider(nullptr);
}
BENCHMARK(BM_AddPagesFromBook)->Unit(benchmark::kMillisecond);

}  // namespace
