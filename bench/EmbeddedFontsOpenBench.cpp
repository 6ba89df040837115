// Opening a package whose text uses ten embedded fonts of 1 MB each against
// the same package without them: the opening now takes every font's bytes
// and keeps them with the package's font manager, so that a save never reads
// the old file again. The reference reads the same entries with libzip
// alone, the floor of any reader that takes them.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchFolder.h"
#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsFontManager.h"

namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;
namespace fs = std::filesystem;

constexpr int kPages = 200;
constexpr int kFonts = 10;
constexpr size_t kFontBytes = size_t{1} << 20;

std::string face(int i) { return "Bench Face " + std::to_string(i); }

// Font-like bytes: the fake font manager's face line, then bytes that
// deflate to about two thirds, as font files do.
std::string fontBytes(int i) {
    std::string out = face(i) + "\n";
    std::mt19937 random(static_cast<uint32_t>(i + 1));
    while (out.size() < kFontBytes) out.push_back(static_cast<char>(random() % 40));
    return out;
}

void addTextCell(CorePage& page, double y, const std::string& text, const std::string& fontName) {
    auto cell = Cell::brandNew(20, y, 380, y + 60);
    auto style = FragmentStyle::newFragmentStyle(fontName, std::nullopt, TextStyle::UNDERLINE_UNSET, 11.0,
                                                 TextStyle::WORD_SPACE_UNSET, TextStyle::CHAR_SPACE_UNSET);
    auto& line = *dynamic_cast<VisibleLine*>(cell->textCanvas()->topLine()->nextLine());
    TextStream stream(Text(text), style);
    while (!stream.atEnd()) line.insertBefore(*line.rightPad(), stream.nextToken());
    page.add(cell);
}

struct Files {
    fs::path plain;
    fs::path withFonts;
};

// The same 200 pages of shapes and text saved twice by the program: once
// with its faces the system's, so no font is stored, and once
// with each face a user's font file of 1 MB, so the save embeds all ten.
const Files& files() {
    static const Files made = [] {
        const fs::path dir = zarto::bench::runFolder("zarto-font-open-bench");
        auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
        auto builder = PackageBuilder::newPackageBuilder(true, factory);
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        for (int p = 0; p < kPages; ++p) {
            CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            for (int i = 0; i < 4; ++i) page.add(RectPart::brandNew(10.0 * i, 20.0 + p, 110.0 + i, 70.5));
            for (int c = 0; c < 3; ++c)
                addTextCell(page, 100.0 + 80 * c, "Page " + std::to_string(p) + ": the quick brown fox, set in a face",
                            face((p * 3 + c) % kFonts));
        }
        // No record of the faces: they are the system's, and no font is stored.
        if (!builder->saveToFileZip(FileDesc(dir.string(), "plain", "zrt"))) std::abort();
        auto& fonts = static_cast<zarto::test::FakeFontManager&>(*builder->package()->fontManager());
        for (int i = 0; i < kFonts; ++i) {
            const std::string name = "Face" + std::to_string(i) + ".ttf";
            const fs::path path = dir / name;
            FILE* f = std::fopen(path.c_str(), "wb");
            const std::string bytes = fontBytes(i);
            if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
            std::fclose(f);
            fonts.addFont(face(i), name, path.string(), zarto::sys::central::AbsExtFont::USER_SUPPLIED_FONT);
        }
        if (!builder->saveToFileZip(FileDesc(dir.string(), "fonts", "zrt"))) std::abort();
        return Files{dir / "plain.zrt", dir / "fonts.zrt"};
    }();
    return made;
}

void openLoop(benchmark::State& state, const fs::path& file, bool withFonts) {
    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    const size_t before = zarto::bench::allocationsSoFar();
    size_t kept = 0;
    for (auto _ : state) {
        auto builder = makeRef<PackageBuilder>(FileDesc::newDesc(file.string()), factory);
        builder->buildPackageFromZRT();
        if (builder->package() == nullptr) std::abort();
        benchmark::DoNotOptimize(builder->package());
        state.PauseTiming();
        kept = builder->package()->fontManager()->embeddedFontBytesKept();
        if (withFonts != (kept == kFonts * kFontBytes)) std::abort();
        builder = nullptr;
        state.ResumeTiming();
    }
    zarto::bench::reportAllocations(state, before);
    state.counters["font_bytes_kept"] = static_cast<double>(kept);
    state.SetLabel(withFonts ? "200 pages, ten 1 MB fonts" : "200 pages, no fonts");
}

void BM_OpenWithoutFonts(benchmark::State& state) { openLoop(state, files().plain, false); }
BENCHMARK(BM_OpenWithoutFonts)->Unit(benchmark::kMillisecond);

void BM_OpenWithTenFonts(benchmark::State& state) { openLoop(state, files().withFonts, true); }
BENCHMARK(BM_OpenWithTenFonts)->Unit(benchmark::kMillisecond);

// The reference: every entry the opening reads, inflated into memory with
// libzip and kept until the next round, nothing built from them.
void readEntries(benchmark::State& state, const fs::path& file) {
    size_t total = 0;
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr) std::abort();
        std::vector<std::string> entries;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) std::abort();
            std::string bytes(st.size, '\0');
            zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            if (entry == nullptr || zip_fread(entry, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size))
                std::abort();
            zip_fclose(entry);
            entries.push_back(std::move(bytes));
        }
        zip_discard(archive);
        total = 0;
        for (const std::string& e : entries) total += e.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["bytes_read"] = static_cast<double>(total);
}

void BM_OpenWithoutFontsReference(benchmark::State& state) { readEntries(state, files().plain); }
BENCHMARK(BM_OpenWithoutFontsReference)->Unit(benchmark::kMillisecond);

void BM_OpenWithTenFontsReference(benchmark::State& state) { readEntries(state, files().withFonts); }
BENCHMARK(BM_OpenWithTenFontsReference)->Unit(benchmark::kMillisecond);

}  // namespace
