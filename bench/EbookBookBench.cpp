// Exporting a book like the e-book fixture, 300 pages of 300 words in a
// cell, 20 shapes and an 800 x 600 picture each, as EPUB 3 through the
// program's own toolkit (the shipped faces, Qt's decoder), as a user does it:
// the package is opened anew before every export (untimed), so no picture
// has been encoded before. Two books: one whose pictures are plain PNG files
// the e-book carries as they are, and one whose pictures name a gamma, which
// a viewer would apply, so the export encodes their pixels again.
//
// The reference is bare libzip writing exactly the entries the export wrote:
// the same names in the same order, the same bytes (the text the export
// made, the PNG files it stored), each with the method the export used
// ("mimetype" and the pictures stored, the rest deflated at level 8). It is
// checked once against the export, entry by entry. Process CPU time is
// measured beside wall time. The export keeps every entry's buffer until the
// zip is closed and builds the archive in memory; the reference streams to
// its file from entries it holds already. Each side reports the peak of its
// resident memory above where it started, over one export.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zip.h>
#include <zlib.h>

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

// The picture with a gAMA chunk (gamma 1/2.2) after its header.
std::string withGamma(const std::string& png) {
    std::string chunk("\0\0\0\4gAMA\0\0\xb1\x8f", 12);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 8);
    for (int s : {24, 16, 8, 0}) chunk += static_cast<char>((crc >> s) & 0xFF);
    const size_t afterHeader = 8 + 25;
    return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

struct Book {
    std::shared_ptr<zartofx::sys::fx::ZrtFxFactory> factory = zarto::bench::programToolkit();
    zarto::io::zrt::ZrtFormat format;
    std::filesystem::path dir;
    std::filesystem::path file;
    zarto::doc::core::Ref<PackageBuilder> builder;

    explicit Book(bool gamma) : dir(zarto::bench::runFolder(gamma ? "zarto-ebook-gamma" : "zarto-ebook-book")) {
        zarto::sys::util::AbsLogger::fileLoggerOn = false;  // no settings file: one warning an export
        file = dir / "book.zrt";
        zarto::test::GeneratedEntries entries = zarto::test::longBook({});
        if (gamma)
            for (auto& [name, bytes] : entries)
                if (name.rfind("images/", 0) == 0) bytes = withGamma(bytes);
        if (!zarto::test::writeGeneratedPackage(file, entries)) std::abort();
    }
    // The package as a user opens it: pictures decoded, none encoded yet.
    void open() {
        builder.reset();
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

Book& book(bool gamma) {
    static Book plain(false);  // built once for the whole run; their folders go at exit
    static Book withGamma(true);
    return gamma ? withGamma : plain;
}

void runExport(benchmark::State& state, bool gamma) {
    Book& b = book(gamma);
    for (auto _ : state) {
        state.PauseTiming();
        b.open();
        state.ResumeTiming();
        if (!b.exportBook()) state.SkipWithError("the export failed");
    }
    b.open();
    state.counters["peak_MB"] = peakMbOf([&b] { b.exportBook(); });
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(b.ebook())) / 1e6;
    b.builder.reset();
}

void BM_ExportBookLikeFixture(benchmark::State& state) { runExport(state, false); }
void BM_ExportBookLikeFixtureGammaPictures(benchmark::State& state) { runExport(state, true); }
BENCHMARK(BM_ExportBookLikeFixture)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ExportBookLikeFixtureGammaPictures)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One entry of an e-book as the export left it.
struct Entry {
    std::string name;
    std::string bytes;
    zip_uint16_t method = ZIP_CM_STORE;
    zip_uint32_t crc = 0;
};

// Every entry of the zip in its order, inflated, with its method and CRC.
std::vector<Entry> entriesOf(const std::filesystem::path& file) {
    std::vector<Entry> entries;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    if (archive == nullptr) return entries;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, i, 0, &st) != 0) break;
        Entry& e = entries.emplace_back();
        e.name = st.name;
        e.method = st.comp_method;
        e.crc = st.crc;
        e.bytes.resize(st.size);
        if (zip_file_t* f = zip_fopen_index(archive, i, 0)) {
            if (zip_fread(f, e.bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) e.bytes.clear();
            zip_fclose(f);
        }
    }
    zip_discard(archive);
    return entries;
}

// The entries, with their methods, written by libzip alone.
bool writeReference(const std::vector<Entry>& entries, const std::string& target) {
    zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (out == nullptr) return false;
    for (const Entry& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            zip_dir_add(out, e.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(out, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(out, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        const bool stored = e.method == ZIP_CM_STORE;
        zip_set_file_compression(out, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 stored ? 0 : 8);
    }
    return zip_close(out) == 0;
}

// The same names, order, bytes and methods on both sides.
bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].bytes != b[i].bytes || a[i].method != b[i].method || a[i].crc != b[i].crc)
            return false;
    return true;
}

void runReference(benchmark::State& state, bool gamma) {
    Book& b = book(gamma);
    b.open();
    if (!b.exportBook()) state.SkipWithError("the export failed");
    b.builder.reset();
    const std::vector<Entry> entries = entriesOf(b.ebook());
    const std::filesystem::path target = b.dir / "reference.epub";
    for (auto _ : state)
        if (!writeReference(entries, target.string())) state.SkipWithError("the reference zip failed");
    if (!sameEntries(entriesOf(target), entries)) state.SkipWithError("the reference wrote other entries");
    state.counters["peak_MB"] = peakMbOf([&] { writeReference(entries, target.string()); });
    state.counters["entries"] = static_cast<double>(entries.size());
    size_t stored = 0;
    for (const Entry& e : entries) stored += e.method == ZIP_CM_STORE ? 1 : 0;
    state.counters["stored"] = static_cast<double>(stored);
}

void BM_ExportBookLikeFixtureZipReference(benchmark::State& state) { runReference(state, false); }
void BM_ExportBookLikeFixtureGammaPicturesZipReference(benchmark::State& state) { runReference(state, true); }
BENCHMARK(BM_ExportBookLikeFixtureZipReference)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ExportBookLikeFixtureGammaPicturesZipReference)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
