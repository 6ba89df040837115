// Printing the content of a 1,000-page book: a tree of about a million
// elements (pages of parts, cells with lines of spans), against copying the
// same bytes and against pugixml printing an equal DOM.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "zarto/io/xml/ZrtXmlElement.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

namespace {

using zarto::io::xml::ZrtNamespace;
using zarto::io::xml::ZrtXmlDocument;
using zarto::io::xml::ZrtXmlElement;
using Tag = zarto::io::xml::ZrtXmlNameSpace_Tag;

// One page: 100 rectangles and 100 cells, each cell a line of 8 spans
// (about 1,000 elements a page).
constexpr int kRects = 100;
constexpr int kCells = 100;
constexpr int kSpans = 8;

const char* const kWords[] = {"Lorem", "ipsum", "dolor", "sit", "amet,", "caf\xC3\xA9", "&", "n\xC3\xA6r"};

// Builds the same tree into either DOM through two small adapters.
template <class Builder>
void buildBook(Builder& b, int pages) {
    auto root = b.root();
    auto book = b.child(root, Tag::zartoBook);
    b.attr(book, Tag::zartoName, "A long book");
    for (int p = 0; p < pages; ++p) {
        auto page = b.child(book, Tag::zartoPage);
        b.attr(page, Tag::zartoName, "page");
        for (int r = 0; r < kRects; ++r) {
            auto rect = b.child(page, Tag::zartoRectangle);
            b.attr(rect, Tag::zartoX, "72.5");
            b.attr(rect, Tag::zartoY, "144.25");
            b.attr(rect, Tag::zartoX2, "300.0");
            b.attr(rect, Tag::zartoY2, "420.75");
            b.attr(rect, Tag::zartoRotation, "0.0");
        }
        for (int c = 0; c < kCells; ++c) {
            auto cell = b.child(page, Tag::zartoCell);
            b.attr(cell, Tag::zartoX, "36.0");
            b.attr(cell, Tag::zartoY, "540.0");
            auto line = b.child(cell, Tag::zartoTextLine);
            for (int s = 0; s < kSpans; ++s) {
                auto span = b.child(line, Tag::zartoSpan);
                b.attr(span, Tag::zartoFontSize, "12.0");
                b.text(span, kWords[s]);
            }
        }
    }
}

struct ZrtBuilder {
    ZrtXmlDocument doc;
    size_t elements = 0;
    ZrtXmlElement* root() {
        auto& r = doc.setRoot(std::make_unique<ZrtXmlElement>(Tag::zartoDocument));
        r.nameSpaces = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::svgNamespace};
        ++elements;
        return &r;
    }
    ZrtXmlElement* child(ZrtXmlElement* parent, const Tag& tag) {
        ++elements;
        return &parent->appendElement(tag);
    }
    void attr(ZrtXmlElement* e, const Tag& tag, const char* value) { e->setAttribute(tag, value); }
    void text(ZrtXmlElement* e, const char* t) { e->setText(t); }
};

struct PugiBuilder {
    pugi::xml_document doc;
    pugi::xml_node root() {
        auto r = doc.append_child("zarto:document");
        r.append_attribute("xmlns:zarto") = ZrtNamespace::zartoNamespace.uri().c_str();
        r.append_attribute("xmlns:svg") = ZrtNamespace::svgNamespace.uri().c_str();
        return r;
    }
    pugi::xml_node child(pugi::xml_node parent, const Tag& tag) {
        return parent.append_child(tag.fullXmlName().c_str());
    }
    void attr(pugi::xml_node e, const Tag& tag, const char* value) {
        e.append_attribute(tag.fullXmlName().c_str()) = value;
    }
    void text(pugi::xml_node e, const char* t) { e.append_child(pugi::node_pcdata).set_value(t); }
};

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

int pagesFor(benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_ZrtXmlPrint(benchmark::State& state) {
    ZrtBuilder b;
    buildBook(b, pagesFor(state));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = b.doc.printed();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["elements"] = static_cast<double>(b.elements);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The floor: the same bytes copied into a buffer of the right size.
void BM_MemcpySameBytes(benchmark::State& state) {
    ZrtBuilder b;
    buildBook(b, pagesFor(state));
    const std::string text = b.doc.toString();
    for (auto _ : state) {
        std::string copy(text.size(), '\0');
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// pugixml's printer over an equal DOM, indented by four blanks, into a string.
void BM_PugiPrintEqualDom(benchmark::State& state) {
    PugiBuilder b;
    buildBook(b, pagesFor(state));
    size_t bytes = 0;
    for (auto _ : state) {
        StringWriter w;
        b.doc.save(w, "    ", pugi::format_indent, pugi::encoding_utf8);
        bytes = w.out.size();
        benchmark::DoNotOptimize(w.out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

// 100 and 1,000 pages: ten times the elements should take ten times as long.
BENCHMARK(BM_ZrtXmlPrint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugiPrintEqualDom)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
