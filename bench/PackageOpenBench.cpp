// Opening a 1,000-page package against its floor: inflating content.xml and
// parsing it with pugixml alone, the work any reader must do before it
// builds a single object.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "BenchAllocations.h"
#include "BenchFolder.h"
#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;
namespace fs = std::filesystem;

constexpr int kPages = 1000;

std::string numbered(const char* prefix, int n) {
    std::string out(prefix);
    out.append(std::to_string(n));
    return out;
}

// A book of 1,000 pages, each with a dozen parts of every kind the writer
// writes: shapes in a few styles, a group, named check boxes (one with a
// formula over another page's name), a path and two empty cells.
const fs::path& packageFile() {
    static const fs::path file = [] {
        const fs::path dir = zarto::bench::runFolder("zarto-open-bench");
        auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
        auto builder = PackageBuilder::newPackageBuilder(true, factory);
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        const Ref<const GraphStyle> styles[] = {
            GraphStyle::defaultStyle(),
            GraphStyle::newGraphStyle(zarto::doc::supp::ZrtColor(0xFF0000), std::nullopt, 0.5, 0.8),
            GraphStyle::newGraphStyle(std::nullopt, zarto::doc::supp::ZrtColor(0x00FF00), 1.5, 1.0)};
        for (int p = 0; p < kPages; ++p) {
            CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            for (int i = 0; i < 4; ++i) {
                auto rect = RectPart::brandNew(10.0 * i, 20.0 + p, 110.0 + i, 70.5);
                rect->graphStyle(styles[i % 3]);
                rect->rotation(i * 15.0);
                page.add(rect);
            }
            page.add(EllipsePart::brandNew(5, 5, 55, 35.25));
            auto a = makeRef<LinePart>();
            a->boundary().rect(makeRef<RectDouble>(0, 0, 100, 100));
            auto b = RectPart::brandNew(3, 4, 30, 40);
            page.add(a);
            page.add(b);
            auto group = Group::brandNew();
            group->gather(std::vector<Ref<Part>>{a, b});
            page.add(group);
            auto box = CheckBox::brandNew(200, 200, 212, 212);
            box->name(numbered("box", p));
            box->value(Bool::TRUE());
            page.add(box);
            auto formula = CheckBox::brandNew(220, 200, 232, 212);
            formula->name(numbered("f", p));
            formula->value(makeRef<Expression>(numbered("box", p > 0 ? p - 1 : 0)));
            page.add(formula);
            auto path = Path::brandNew();
            path->startNewSubpath();
            path->appendSegment(makeRef<MoveSegment>(1, 2));
            path->appendSegment(makeRef<LineSegment>(30, 40));
            path->appendSegment(makeRef<CubicSegment>(1, 2, 3, 4, 5, 6));
            path->closeSubpath();
            page.add(path);
            page.add(Cell::brandNew(300, 300, 400, 500));
            page.add(Cell::brandNew(300, 520, 400, 700));
        }
        if (!builder->saveToFileZip(FileDesc(dir.string(), "thousand", "zrt"))) std::abort();
        return dir / "thousand.zrt";
    }();
    return file;
}

// glibc keeps small freed blocks in fast lists and merges them only when a
// block of a kilobyte or more is next asked for. Unsettled, the first such
// request after the paused close is the zip file's stream buffer, so the
// merging of the previous package's freed memory is charged to the open. In
// the program, the requests between a close and the next open (the file
// dialog, painting) pay it. Settled, one such request in the paused time pays
// it, and the open is timed from the same heap state.
void settleFreedMemory() {
    void* block = std::malloc(4096);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

void openPackageLoop(benchmark::State& state, bool settleTheClose) {
    const fs::path& file = packageFile();
    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    const size_t before = zarto::bench::allocationsSoFar();
    for (auto _ : state) {
        auto builder = makeRef<PackageBuilder>(FileDesc::newDesc(file.string()), factory);
        builder->buildPackageFromZRT();
        if (builder->package() == nullptr) std::abort();
        benchmark::DoNotOptimize(builder->package());
        // Closing the package is not opening it.
        state.PauseTiming();
        builder = nullptr;
        if (settleTheClose) settleFreedMemory();
        state.ResumeTiming();
    }
    // Those of the paused closes too: a close makes next to none.
    zarto::bench::reportAllocations(state, before);
    state.SetLabel("1000 pages");
}

void BM_OpenPackage(benchmark::State& state) { openPackageLoop(state, false); }
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond);

void BM_OpenPackageAfterSettledClose(benchmark::State& state) { openPackageLoop(state, true); }
BENCHMARK(BM_OpenPackageAfterSettledClose)->Unit(benchmark::kMillisecond);

// What closing the opened package costs in all: its destruction and the
// merging of its freed memory that the next large request pays.
void BM_ClosePackage(benchmark::State& state) {
    const fs::path& file = packageFile();
    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    for (auto _ : state) {
        state.PauseTiming();
        auto builder = makeRef<PackageBuilder>(FileDesc::newDesc(file.string()), factory);
        builder->buildPackageFromZRT();
        if (builder->package() == nullptr) std::abort();
        state.ResumeTiming();
        builder = nullptr;
        settleFreedMemory();
    }
    state.SetLabel("1000 pages");
}
BENCHMARK(BM_ClosePackage)->Unit(benchmark::kMillisecond);

// The reference: the same zip entry inflated and parsed with the options
// the reader uses, nothing built from it.
void BM_OpenPackageReference(benchmark::State& state) {
    const fs::path& file = packageFile();
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat(archive, "content.xml", 0, &st);
        std::string content(st.size, '\0');
        zip_file_t* entry = zip_fopen(archive, "content.xml", 0);
        zip_fread(entry, content.data(), st.size);
        zip_fclose(entry);
        zip_discard(archive);
        pugi::xml_document document;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments;
        if (!document.load_buffer(content.data(), content.size(), options, pugi::encoding_utf8)) std::abort();
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetLabel("1000 pages");
}
BENCHMARK(BM_OpenPackageReference)->Unit(benchmark::kMillisecond);

}  // namespace
