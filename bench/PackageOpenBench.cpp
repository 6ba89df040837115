// Opening the save benchmark's text-filled package (1,000 pages of parts and
// 200 words each) through the package builder with the program's toolkit:
// the shipped faces registered with the Qt font manager, every word measured
// in them. The reference does what any reader must before it builds a single
// object: it inflates content.xml with libzip and parses it with pugixml.
// The process's CPU time stands beside the wall time.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "BenchAllocations.h"
#include "BenchFolder.h"
#include "BenchPackage.h"
#include "BenchText.h"
#include "BenchToolkit.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;
namespace fs = std::filesystem;

const std::shared_ptr<zartofx::sys::fx::ZrtFxFactory>& toolkit() { return zarto::bench::programToolkit(); }

const fs::path& packageFile() {
    static const fs::path file = [] {
        const fs::path dir = zarto::bench::runFolder("zarto-open-bench");
        auto builder = PackageBuilder::newPackageBuilder(true, toolkit());
        zarto::bench::fillTextPages(static_cast<CoreBook&>(*builder->package()->children().first()));
        if (!builder->saveToFileZip(FileDesc(dir.string(), "book", "zrt"))) std::abort();
        return dir / "book.zrt";
    }();
    return file;
}

// glibc keeps small freed blocks in fast lists and merges them only when a
// block of a kilobyte or more is next asked for. Unsettled, the first such
// request after the paused close is the zip file's stream buffer, so the
// merging of the previous package's freed memory is charged to the open; in
// the program, the requests between a close and the next open (the file
// dialog, painting) pay it. BM_CloseTextPackage charges it to the close.
void settleFreedMemory() {
    void* block = std::malloc(4096);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

Ref<PackageBuilder> opened() {
    auto builder = makeRef<PackageBuilder>(FileDesc::newDesc(packageFile().string()), toolkit());
    builder->buildPackageFromZRT();
    if (builder->package() == nullptr) std::abort();
    return builder;
}

void openLoop(benchmark::State& state) {
    packageFile();
    const size_t before = zarto::bench::allocationsSoFar();
    for (auto _ : state) {
        Ref<PackageBuilder> builder = opened();
        benchmark::DoNotOptimize(builder->package());
        // Closing the package is not opening it.
        state.PauseTiming();
        builder = nullptr;
        settleFreedMemory();
        state.ResumeTiming();
    }
    zarto::bench::reportAllocations(state, before);
    state.counters["zip_MB"] = static_cast<double>(fs::file_size(packageFile())) / 1e6;
}

void BM_OpenTextPackage(benchmark::State& state) { openLoop(state); }
BENCHMARK(BM_OpenTextPackage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What closing the opened package costs in all: its destruction and the
// merging of its freed memory that the next large request pays.
void BM_CloseTextPackage(benchmark::State& state) {
    packageFile();
    for (auto _ : state) {
        state.PauseTiming();
        Ref<PackageBuilder> builder = opened();
        state.ResumeTiming();
        builder = nullptr;
        settleFreedMemory();
    }
}
BENCHMARK(BM_CloseTextPackage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The reference: the same entry inflated by libzip and parsed by pugixml
// with the options the reader uses, nothing built from it.
void BM_OpenTextPackageReference(benchmark::State& state) {
    const fs::path& file = packageFile();
    size_t size = 0;
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr) std::abort();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(archive, "content.xml", 0, &st) != 0) std::abort();
        std::string content(st.size, '\0');
        zip_file_t* entry = zip_fopen(archive, "content.xml", 0);
        if (entry == nullptr || zip_fread(entry, content.data(), st.size) != static_cast<zip_int64_t>(st.size))
            std::abort();
        zip_fclose(entry);
        zip_discard(archive);
        pugi::xml_document document;
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments;
        if (!document.load_buffer_inplace(content.data(), content.size(), options, pugi::encoding_utf8)) std::abort();
        benchmark::DoNotOptimize(document.first_child());
        size = content.size();
    }
    state.counters["content_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_OpenTextPackageReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
