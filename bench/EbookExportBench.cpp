// Exporting a saved 300-page book of 200 shapes a page (some turned, some in
// groups, paths among them) as an EPUB 3 file, against bare libzip writing
// the same entries with the same methods: "mimetype" stored, the rest
// deflated at level 8. Process CPU time is measured beside wall time, so
// that a helper thread the reference lacks would show.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"

namespace {

using namespace zarto::doc::core;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;

constexpr int kPages = 300;
// Keep this a multiple of 20. The page loop builds whole blocks of 20 shapes, 200 / 20 = 10 of
// them, so a remainder would be dropped while the "shapes" counter still included it.
constexpr int kShapesPerPage = 200;

struct Fixture {
    // Declared before builder because members are initialised in declaration order and the builder
    // is made from this factory.
    std::shared_ptr<zarto::test::FakeToolkitFactory> factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    Ref<PackageBuilder> builder = PackageBuilder::newPackageBuilder(true, factory);
    std::filesystem::path dir;

    Fixture() {
        zarto::sys::util::AbsLogger::fileLoggerOn = false;  // no settings file: one warning an export
        // mkdtemp writes the final folder name over the six X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char name[] = "/tmp/zarto-ebook-bench-XXXXXX";
        dir = ::mkdtemp(name);
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        const Ref<const Style> styles[] = {
            GraphStyle::newGraphStyle(zarto::doc::supp::ZrtColor(0xFF0000), std::nullopt, 0.5, 1.0),
            GraphStyle::newGraphStyle(std::nullopt, zarto::doc::supp::ZrtColor(0x0000FF), 2.0, 0.35),
            GraphStyle::nullStyle()};
        for (int p = 0; p < kPages; ++p) {
            // The new package already holds one page, which the first pass fills; the other 299
            // passes each add one, giving exactly kPages.
            CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            // Per 20 shapes: 8 rectangles (every third turned), 4 ellipses,
            // 2 lines, 2 paths and a group of 4 rectangles.
            for (int block = 0; block < kShapesPerPage / 20; ++block) {
                // Blocks are stacked 60 units apart: block 0 starts at 0 and block 9 at 540.
                const double dy = block * 60.0;
                for (int i = 0; i < 8; ++i) {
                    auto r = RectPart::brandNew(10 + i * 7.25, 20 + dy + i, 40 + i * 7.25, 45.5 + dy + i);
                    r->graphStyle(styles[i % 3]);
                    // Turns rectangles 0, 3 and 6 by 0.5, 45.5 and 90.5; the added half keeps the
                    // first one from having a rotation of zero.
                    if (i % 3 == 0) r->rotation(15.0 * i + 0.5);
                    page.add(r);
                }
                for (int i = 0; i < 4; ++i) {
                    auto e = EllipsePart::brandNew(200 + i * 30, 20 + dy, 225.5 + i * 30, 50 + dy);
                    e->graphStyle(styles[i % 3]);
                    if (i % 2 == 0) e->rotation(-30.0);
                    page.add(e);
                }
                for (int i = 0; i < 2; ++i) {
                    auto l = makeRef<LinePart>();
                    l->boundary().rect(makeRef<RectDouble>(330, dy + i * 10.0, 400.0, dy + i * 10.0 + 20.5));
                    page.add(l);
                }
                for (int i = 0; i < 2; ++i) {
                    // The two paths of a block differ only in the y of their line segment, dy or
                    // dy + 1. The segments go between the opening and the closing of one subpath.
                    auto path = Path::brandNew();
                    path->startNewSubpath();
                    path->appendSegment(makeRef<MoveSegment>(420, dy));
                    path->appendSegment(makeRef<LineSegment>(440.5, dy + i));
                    path->appendSegment(makeRef<CubicSegment>(450, dy + 1, 460, dy + 3, 440.5, dy + 10));
                    path->appendSegment(makeRef<QuadSegment>(430, dy + 20, 420, dy + 10));
                    path->closeSubpath();
                    page.add(path);
                }
                // The four rectangles are added to the page and collected here, then gathered, and
                // the group is added last. They complete the 20 shapes of the block (8 + 4 + 2 + 2
                // + 4); the group itself is not counted.
                std::vector<Ref<Part>> members;
                for (int i = 0; i < 4; ++i) {
                    auto r = RectPart::brandNew(480 + i * 20, 10 + dy, 495 + i * 20, 40 + dy);
                    if (i == 1) r->rotation(45.0);
                    page.add(r);
                    members.push_back(r);
                }
                auto group = Group::brandNew();
                group->gather(members);
                page.add(group);
            }
        }
        if (!builder->saveToFileZip(FileDesc(dir.string(), "book", "zrt"))) std::abort();
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    CoreBook& book() const { return static_cast<CoreBook&>(*builder->package()->children().first()); }
    // Has to match the name the export gives its file, since both benchmarks look for the result
    // here and file_size throws when nothing is there.
    std::filesystem::path ebook() const { return dir / "New_Book-0.0-EPUB3.epub"; }
};

// Both benchmarks share this one book. It is built on the first call, which each of them makes
// before its timed loop, so building and saving it is never measured, however often the library
// calls a benchmark again to settle the number of iterations.
Fixture& fixture() {
    static Fixture f;  // built once for the whole run; its folder goes at exit
    return f;
}

void BM_ExportEpub3(benchmark::State& state) {
    Fixture& f = fixture();
    // Every pass exports the same open package again; nothing is reopened or rebuilt in between.
    for (auto _ : state) {
        if (!PackageBuilder::saveCurrentBookAsEpub(f.book(), *f.builder, false, 0.0f))
            state.SkipWithError("the export failed");
    }
    state.counters["pages"] = kPages;
    state.counters["shapes"] = kPages * kShapesPerPage;
    // Decimal megabytes, read once after the loop from the exported file.
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(f.ebook())) / 1e6;
}
BENCHMARK(BM_ExportEpub3)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// The reference: the exported entries' bytes, read back once, written into a
// new zip file by libzip alone in the same order and with the same methods.
void BM_ExportZipReference(benchmark::State& state) {
    Fixture& f = fixture();
    // Makes its own export, untimed, so that this benchmark also works when a filter runs it
    // alone.
    if (!PackageBuilder::saveCurrentBookAsEpub(f.book(), *f.builder, false, 0.0f))
        state.SkipWithError("the export failed");
    // Has to outlive each zip_close below, because the zip sources point into these strings
    // without copying them.
    std::vector<std::pair<std::string, std::string>> entries;
    {
        // The file is opened twice: libzip gives the names in archive order, the program's reader
        // the contents of each name. An entry the reader returns nothing for stays in the list
        // with empty bytes, so the order holds.
        zarto::io::zrt::ZipReader reader(f.ebook().string());
        zip_t* archive = zip_open(f.ebook().c_str(), ZIP_RDONLY, nullptr);
        const zip_int64_t n = archive ? zip_get_num_entries(archive, 0) : 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            entries.emplace_back(name, reader.readEntry(name, size_t{1} << 30).value_or(""));
        }
        if (archive) zip_discard(archive);
    }
    const std::string target = (f.dir / "reference.epub").string();
    for (auto _ : state) {
        // Truncating makes each pass start from an empty archive instead of adding to the one the
        // previous pass left.
        zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& [name, bytes] = entries[i];
            // A name ending in a slash is a folder, which has no bytes and needs no compression
            // method.
            if (!name.empty() && name.back() == '/') {
                zip_dir_add(out, name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            // The final 0 leaves ownership of the buffer with the entries vector, so libzip does
            // not free it.
            zip_source_t* source = zip_source_buffer(out, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // The method goes by position: entry 0, the "mimetype" that an EPUB puts first, is
            // stored, and every later file is deflated.
            zip_set_file_compression(out, static_cast<zip_uint64_t>(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     i == 0 ? 0 : 8);
        }
        // Belongs in the timed loop: libzip reads the sources, deflates them and writes the file
        // only on closing.
        if (zip_close(out) != 0) state.SkipWithError("the reference zip failed");
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ExportZipReference)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
