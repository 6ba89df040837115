#pragma once
// Finds the page elements of a content.xml text while it is still being
// inflated, so that runs of whole pages can be parsed apart from the rest of
// the text and read while the rest is inflated.
//
// The pages cut out are the `zarto:page` children of the `zarto:book`
// children of the text's first `zarto:package` element, when that one is a
// child of the document element: the pages the reader builds. The scan
// follows the markup exactly (comments, character data, processing
// instructions, quoted attribute texts) outside the pages, so a page starts
// where the whole text's parsing finds one; within a page it looks only for
// the page's end tag. It checks no names or syntax beyond that: the parsing
// of each run of pages does, and fails on a run that was cut anywhere but
// at its last page's end. Whatever it does not follow (a document type,
// a construct left open at the end, a "<" that opens nothing) ends the scan:
// the text is then read whole, as any text is.
#include <cstddef>
#include <string_view>
#include <vector>

namespace zarto::io::zrt {

class PageScanner {
public:
    // Pages of one book that follow each other, with whatever lies between
    // them: the text from the first one's "<" to the last one's ">".
    struct Run {
        size_t begin;
        size_t end;
        size_t book;  // among the package's book children, from 0
        bool operator==(const Run&) const = default;
    };

    // A run is closed at the first page end at least this many bytes after
    // its start (the first run at a sixteenth of that), and at its book's
    // end.
    explicit PageScanner(size_t runBytes) : runBytes_(runBytes) {}

    // Reads on up to `size` bytes of the text, of which those scanned before
    // are unchanged; `whole` when these are all. A construct cut off at
    // `size` is read again from its start by the next call. False, for this
    // call and every later one, once the text holds what the scan does not
    // follow, or ends with a construct or an element open.
    bool scan(const char* text, size_t size, bool whole);

    // Whether the first page's start was found; then its offset, the book
    // that holds it, and the names of the three elements open there (the
    // document element, the package, the book), in the text.
    bool headFound() const { return headFound_; }
    size_t headEnd() const { return headEnd_; }
    size_t headBook() const { return headBook_; }
    const std::vector<std::string_view>& openAtHead() const { return openAtHead_; }

    // The runs closed so far, in the order of the text.
    const std::vector<Run>& runs() const { return runs_; }

private:
    enum class Step { done, incomplete, bad };
    Step construct(const char* text, size_t size, size_t& at);
    void opened(std::string_view name, size_t lt, size_t afterGt, bool empty);
    void closed();
    // Within a page: on to the end of it, true once found.
    bool pageEnd(const char* text, size_t size);
    void addPage(size_t begin, size_t end);
    void closeRun();

    size_t runBytes_;
    size_t at_ = 0;  // the next byte to read
    bool failed_ = false;
    size_t depth_ = 0;  // elements open
    // The names of the elements open at depths 0 to 2.
    std::string_view names_[3];
    bool packageSeen_ = false;
    bool pastRoot_ = false;   // the document element has ended: later top elements are no part of it
    bool inPackage_ = false;  // inside the package whose pages are cut
    bool inBook_ = false;
    bool inPage_ = false;
    size_t books_ = 0;  // book children of that package seen so far
    size_t book_ = 0;   // the open book's index
    size_t pageStart_ = 0;
    bool runOpen_ = false;
    Run run_{};
    bool headFound_ = false;
    size_t headEnd_ = 0;
    size_t headBook_ = 0;
    std::vector<std::string_view> openAtHead_;
    std::vector<Run> runs_;
};

}  // namespace zarto::io::zrt
