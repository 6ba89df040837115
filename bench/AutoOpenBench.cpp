// Reopening the most recent package at start-up, a 1,000-page book, up to its
// first paint in the shown main window (offscreen), against the package
// builder's read of the same file alone.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

namespace {

namespace fs = std::filesystem;
using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;
using zarto::sys::util::ZrtFileSystem;
using zartofx::uiBuild::BrisVale::FX_ZartoFX;

// The folder is made on the first call and kept, because runFolder makes a new one at each call;
// the saved book and the home folder both lie in it and go when the program ends.
const fs::path& benchDir() {
    static const fs::path dir = [] {
        fs::path d = zarto::bench::runFolder("zarto-autoopen-bench");
        fs::create_directories(d / "home");
        return d;
    }();
    return dir;
}

// A book of 1,000 pages, each with shapes and two cells, saved once.
const fs::path& thousandPages() {
    static const fs::path file = [] {
        zartofx::sys::fx::ZrtFxFactory::install();
        auto builder = PackageBuilder::newPackageBuilder(true, zarto::sys::central::AbsToolkitFactory::newFactory());
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        for (int p = 0; p < 1000; ++p) {
            // A new package's book already has its first page, so page 0 fills that one and 999
            // are added, which makes 1,000 and not 1,001.
            CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            for (int i = 0; i < 4; ++i) page.add(RectPart::brandNew(10.0 * i, 20.0 + i, 110.0 + i, 70.5));
            page.add(EllipsePart::brandNew(5, 5, 55, 35.25));
            page.add(Cell::brandNew(300, 300, 400, 500));
            page.add(Cell::brandNew(300, 520, 400, 700));
        }
        // A failed save ends the program, since both benchmarks would otherwise have no book to
        // read.
        if (!builder->saveToFileZip(FileDesc(benchDir().string(), "thousand", "zrt"))) std::abort();
        return benchDir() / "thousand.zrt";
    }();
    return file;
}

// Each iteration opens the book in a window of its own; building that window and closing it again
// stay outside the timing.
void BM_AutoOpen_ToFirstPaint(benchmark::State& state) {
    zarto::bench::widgetsApp();
    const fs::path& file = thousandPages();
    // HOME is changed before the file structure is reset and built, so that the folders and
    // settings of this run lie in its own home.
    setenv("HOME", (benchDir() / "home").c_str(), 1);
    ZrtFileSystem::resetForTesting();
    ZrtFileSystem::buildZrtFileStructure();
    {
        // The settings reach the windows through the written file; this object is gone before the
        // first window is built.
        zarto::io::settings::ZartoSettings settings;
        settings.autoOpen = true;
        settings.addFile(file.string());
        settings.writer().writeToFile();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = FX_ZartoFX::NewZartoFX(new QWidget);
        window->buildUI();
        window->stage()->show();
        // Events left from showing the empty window are handled here, or they would be counted
        // with the opening of the book.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->loadRecentFileIfAuto();
        window->updateUI();
        // The first paint: the window with the book's canvas, drawn now.
        window->stage()->repaint();
        state.PauseTiming();
        if (!window->bookOpen()) state.SkipWithError("the package did not open");
        window->ua().closeCurrentBook();
        window = nullptr;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("1000 pages");
}

void BM_AutoOpen_ReadAlone(benchmark::State& state) {
    zarto::bench::widgetsApp();
    // Comes before newFactory, because the first call of thousandPages also installs the toolkit's
    // factory.
    const fs::path& file = thousandPages();
    auto factory = zarto::sys::central::AbsToolkitFactory::newFactory();
    for (auto _ : state) {
        auto builder = makeRef<PackageBuilder>(FileDesc::newDesc(file.string()), factory);
        builder->buildPackageFromZRT();
        if (builder->package() == nullptr) std::abort();
        benchmark::DoNotOptimize(builder->package());
        state.PauseTiming();
        // The package is released untimed, as the other benchmark closes its book untimed.
        builder = nullptr;
        state.ResumeTiming();
    }
    state.SetLabel("1000 pages");
}

// The count is fixed at 10 because the library otherwise chooses it from the timed part alone and
// would repeat the untimed window work as well.
BENCHMARK(BM_AutoOpen_ToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AutoOpen_ReadAlone)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
