// Exporting a book like the e-book fixture, 300 pages of 300 words in a
// cell, 20 shapes and an 800 x 600 picture each, as EPUB 3 through the
// program's own toolkit (the shipped faces, Qt's PNG codec), against bare
// libzip writing the same entries' bytes with the same methods: "mimetype"
// stored, the rest deflated at level 8. Process CPU time is measured beside
// wall time. The export keeps every entry's buffer until the zip is closed
// and the archive is written from memory, so each side also reports the
// peak of its resident memory above what it started from, over one export.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFolder.h"
#include "BenchToolkit.h"
#include "support/EbookFixture.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"

namespace {

using zarto::sys::actions::PackageBuilder;

// Resident kilobytes of this process: now, and the peak since the last reset.
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

// The peak resident memory a call adds, in MB: the kernel's high-water mark
// is set back to the present first.
template <class F>
double peakMbOf(F&& f) {
    // What earlier runs freed goes back to the system first, or the call
    // would reuse it unseen.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    f();
    return static_cast<double>(statusKb("VmHWM:") - before) / 1024.0;
}

struct Book {
    std::shared_ptr<zartofx::sys::fx::ZrtFxFactory> factory = zarto::bench::programToolkit();
    zarto::io::zrt::ZrtFormat format;
    zarto::doc::core::Ref<PackageBuilder> builder;
    std::filesystem::path dir = zarto::bench::runFolder("zarto-ebook-book");

    Book() {
        zarto::sys::util::AbsLogger::fileLoggerOn = false;  // no settings file: one warning an export
        const std::filesystem::path file = dir / "book.zrt";
        if (!zarto::test::writeGeneratedPackage(file, zarto::test::longBook({}))) std::abort();
        builder = zarto::doc::core::makeRef<PackageBuilder>(zarto::sys::util::FileDesc::newDesc(file.string()), factory,
                                                            format);
        builder->buildPackageFromZRT();
        if (builder->package() == nullptr) std::abort();
    }
    zarto::doc::core::CoreBook& book() const {
        return static_cast<zarto::doc::core::CoreBook&>(*builder->package()->children().first());
    }
    std::filesystem::path ebook() const { return dir / "Long_Book-0.0-EPUB3.epub"; }
    bool exportBook() const { return PackageBuilder::saveCurrentBookAsEpub(book(), *builder, false, 0.0f); }
};

Book& book() {
    static Book b;  // built once for the whole run; its folder goes at exit
    return b;
}

void BM_ExportBookLikeFixture(benchmark::State& state) {
    Book& b = book();
    for (auto _ : state) {
        if (!b.exportBook()) state.SkipWithError("the export failed");
    }
    state.counters["peak_MB"] = peakMbOf([&b] { b.exportBook(); });
    state.counters["pages"] = 300;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(b.ebook())) / 1e6;
}
BENCHMARK(BM_ExportBookLikeFixture)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The entries of the export, read back once, written by libzip alone.
void writeReference(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& target,
                    benchmark::State& state) {
    zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, bytes] = entries[i];
        if (!name.empty() && name.back() == '/') {
            zip_dir_add(out, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(out, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(out, static_cast<zip_uint64_t>(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 i == 0 ? 0 : 8);
    }
    if (zip_close(out) != 0) state.SkipWithError("the reference zip failed");
}

void BM_ExportBookLikeFixtureZipReference(benchmark::State& state) {
    Book& b = book();
    if (!b.exportBook()) state.SkipWithError("the export failed");
    std::vector<std::pair<std::string, std::string>> entries;
    {
        zarto::io::zrt::ZipReader reader(b.ebook().string());
        zip_t* archive = zip_open(b.ebook().c_str(), ZIP_RDONLY, nullptr);
        const zip_int64_t n = archive ? zip_get_num_entries(archive, 0) : 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            entries.emplace_back(name, reader.readEntry(name, size_t{1} << 30).value_or(""));
        }
        if (archive) zip_discard(archive);
    }
    const std::string target = (b.dir / "reference.epub").string();
    for (auto _ : state) writeReference(entries, target, state);
    state.counters["peak_MB"] = peakMbOf([&] { writeReference(entries, target, state); });
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ExportBookLikeFixtureZipReference)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
