// Copying a book of 100 pages to the clipboard and pasting it back (the put
// and the get of the toolkit's clipboard, over a store in memory), against
// saving that book as a one-book package file and opening it with the
// program's builder: the same writer and reader on both sides, one thread
// each. The pages hold shapes, a path, a group, three text frames (two of
// them chained, the text flowing from the first into the second) and a
// picture. The clipboard side should stay within 1.5x of the file side.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BenchPackage.h"
#include "BenchToolkit.h"

#include <QImage>
#include <string>

#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/tool/sel/Transfer.h"
#include "zartofx/sys/fx/FX_Clipboard.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

using namespace zarto::doc::core;

namespace {

constexpr int kPages = 100;

// The package of one book: the text pages cut to 100, the second and third
// frame of each page chained, a 120 x 80 picture on each page.
zarto::sys::actions::PackageBuilder& bookPackage() {
    static const Ref<zarto::sys::actions::PackageBuilder> builder = [] {
        auto b = zarto::sys::actions::PackageBuilder::newPackageBuilder(true, zarto::bench::programToolkit());
        CoreBook& book = *dynamic_cast<CoreBook*>(b->package()->children().first().get());
        zarto::bench::fillTextPages(book);
        while (book.pageCount() > kPages) book.removePage(book.pageFrameAt(book.pageCount() - 1));
        QImage picture(120, 80, QImage::Format_ARGB32);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) picture.setPixel(x, y, qRgba(x * 2, y * 3, (x + y) % 256, 255));
        for (int32_t p = 0; p < book.pageCount(); ++p) {
            CorePage& page = book.pageFrameAt(p);
            std::vector<Cell*> cells;
            page.forEachChild([&cells](DocComposite& c) {
                if (Part* part = c.asPart(); part && part->isCell()) cells.push_back(part->asCell());
            });
            if (cells.size() >= 3) cells[1]->chainTo(*cells[2]);
            page.add(CoreImage::brandNew(makeRef<zartofx::sys::fx::ZrtFxImage>(picture), 400, 600, 120, 80));
        }
        return b;
    }();
    return *builder;
}

CoreBook& book() { return *dynamic_cast<CoreBook*>(bookPackage().package()->children().first().get()); }

void BM_CopyAndPasteBookThroughTheClipboard(benchmark::State& state) {
    CoreBook& source = book();
    auto& factory = *zarto::bench::programToolkit();
    zartofx::sys::fx::FX_Clipboard clip(zartofx::sys::fx::FX_Clipboard::memoryStore());
    for (auto _ : state) {
        zarto::tool::sel::Transfer::putBookData(clip, source, 1);
        Ref<CoreBook> pasted = zarto::tool::sel::Transfer::getBookInput(clip, factory);
        if (!pasted || pasted->pageCount() != kPages) state.SkipWithError("the book did not come back");
        benchmark::DoNotOptimize(pasted.get());
    }
}
BENCHMARK(BM_CopyAndPasteBookThroughTheClipboard)->Unit(benchmark::kMillisecond);

// The same book saved as the one book of a package file and opened again by
// the builder, as a user would move it through a file.
void BM_SaveBookAsPackageAndOpenIt(benchmark::State& state) {
    bookPackage();
    const auto dir = zarto::bench::runFolder("brisvale-clipboard-bench");
    const zarto::sys::util::FileDesc file(dir.string(), "book", "zrt");
    auto desc = zarto::sys::util::FileDesc::newDesc((dir / "book.zrt").string());
    for (auto _ : state) {
        if (!bookPackage().saveToFileZip(file)) state.SkipWithError("the save failed");
        auto opened = makeRef<zarto::sys::actions::PackageBuilder>(desc, zarto::bench::programToolkit());
        opened->buildPackageFromZRT();
        if (!opened->package()) state.SkipWithError("the open failed");
        benchmark::DoNotOptimize(opened->package());
    }
}
BENCHMARK(BM_SaveBookAsPackageAndOpenIt)->Unit(benchmark::kMillisecond);

}  // namespace
