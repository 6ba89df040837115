#include "zarto/io/zrt/PageScanner.h"

#include <cstring>

namespace zarto::io::zrt {

namespace {

constexpr std::string_view kPackage = "zarto:package";
constexpr std::string_view kBook = "zarto:book";
constexpr std::string_view kPage = "zarto:page";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where a name ends: at a blank, a tag's end or any sign that is no part of
// one.
bool endsName(char c) { return isBlank(c) || c == '>' || c == '/' || c == '"' || c == '\'' || c == '=' || c == '<'; }

// The offset just past the first `mark` at or after `from`; 0 when the text
// has none yet.
size_t pastMark(const char* text, size_t size, size_t from, std::string_view mark) {
    if (from >= size) return 0;
    const void* found = ::memmem(text + from, size - from, mark.data(), mark.size());
    return found == nullptr ? 0 : static_cast<size_t>(static_cast<const char*>(found) - text) + mark.size();
}

bool startsWith(const char* text, size_t size, size_t at, std::string_view s) {
    return size - at >= s.size() && std::memcmp(text + at, s.data(), s.size()) == 0;
}

// The offset of the first "<" at or after `at`; the size when there is none.
size_t nextOpen(const char* text, size_t size, size_t at) {
    const void* lt = std::memchr(text + at, '<', size - at);
    return lt == nullptr ? size : static_cast<size_t>(static_cast<const char*>(lt) - text);
}

// Where the name that starts at `at` ends, or the size.
size_t nameEnd(const char* text, size_t size, size_t at) {
    while (at < size && !endsName(text[at])) ++at;
    return at;
}

// The constructs that run from their opening to the first closing mark.
struct Delimited {
    std::string_view open;
    std::string_view close;
};
constexpr Delimited kDelimited[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};

}  // namespace

bool PageScanner::scan(const char* text, size_t size, bool whole) {
    if (failed_) return false;
    while (at_ < size) {
        if (inPage_) {
            if (!pageEnd(text, size)) break;
            continue;
        }
        at_ = nextOpen(text, size, at_);
        if (at_ == size) break;
        const Step step = construct(text, size, at_);
        if (step == Step::bad) {
            failed_ = true;
            return false;
        }
        if (step == Step::incomplete) break;
    }
    if (whole && (at_ < size || depth_ != 0)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool PageScanner::pageEnd(const char* text, size_t size) {
    // The first end tag of the page's name ends it; the page's own markup is
    // left to the parsing of its run, which fails if that was no end of it.
    constexpr std::string_view kEnd = "</zarto:page";
    for (;;) {
        at_ = nextOpen(text, size, at_);
        if (at_ == size) return false;
        size_t p = at_ + kEnd.size();
        if (size - at_ < kEnd.size() + 1) {
            // Too short to tell yet, unless it already differs.
            if (std::memcmp(text + at_, kEnd.data(), size - at_) == 0) return false;
            ++at_;
            continue;
        }
        if (!startsWith(text, size, at_, kEnd) || !endsName(text[p])) {
            ++at_;
            continue;
        }
        while (p < size && isBlank(text[p])) ++p;
        if (p == size) return false;
        if (text[p] != '>') {
            ++at_;
            continue;
        }
        at_ = p + 1;
        --depth_;
        inPage_ = false;
        addPage(pageStart_, at_);
        return true;
    }
}

PageScanner::Step PageScanner::construct(const char* text, size_t size, size_t& at) {
    const size_t lt = at;
    if (size - lt < 2) return Step::incomplete;
    const std::string_view rest(text + lt, size - lt);
    for (const Delimited& d : kDelimited) {
        if (rest.starts_with(d.open)) {
            const size_t past = pastMark(text, size, lt + d.open.size(), d.close);
            if (past == 0) return Step::incomplete;
            at = past;
            return Step::done;
        }
        if (d.open.starts_with(rest)) return Step::incomplete;  // cut off within its opening
    }
    const char second = text[lt + 1];
    if (second == '!') return Step::bad;  // a document type, or nothing
    if (second == '/') {
        size_t p = nameEnd(text, size, lt + 2);
        while (p < size && isBlank(text[p])) ++p;
        if (p == size) return Step::incomplete;
        if (text[p] != '>' || p == lt + 2 || depth_ == 0) return Step::bad;
        at = p + 1;
        closed();
        return Step::done;
    }
    size_t p = nameEnd(text, size, lt + 1);
    if (p == size) return Step::incomplete;
    if (p == lt + 1) return Step::bad;
    const std::string_view name(text + lt + 1, p - lt - 1);
    // The attributes: a quoted text may hold anything but its own quote.
    for (;;) {
        if (p == size) return Step::incomplete;
        const char c = text[p];
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(text + p + 1, c, size - p - 1);
            if (close == nullptr) return Step::incomplete;
            p = static_cast<size_t>(static_cast<const char*>(close) - text) + 1;
        } else if (c == '>') {
            at = p + 1;
            opened(name, lt, at, false);
            return Step::done;
        } else if (c == '/') {
            if (p + 1 == size) return Step::incomplete;
            if (text[p + 1] != '>') return Step::bad;
            at = p + 2;
            opened(name, lt, at, true);
            return Step::done;
        } else if (c == '<') {
            return Step::bad;
        } else {
            ++p;
        }
    }
}

void PageScanner::opened(std::string_view name, size_t lt, size_t afterGt, bool empty) {
    const size_t depth = depth_;
    if (name == kPackage && !packageSeen_ && !pastRoot_) {
        // Only the first package is read, and only one under the document
        // element (the text's first element) is cut.
        packageSeen_ = true;
        inPackage_ = depth == 1 && !empty;
    } else if (inPackage_ && depth == 2 && name == kBook) {
        book_ = books_++;
        inBook_ = !empty;
    } else if (inBook_ && depth == 3 && name == kPage) {
        if (!headFound_) {
            headFound_ = true;
            headEnd_ = lt;
            headBook_ = book_;
            openAtHead_.assign(names_, names_ + 3);
        }
        if (empty) {
            addPage(lt, afterGt);
        } else {
            inPage_ = true;
            pageStart_ = lt;
        }
    }
    if (empty) {
        pastRoot_ = pastRoot_ || depth == 0;
        return;
    }
    if (depth < 3) names_[depth] = name;
    ++depth_;
}

void PageScanner::closed() {
    const size_t depth = --depth_;  // of the element that ends
    pastRoot_ = pastRoot_ || depth == 0;
    if (inBook_ && depth == 2) {
        inBook_ = false;
        closeRun();
    } else if (inPackage_ && depth == 1) {
        inPackage_ = false;
    }
}

void PageScanner::addPage(size_t begin, size_t end) {
    if (!runOpen_) {
        runOpen_ = true;
        run_ = Run{begin, end, book_};
    } else {
        run_.end = end;
    }
    // The first run is short: the reader waits for it.
    const size_t limit = runs_.empty() ? runBytes_ / 16 : runBytes_;
    if (run_.end - run_.begin >= limit) closeRun();
}

void PageScanner::closeRun() {
    if (!runOpen_) return;
    runOpen_ = false;
    runs_.push_back(run_);
}

}  // namespace zarto::io::zrt
