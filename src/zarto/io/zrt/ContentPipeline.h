#pragma once
// Reads a large content.xml in pieces while the reader builds: the text is
// inflated a piece at a time and its pages are found as they come
// (PageScanner), and each run of pages is parsed on its own, as a fragment
// where it lies, as soon as it is found whole. Two helper threads do that
// work, one the inflating, one the parsing, while the reader takes the pages
// in their order; when the reader would wait, it takes the next step itself
// (the next run no one parses yet, even a later one than it needs while the
// parser is on that one, or the next piece to inflate), so a busy machine
// that gives the helpers little time costs it no more than reading alone.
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
#include <memory>
#include <mutex>
#include <optional>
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

    // Starts the helpers on the entry's stored bytes. A run of pages is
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
    // A parsed piece: a run of pages (parsed where it lies in the text; its
    // book is its run's), or a text of its own: the head, or the rest.
    struct Piece {
        pugi::xml_document document;
        std::string text;
    };

    // The inflating: one step of it at a time, by the first helper or the
    // reader, whichever holds streamMutex_.
    void inflateSteps();
    // Inflates and scans the next piece and hands over what it completes;
    // false once the text is through or failed. Under streamMutex_.
    bool step();
    bool stepOrFail();
    bool publishHead();
    bool parseRest(size_t size);
    // The parsing of runs, by the second helper.
    void parseRuns();
    // A text of its own parsed as a document; null when it does not parse.
    static std::unique_ptr<Piece> parseDocument(std::string text);
    // The run parsed where it lies; null when it does not parse.
    std::unique_ptr<Piece> parseRun(const PageScanner::Run& run);
    // The reader parses the next run no one has taken (lock held, and
    // released while it parses); it waits at its place like the parser's.
    void parseHere(std::unique_lock<std::mutex>& lock);
    // A parsed run put at its place (lock held).
    void keepParsed(size_t index, std::unique_ptr<Piece> piece);
    bool stopped();
    // The reader's wait (lock held) until the condition holds, taking
    // steps of the inflating itself while no helper does.
    template <class Condition>
    void waitFor(std::unique_lock<std::mutex>& lock, Condition condition);

    ZipReader::Deflated entry_;
    sys::util::ByteBlock text_;

    // The inflating's own, under streamMutex_.
    std::mutex streamMutex_;
    std::optional<EntryInflater> inflater_;
    PageScanner scanner_;
    size_t runsSent_ = 0;
    bool headSent_ = false;
    bool streamDone_ = false;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool failed_ = false;
    bool scanned_ = false;         // the inflating is through: the rest is parsed, or it failed
    std::unique_ptr<Piece> head_;  // set once
    size_t headBooks_ = 0;         // the books the head holds, the last maybe cut short
    std::vector<PageScanner::Run> found_;
    // The runs found are parsed in their order by whoever takes the next
    // first: the parser, or the reader when it would otherwise wait (also
    // one after the run it wants, while the parser is on that). Each parsed
    // run waits at its place until the reader takes it.
    size_t claimed_ = 0;
    std::vector<std::unique_ptr<Piece>> parsedRuns_;
    std::unique_ptr<Piece> rest_;

    // The reader's own: the run being read and its page last handed out,
    // the book last handed out and how many books of its package were passed.
    std::unique_ptr<Piece> current_;
    size_t taken_ = 0;  // runs taken
    pugi::xml_node page_;
    pugi::xml_node restPackage_;
    pugi::xml_node book_;
    size_t booksPassed_ = 0;

    std::thread inflateThread_;
    std::thread parseThread_;
};

}  // namespace zarto::io::zrt
