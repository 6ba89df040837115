#include "zarto/io/zrt/ContentPipeline.h"

#include <utility>

#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/ZrtReaderV000.h"

namespace zarto::io::zrt {

namespace {

// Text inflated between two looks for whole pages: small enough that the
// first pages are ready early and each piece is still in the cache when it
// is scanned.
constexpr size_t kInflatePiece = size_t{128} << 10;
// The first is smaller: the reader waits for the head.
constexpr size_t kFirstPiece = size_t{16} << 10;

// Pages stand below the document element's package and book.
constexpr int kPageLevel = 2;

}  // namespace

ContentPipeline::ContentPipeline(ZipReader::Deflated entry, size_t runBytes)
    : entry_(std::move(entry)), scanner_(runBytes) {
    // Made here, by the caller's thread: its heap keeps the room of the
    // last large text for the next, where a helper's would give it back.
    text_.resize(entry_.size + 1);
    inflater_.emplace(entry_);
    inflateThread_ = std::thread([this] { inflateSteps(); });
    try {
        parseThread_ = std::thread([this] { parseRuns(); });
    } catch (...) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        inflateThread_.join();
        throw;
    }
}

ContentPipeline::~ContentPipeline() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    finish();
}

bool ContentPipeline::stopped() {
    const std::lock_guard lock(mutex_);
    return stopping_ || failed_;
}

void ContentPipeline::inflateSteps() {
    for (bool more = true; more && !stopped();) {
        {
            const std::lock_guard stream(streamMutex_);
            more = stepOrFail();
        }
        // Also when it made nothing new: a reader that found the stream
        // busy waits for it to be free.
        { const std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }
}

bool ContentPipeline::stepOrFail() {
    if (streamDone_) return false;
    bool more = false;
    try {
        more = step();
    } catch (...) {
        more = false;  // out of memory, say: the whole text's road decides
        const std::lock_guard lock(mutex_);
        failed_ = true;
    }
    if (!more) {
        streamDone_ = true;
        const std::lock_guard lock(mutex_);
        scanned_ = true;
        changed_.notify_all();
    }
    return more;
}

bool ContentPipeline::step() {
    const auto fail = [this] {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        return false;
    };
    const EntryInflater::Step inflated =
        inflater_->step(text_.data(), inflater_->made() == 0 ? kFirstPiece : kInflatePiece);
    if (inflated == EntryInflater::Step::damaged) return fail();
    const bool whole = inflated == EntryInflater::Step::ended;
    if (!scanner_.scan(text_.data(), inflater_->made(), whole)) return fail();
    if (!headSent_ && scanner_.headFound() && !publishHead()) return fail();
    const auto& runs = scanner_.runs();
    if (runsSent_ < runs.size()) {
        const std::lock_guard lock(mutex_);
        found_.insert(found_.end(), runs.begin() + static_cast<std::ptrdiff_t>(runsSent_), runs.end());
        runsSent_ = runs.size();
        changed_.notify_all();
    }
    if (!whole) return true;
    if (!parseRest(inflater_->made())) fail();
    return false;
}

bool ContentPipeline::publishHead() {
    headSent_ = true;
    // The text before the first page, its three open elements closed.
    const auto& open = scanner_.openAtHead();
    std::string head(text_.data(), scanner_.headEnd());
    for (size_t i = open.size(); i-- > 0;) head.append("</").append(open[i]).push_back('>');
    std::unique_ptr<Piece> piece = parseDocument(std::move(head));
    if (!piece) return false;
    const std::lock_guard lock(mutex_);
    head_ = std::move(piece);
    headBooks_ = scanner_.headBook() + 1;
    changed_.notify_all();
    return true;
}

bool ContentPipeline::parseRest(size_t size) {
    // Everything outside the runs, in its order: the head again, what lies
    // between runs and after the last. The runs' bytes are the parser's.
    std::string rest;
    size_t from = 0;
    for (const PageScanner::Run& r : scanner_.runs()) {
        rest.append(text_.data() + from, r.begin - from);
        from = r.end;
    }
    rest.append(text_.data() + from, size - from);
    std::unique_ptr<Piece> piece = parseDocument(std::move(rest));
    if (!piece) return false;
    const std::lock_guard lock(mutex_);
    rest_ = std::move(piece);
    return true;
}

std::unique_ptr<ContentPipeline::Piece> ContentPipeline::parseDocument(std::string text) {
    auto piece = std::make_unique<Piece>();
    piece->text = std::move(text);
    if (!xml::W3CXmlDocument::parsePiece(piece->document, piece->text.data(), piece->text.size(), false, 0))
        return nullptr;
    return piece;
}

std::unique_ptr<ContentPipeline::Piece> ContentPipeline::parseRun(const PageScanner::Run& run) {
    auto piece = std::make_unique<Piece>();
    if (!xml::W3CXmlDocument::parsePiece(piece->document, text_.data() + run.begin, run.end - run.begin, true,
                                         kPageLevel))
        return nullptr;
    return piece;
}

void ContentPipeline::parseRuns() {
    bool parsed = true;
    try {
        for (;;) {
            PageScanner::Run run{};
            size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || failed_ || scanned_ || found_.size() > claimed_; });
                if (stopping_ || failed_ || found_.size() <= claimed_) break;  // all found are taken
                index = claimed_++;
                run = found_[index];
            }
            std::unique_ptr<Piece> piece = parseRun(run);
            if (!piece) {
                parsed = false;
                break;
            }
            const std::lock_guard lock(mutex_);
            keepParsed(index, std::move(piece));
        }
    } catch (...) {
        parsed = false;
    }
    if (!parsed) {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        changed_.notify_all();
    }
}

template <class Condition>
void ContentPipeline::waitFor(std::unique_lock<std::mutex>& lock, Condition condition) {
    while (!condition()) {
        if (!scanned_ && streamMutex_.try_lock()) {
            // No helper is inflating just now: the reader goes on itself.
            lock.unlock();
            stepOrFail();
            streamMutex_.unlock();
            lock.lock();
            continue;
        }
        changed_.wait(lock);
    }
}

pugi::xml_node ContentPipeline::headRoot() {
    std::unique_lock lock(mutex_);
    waitFor(lock, [this] { return head_ != nullptr || scanned_ || failed_; });
    if (failed_) return {};
    // A text without pages is its own head.
    return head_ ? head_->document.document_element() : rest_->document.document_element();
}

pugi::xml_node ContentPipeline::book(pugi::xml_node headPackage, size_t k) {
    if (k >= headBooks_ && !restPackage_) {
        std::unique_lock lock(mutex_);
        waitFor(lock, [this] { return scanned_ || failed_; });
        if (failed_) throw Abandoned{};
        restPackage_ = ZrtReaderV000::below(rest_->document.document_element(), "zarto:package");
        if (!restPackage_) throw Abandoned{};
        // The books are counted again in the rest, from its first.
        book_ = {};
        booksPassed_ = 0;
    }
    const pugi::xml_node package = k >= headBooks_ ? restPackage_ : headPackage;
    // Books are asked for in their order: the search goes on from the last.
    for (; booksPassed_ <= k; ++booksPassed_) {
        book_ = booksPassed_ == 0 ? package.child("zarto:book") : book_.next_sibling("zarto:book");
        if (!book_) return {};
    }
    return book_;
}

pugi::xml_node ContentPipeline::nextPage(size_t k) {
    for (;;) {
        if (current_) {
            page_ = page_ ? page_.next_sibling("zarto:page") : current_->document.child("zarto:page");
            if (page_) return page_;
            // Nothing built keeps a node of a page read: the run goes, and
            // the parser makes the next in the same memory.
            current_.reset();
        }
        std::unique_lock lock(mutex_);
        const auto parsed = [this] { return taken_ < parsedRuns_.size() && parsedRuns_[taken_]; };
        // Parsed, or a run free to parse here, or none left.
        waitFor(lock, [&] {
            return failed_ || parsed() || claimed_ < found_.size() || (scanned_ && taken_ >= found_.size());
        });
        if (failed_) throw Abandoned{};
        if (taken_ >= found_.size()) return {};
        if (found_[taken_].book != k) return {};
        if (!parsed()) {
            // The parser is behind, or still on the run wanted: the next run
            // no one has taken is parsed here rather than waited for, the
            // one wanted or a later one.
            parseHere(lock);
            continue;
        }
        current_ = std::move(parsedRuns_[taken_]);
        ++taken_;
        page_ = {};
    }
}

void ContentPipeline::parseHere(std::unique_lock<std::mutex>& lock) {
    const size_t index = claimed_++;
    const PageScanner::Run run = found_[index];
    lock.unlock();
    std::unique_ptr<Piece> piece = parseRun(run);
    lock.lock();
    if (!piece) {
        failed_ = true;
        changed_.notify_all();
        throw Abandoned{};
    }
    keepParsed(index, std::move(piece));
}

void ContentPipeline::keepParsed(size_t index, std::unique_ptr<Piece> piece) {
    if (parsedRuns_.size() <= index) parsedRuns_.resize(index + 1);
    parsedRuns_[index] = std::move(piece);
    changed_.notify_all();
}

bool ContentPipeline::finish() {
    if (inflateThread_.joinable()) inflateThread_.join();
    if (parseThread_.joinable()) parseThread_.join();
    return !failed_;
}

}  // namespace zarto::io::zrt
