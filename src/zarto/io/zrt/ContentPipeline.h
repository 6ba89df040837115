#pragma once
// Reads a large content.xml in pieces while the reader builds: one helper
// thread inflates the text a piece at a time and finds its pages as they
// come (PageScanner); a second parses each run of pages on its own, as a
// fragment where it lies, as soon as the first has found it whole; the
// reader takes the pages in their order and waits only when it is ahead.
//
// What the reader asks outside the pages (the version, the styles, the
// package and the first book) comes from the text before the first page,
// parsed with its open elements closed; later books come from the rest of
// the text, parsed last with the head again. Between them the pieces hold
// every byte of the text, cut only between whole pages, so the text reads in
// pieces exactly when it reads whole and the pages are the same.
// When it does not (damaged data, a checksum that does not match, a piece
// that does not parse, markup the scan does not follow), the reading in
// pieces is given up and the text is read whole, as any text is.
//
// The helpers see only the text and the parsed pieces, never the document
// being built; they hand each piece over under a lock, work on parts of the
// text that do not overlap, and are joined before the pipeline goes.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "zarto/io/zrt/PageScanner.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/util/ByteBlock.h"

namespace zarto::io::zrt {

class ContentPipeline {
public:
    // Raised to the reader when the text turns out not to read in pieces.
    struct Abandoned {};

    // Starts the helper on the entry's stored bytes. A run of pages is
    // parsed once it is at least runBytes long, or its book ends.
    ContentPipeline(ZipReader::Deflated entry, size_t runBytes);
    // Stops the helpers at their next piece and joins them.
    ~ContentPipeline();
    ContentPipeline(const ContentPipeline&) = delete;
    ContentPipeline& operator=(const ContentPipeline&) = delete;

    // The document element of the text before the first page (the whole
    // text when it has none); null when the text cannot be read in pieces.
    // Waits for it.
    pugi::xml_node headRoot();
    // The k-th book child of the package element found below the head's
    // root: from the head for the books it holds, else from the rest of the
    // text once it is all read. Null after the last.
    pugi::xml_node book(pugi::xml_node headPackage, size_t k);
    // The next page of book k, in the order of the text; null after its last.
    pugi::xml_node nextPage(size_t k);
    // Waits for the helpers: whether the whole text inflated with its
    // stated size and checksum and every piece of it parsed.
    bool finish();

private:
    // A parsed piece: a run of pages (parsed where it lies in the text), or
    // a text of its own: the head, or the rest.
    struct Piece {
        pugi::xml_document document;
        std::string text;
        size_t book = 0;
    };

    // The helpers' work: the first inflates, scans, parses the head and at
    // last the rest; the second parses the runs.
    void inflateAndScan();
    bool readText();
    bool publishHead();
    bool parseRest(size_t size);
    void parseRuns();
    bool stopped();

    ZipReader::Deflated entry_;
    sys::util::ByteBlock text_;

    // The first helper's own.
    PageScanner scanner_;
    size_t runsSent_ = 0;
    bool headSent_ = false;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool failed_ = false;
    bool scanned_ = false;         // the first helper is through: the rest is parsed, or it failed
    bool parsed_ = false;          // the second is through
    std::unique_ptr<Piece> head_;  // set once
    size_t headBooks_ = 0;         // the books the head holds, the last maybe cut short
    std::vector<PageScanner::Run> found_;
    std::deque<std::unique_ptr<Piece>> ready_;
    std::unique_ptr<Piece> rest_;

    // The reader's own: the run being read and its page last handed out,
    // the book last handed out and how many books of its package were passed.
    std::unique_ptr<Piece> current_;
    pugi::xml_node page_;
    pugi::xml_node restPackage_;
    pugi::xml_node bookPackage_;
    pugi::xml_node book_;
    size_t booksPassed_ = 0;

    std::thread inflater_;
    std::thread parser_;
};

}  // namespace zarto::io::zrt
