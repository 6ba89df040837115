// Saving a 1,000-page package (20 parts and 200 words a page) through the
// document writer into a zip file, against deflating the same content.xml
// bytes with zlib alone at the writer's level.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtWriter.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace {

using namespace zarto::doc::core;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;

constexpr int kPages = 1000;
constexpr int kWordsPerPage = 200;
constexpr int kWordsPerLine = 10;
constexpr int kCells = 3;

const char16_t* const kWords[] = {u"Lorem",  u"ipsum", u"dolor",  u"sit",      u"amet,", u"caf\u00e9",
                                  u"tempor", u"magna", u"aliqua", u"n\u00e6r", u"<ut>",  u"&enim"};

struct Fixture {
    std::shared_ptr<zarto::test::FakeToolkitFactory> factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    Ref<PackageBuilder> builder = PackageBuilder::newPackageBuilder(true, factory);
    std::filesystem::path dir;
    size_t words = 0;

    Fixture() {
        char name[] = "/tmp/zarto-save-bench-XXXXXX";
        dir = ::mkdtemp(name);
        CoreBook& book = static_cast<CoreBook&>(*builder->package()->children().first());
        const Ref<const Style> styles[] = {
            GraphStyle::newGraphStyle(zarto::doc::supp::ZrtColor(0xFF0000), std::nullopt, 0.5, 1.0),
            GraphStyle::newGraphStyle(std::nullopt, zarto::doc::supp::ZrtColor(0x0000FF), 2.0, 0.5),
            GraphStyle::nullStyle()};
        const Ref<const FragmentStyle> emphasis = FragmentStyle::newFragmentStyle(
            "X", zarto::doc::supp::ZrtColor(0x800000), TextStyle::UNDERLINE_UNSET, -1.0, 87.0, 88.0);
        for (int p = 0; p < kPages; ++p) {
            CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            // 17 shapes and boxes, then 3 cells: 20 parts.
            for (int i = 0; i < 8; ++i) {
                auto r = RectPart::brandNew(10 + i, 20 + i, 110 + i * 3.5, 70.25 + i);
                r->graphStyle(styles[i % 3]);
                page.add(r);
            }
            for (int i = 0; i < 3; ++i) {
                auto e = EllipsePart::brandNew(200, 300 + i * 20, 260.5, 315 + i * 20);
                e->graphStyle(styles[i % 3]);
                e->rotation(i * 15.0);
                page.add(e);
            }
            for (int i = 0; i < 2; ++i) {
                auto l = makeRef<LinePart>();
                l->setUUID();
                l->boundary().rect(makeRef<RectDouble>(0, i * 10.0, 500.0, i * 10.0 + 0.5));
                page.add(l);
            }
            for (int i = 0; i < 2; ++i) {
                auto b = CheckBox::brandNew(400, 30 + i * 20, 412, 42 + i * 20);
                b->name(i == 0 ? "agree" : "");
                b->value(i == 0 ? Bool::TRUE() : Bool::FALSE());
                page.add(b);
            }
            auto path = Path::brandNew();
            path->startNewSubpath();
            path->appendSegment(makeRef<MoveSegment>(0, 0));
            path->appendSegment(makeRef<LineSegment>(10.5, 0));
            path->appendSegment(makeRef<CubicSegment>(12, 1, 14, 3, 10.5, 10));
            path->closeSubpath();
            page.add(path);
            auto group = Group::brandNew();
            group->add(RectPart::brandNew(300, 300, 340, 340));
            group->add(EllipsePart::brandNew(350, 300, 390, 340));
            page.add(group);
            for (int c = 0; c < kCells; ++c) {
                auto cell = Cell::brandNew(36, 100 + c * 200, 576, 280 + c * 200);
                Cell& ref = *cell;
                page.add(cell);
                TextCanvas& canvas = *ref.textCanvas();
                auto* line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
                const int n = kWordsPerPage / kCells + (c < kWordsPerPage % kCells ? 1 : 0);
                for (int w = 0; w < n; ++w) {
                    if (w > 0 && w % kWordsPerLine == 0) {
                        Ref<VisibleLine> next = VisibleLine::newLine();
                        line = next.get();
                        canvas.insertBefore(*canvas.bottomLine(), std::move(next));
                    }
                    const Ref<const FragmentStyle> style = w % 7 == 3 ? emphasis : FragmentStyle::nullStyle();
                    line->insertBefore(*line->rightPad(), makeRef<TextToken>(kWords[(p + w) % 12], style));
                    line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(u" ", style));
                    ++words;
                }
                // One expression field a cell.
                line->insertBefore(*line->rightPad(), makeRef<ExpToken>("2*3", FragmentStyle::nullStyle()));
            }
        }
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
    state.counters["pages"] = kPages;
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
