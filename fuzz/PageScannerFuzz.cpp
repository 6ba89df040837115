// The scan that finds the runs of pages in content.xml, against pugixml
// parsing the whole text with the reader's options: when both take the text,
// the runs hold exactly the page elements of the books of the package the
// reader reads, in order and each once, the head ends at the first page, and
// the text handed over in pieces of any sizes gives the same runs as handed
// over whole. No scan reads past the bytes it was given.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "zarto/io/zrt/PageScanner.h"

namespace {

using zarto::io::zrt::PageScanner;
namespace fz = zarto::fuzz;

// The reader's parse options (white-space texts and comments kept).
constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments;

struct Page {
    size_t book;
    size_t at;  // its "<"
    bool operator==(const Page&) const = default;
};

struct Model {
    std::vector<Page> pages;
    std::vector<std::string> openAtFirst;
};

size_t start(pugi::xml_node n) { return static_cast<size_t>(n.offset_debug()) - 1; }

// The pages the reader builds: those of the book children of the first
// package element, when it stands right below the document element.
Model model(const pugi::xml_document& doc) {
    Model m;
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node package =
        root.find_node([](pugi::xml_node n) { return std::strcmp(n.name(), "zarto:package") == 0; });
    if (!package || package.parent() != root) return m;
    size_t book = 0;
    for (pugi::xml_node b : package.children("zarto:book")) {
        for (pugi::xml_node p : b.children("zarto:page")) {
            if (m.pages.empty()) m.openAtFirst = {root.name(), package.name(), b.name()};
            m.pages.push_back({book, start(p)});
        }
        ++book;
    }
    return m;
}

std::string show(const std::vector<Page>& pages) {
    std::string out;
    for (const Page& p : pages) out += std::to_string(p.book) + "@" + std::to_string(p.at) + " ";
    return out;
}

std::string show(const std::vector<PageScanner::Run>& runs) {
    std::string out;
    for (const auto& r : runs)
        out += std::to_string(r.book) + ":" + std::to_string(r.begin) + "-" + std::to_string(r.end) + " ";
    return out;
}

// The scan of the text held in `buffer`, handed over in the given steps (the
// last hands over the rest); the bytes not yet handed over are poisoned.
struct Scan {
    bool ok;
    bool head;
    size_t headEnd, headBook;
    std::vector<std::string> open;
    std::vector<PageScanner::Run> runs;
};

Scan scan(char* buffer, size_t size, size_t runBytes, const std::vector<size_t>& steps) {
    PageScanner scanner(runBytes);
    bool ok = true;
    size_t given = 0;
    for (size_t i = 0; ok; ++i) {
        given = i < steps.size() ? std::min(size, given + steps[i]) : size;
        ASAN_POISON_MEMORY_REGION(buffer + given, size - given);
        ok = scanner.scan(buffer, given, given == size);
        ASAN_UNPOISON_MEMORY_REGION(buffer + given, size - given);
        if (given == size) break;
    }
    return {ok,
            scanner.headFound(),
            scanner.headEnd(),
            scanner.headBook(),
            std::vector<std::string>(scanner.openAtHead().begin(), scanner.openAtHead().end()),
            scanner.runs()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 8192) return 0;
    fz::Input in(data, 2);
    const size_t runBytes = 1 + in.byte();
    const uint8_t stepSeed = in.byte();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    // The buffer is exactly the text: a read past it is reported.
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());

    const Scan whole = scan(buffer.get(), text.size(), runBytes, {});
    // Pieces of 1 to 16 bytes, their sizes taken from the seed in turn.
    std::vector<size_t> steps;
    for (size_t given = 0, k = 0; given < text.size(); ++k) {
        const size_t step = 1 + ((stepSeed >> (k % 8)) ^ k) % 16;
        steps.push_back(step);
        given += step;
    }
    const Scan pieces = scan(buffer.get(), text.size(), runBytes, steps);
    if (pieces.ok != whole.ok)
        fz::fail(whole.ok ? "pieces fail where the whole scans" : "pieces scan, the whole fails");
    if (!whole.ok) return 0;
    if (pieces.runs != whole.runs) fz::fail("pieces find other runs", show(pieces.runs), show(whole.runs));
    if (pieces.head != whole.head || pieces.headEnd != whole.headEnd || pieces.headBook != whole.headBook ||
        pieces.open != whole.open)
        fz::fail("pieces find another head");

    // A NUL is no XML character: pugixml ends the text at one outside the
    // elements and takes what came before for the whole, where the scan
    // reads on, so pugixml is no model of such a text. That the reader
    // still reads it in pieces as it reads it whole is tried on whole
    // packages.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8)) return 0;
    if (!doc.document_element()) return 0;
    const Model m = model(doc);

    // The pages each run holds, as a fragment parsed where it lies.
    std::vector<Page> found;
    size_t last = 0;
    for (const PageScanner::Run& r : whole.runs) {
        if (r.begin < last || r.end <= r.begin || r.end > text.size()) fz::fail("runs out of order", show(whole.runs));
        last = r.end;
        if (text[r.begin] != '<' || text[r.end - 1] != '>') fz::fail("a run not cut at a tag", show(whole.runs));
        pugi::xml_document piece;
        if (!piece.load_buffer(text.data() + r.begin, r.end - r.begin, kOptions | pugi::parse_fragment,
                               pugi::encoding_utf8)) {
            // Within a page the scan looks for the page's end tag alone: one
            // in a comment, a section, an instruction or a quoted value there
            // cuts the run short, its parsing fails and the reader reads the
            // text whole. Any other cut is the scan's fault.
            const std::string_view run(text.data() + r.begin, r.end - r.begin);
            if (run.find("<!") == std::string_view::npos && run.find("<?") == std::string_view::npos &&
                run.find_first_of("\"'") == std::string_view::npos)
                fz::fail("a run of a text that parses does not parse", show(whole.runs));
            return 0;
        }
        size_t inRun = 0;
        for (pugi::xml_node p : piece.children("zarto:page")) {
            found.push_back({r.book, r.begin + start(p)});
            ++inRun;
        }
        if (inRun == 0) fz::fail("a run without pages", show(whole.runs));
    }
    if (found != m.pages) fz::fail("the runs hold other pages than the text", show(found), show(m.pages));
    if (whole.head != !m.pages.empty()) fz::fail("the head is found without pages, or not with them");
    if (whole.head) {
        if (whole.headEnd != m.pages.front().at || whole.headBook != m.pages.front().book)
            fz::fail("the head ends elsewhere than at the first page");
        if (whole.open != m.openAtFirst) fz::fail("other elements are open at the head");
    }
    return 0;
}
