#include "zarto/io/zrt/ContentPipeline.h"

#include <cstring>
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
    inflater_ = std::thread([this] { inflateAndScan(); });
    try {
        parser_ = std::thread([this] { parseRuns(); });
    } catch (...) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        inflater_.join();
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

void ContentPipeline::inflateAndScan() {
    bool read = false;
    try {
        read = readText();
    } catch (...) {
        read = false;  // out of memory, say: the whole text's road decides
    }
    const std::lock_guard lock(mutex_);
    if (!read) failed_ = true;
    scanned_ = true;
    changed_.notify_all();
}

bool ContentPipeline::readText() {
    EntryInflater inflater(entry_);
    for (;;) {
        if (stopped()) return false;
        const EntryInflater::Step step =
            inflater.step(text_.data(), inflater.made() == 0 ? kFirstPiece : kInflatePiece);
        if (step == EntryInflater::Step::damaged) return false;
        const bool whole = step == EntryInflater::Step::ended;
        if (!scanner_.scan(text_.data(), inflater.made(), whole)) return false;
        if (!headSent_ && scanner_.headFound() && !publishHead()) return false;
        const auto& runs = scanner_.runs();
        if (runsSent_ < runs.size()) {
            const std::lock_guard lock(mutex_);
            found_.insert(found_.end(), runs.begin() + static_cast<std::ptrdiff_t>(runsSent_), runs.end());
            runsSent_ = runs.size();
            changed_.notify_all();
        }
        if (whole) return parseRest(inflater.made());
    }
}

bool ContentPipeline::publishHead() {
    headSent_ = true;
    // The text before the first page, its three open elements closed.
    const auto& open = scanner_.openAtHead();
    auto piece = std::make_unique<Piece>();
    piece->text.assign(text_.data(), scanner_.headEnd());
    for (size_t i = open.size(); i-- > 0;) piece->text.append("</").append(open[i]).push_back('>');
    if (!xml::W3CXmlDocument::parsePiece(piece->document, piece->text.data(), piece->text.size(), false, 0))
        return false;
    const std::lock_guard lock(mutex_);
    head_ = std::move(piece);
    headBooks_ = scanner_.headBook() + 1;
    changed_.notify_all();
    return true;
}

bool ContentPipeline::parseRest(size_t size) {
    // Everything outside the runs, in its order: the head again, what lies
    // between runs and after the last. The runs' bytes are the parser's.
    auto piece = std::make_unique<Piece>();
    size_t from = 0;
    for (const PageScanner::Run& r : scanner_.runs()) {
        piece->text.append(text_.data() + from, r.begin - from);
        from = r.end;
    }
    piece->text.append(text_.data() + from, size - from);
    if (!xml::W3CXmlDocument::parsePiece(piece->document, piece->text.data(), piece->text.size(), false, 0))
        return false;
    const std::lock_guard lock(mutex_);
    rest_ = std::move(piece);
    return true;
}

void ContentPipeline::parseRuns() {
    bool parsed = true;
    try {
        for (size_t i = 0;; ++i) {
            PageScanner::Run run{};
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || failed_ || scanned_ || found_.size() > i; });
                if (stopping_ || failed_) break;
                if (found_.size() <= i) break;  // all found, all parsed
                run = found_[i];
            }
            auto piece = std::make_unique<Piece>();
            piece->book = run.book;
            if (!xml::W3CXmlDocument::parsePiece(piece->document, text_.data() + run.begin, run.end - run.begin, true,
                                                 kPageLevel)) {
                parsed = false;
                break;
            }
            const std::lock_guard lock(mutex_);
            ready_.push_back(std::move(piece));
            changed_.notify_all();
        }
    } catch (...) {
        parsed = false;
    }
    const std::lock_guard lock(mutex_);
    if (!parsed) failed_ = true;
    parsed_ = true;
    changed_.notify_all();
}

pugi::xml_node ContentPipeline::headRoot() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return head_ != nullptr || scanned_; });
    if (failed_) return {};
    // A text without pages is its own head.
    return head_ ? head_->document.document_element() : rest_->document.document_element();
}

pugi::xml_node ContentPipeline::book(pugi::xml_node headPackage, size_t k) {
    pugi::xml_node package = headPackage;
    if (k >= headBooks_) {
        if (!restPackage_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return scanned_; });
            if (failed_) throw Abandoned{};
            restPackage_ = ZrtReaderV000::below(rest_->document.document_element(), "zarto:package");
            if (!restPackage_) throw Abandoned{};
        }
        package = restPackage_;
    }
    if (package != bookPackage_) {
        bookPackage_ = package;
        book_ = {};
        booksPassed_ = 0;
    }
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
        changed_.wait(lock, [this] { return failed_ || parsed_ || !ready_.empty(); });
        if (failed_) throw Abandoned{};
        if (ready_.empty() || ready_.front()->book != k) return {};
        current_ = std::move(ready_.front());
        ready_.pop_front();
        page_ = {};
    }
}

bool ContentPipeline::finish() {
    if (inflater_.joinable()) inflater_.join();
    if (parser_.joinable()) parser_.join();
    return !failed_;
}

}  // namespace zarto::io::zrt
