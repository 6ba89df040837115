// Saving a 1,000-page package (20 parts and 200 words a page) through the
// document writer into a zip file, against deflating the same content.xml
// bytes with zlib alone at the writer's level.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchPackage.h"
#include "support/FakeToolkit.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtWriter.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace {

using namespace zarto::doc::core;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;

struct Fixture {
    std::shared_ptr<zarto::test::FakeToolkitFactory> factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    Ref<PackageBuilder> builder = PackageBuilder::newPackageBuilder(true, factory);
    std::filesystem::path dir;
    size_t words = 0;

    Fixture() {
        char name[] = "/tmp/zarto-save-bench-XXXXXX";
        dir = ::mkdtemp(name);
        words = zarto::bench::fillTextPages(static_cast<CoreBook&>(*builder->package()->children().first()));
    }
    ~Fixture() { std::filesystem::remove_all(dir); }

    FileDesc file() const { return FileDesc(dir.string(), "book", "zrt"); }
    std::string content() const {
        return zarto::io::zrt::ZipReader((dir / "book.zrt").string())
            .readEntry("content.xml", size_t{1} << 30)
            .value_or("");
    }
};

Fixture& fixture() {
    static Fixture f;  // built once for the whole run; its folder goes at exit
    return f;
}

void BM_SavePackage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.builder->saveToFileZip(f.file())) state.SkipWithError("the save failed");
    }
    const std::string content = f.content();
    state.counters["pages"] = zarto::bench::kTextPages;
    state.counters["words"] = static_cast<double>(f.words);
    state.counters["content_MB"] = static_cast<double>(content.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_SavePackage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The reference: the bare deflate of the same content.xml bytes, raw as in a
// zip entry, at the writer's level.
void BM_DeflateContentReference(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.builder->saveToFileZip(f.file())) state.SkipWithError("the save failed");
    const std::string content = f.content();
    std::string out;
    for (auto _ : state) {
        z_stream zs{};
        deflateInit2(&zs, zarto::io::zrt::AbsZrtWriter::deflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        out.resize(deflateBound(&zs, content.size()));
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        zs.avail_in = static_cast<uInt>(content.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        if (deflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(zs.total_out);
        deflateEnd(&zs);
    }
    state.counters["content_MB"] = static_cast<double>(content.size()) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
}
BENCHMARK(BM_DeflateContentReference)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Where the time goes: the walk alone, which builds the element tree of
// content.xml (then drops it) without printing, deflating or writing a file.
void BM_SavePackageTreeOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        zarto::io::zrt::ZrtWriter writer(*f.builder, f.file(), f.file(), false, 0.0f);
        f.builder->package()->writeZRT(writer);
        benchmark::DoNotOptimize(writer.contentDocument().root());
    }
}
BENCHMARK(BM_SavePackageTreeOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
