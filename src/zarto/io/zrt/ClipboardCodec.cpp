/*
 * Turns books, pages, parts and text runs into self-contained byte strings for the clipboard and
 * reads them back. Each encode function supplies a visit to encodeWith, which runs the writer into
 * memory and puts a header and a key list in front of the zip. decode checks the header and keys
 * before it builds a package from the remaining bytes, then checks that the package holds what the
 * kind promises. takeParts and takeText lift the content out of a decoded package. Encoder and
 * decoder must agree on the byte layout and on the order of keys and parts.
 */
#include "zarto/io/zrt/ClipboardCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <tuple>
#include <utility>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::Part;
using doc::core::Ref;

namespace {

// Lowest byte first, whatever the machine's own order: 258 in two bytes goes out as 2, then 1.
void putLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller must have checked that at + bytes lies within the input. The cast to unsigned char
// keeps a byte of 128 or more from being sign-extended into the higher bytes.
uint64_t getLE(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    return v;
}

// Runs the writer's steps into memory; the visit writes the content. No
// fonts go in: the builder has no package whose fonts it would copy.
template <class Visit>
std::optional<std::string> encodeWith(ClipKind kind, int32_t oid, const std::vector<int64_t>& keys, Visit&& visit) {
    auto builder = doc::core::makeRef<sys::actions::PackageBuilder>();
    const sys::util::FileDesc none(std::nullopt, "clipboard", "zrt");
    std::unique_ptr<AbsZrtWriter> writer = ZrtFormat::standard().newWriter(*builder, none, none, false, 0.0f);
    std::string zip;
    writer->writeInto(zip);
    if (!writer->openZipFile()) {
        writer->closeZipFile();
        return std::nullopt;
    }
    visit(*writer);
    // The write operations return nothing, so a failure during the visit shows only in failed().
    // The fonts step is skipped then, but the close below still runs.
    const bool written = !writer->failed() && writer->saveFontsToZipFile();
    const bool closed = writer->closeZipFile();
    if (!written || !closed) return std::nullopt;
    // The zip's bytes reach the string only at the close, so its size counts from here on. The 4
    // is the key count's field, and each key takes 8 bytes.
    const size_t rest = 4 + 8 * keys.size() + zip.size();
    if (rest > ZrtLimits::clipboardBytes - ClipboardCodec::headerBytes) {
        ClipboardCodec::reportUnreadable();  // it would not be taken back
        return std::nullopt;
    }
    std::string out = ClipboardCodec::header(kind, oid, rest);
    out.reserve(ClipboardCodec::headerBytes + rest);
    putLE(out, keys.size(), 4);
    for (int64_t k : keys) putLE(out, static_cast<uint64_t>(k), 8);
    out += zip;
    return out;
}

// Keys a part can carry: a page numbers its parts from 1, and two keys
// compare through their difference taken as 32 bits.
constexpr int64_t maxKey = INT32_MAX;

// Only these kinds may come with a key count above zero; decode refuses keys on the others.
bool carriesKeys(ClipKind kind) { return kind == ClipKind::parts || kind == ClipKind::image; }

// Asked before the number is cast to ClipKind, so a foreign byte never becomes an enum value.
bool knownKind(uint64_t k) { return k >= 1 && k <= 5; }

// Whether the package holds content of the kind.
bool holds(const ClipboardCodec::Decoded& d) {
    CoreBook* book = d.book();
    // Must come before pageFrameAt(0), which needs a first page.
    if (!book || book->pageCount() < 1) return false;
    CorePage& page = book->pageFrameAt(0);
    switch (d.kind) {
        case ClipKind::book:
            return true;
        case ClipKind::page:
            return book->pageCount() == 1;
        case ClipKind::parts:
            return page.children().count() >= 1;
        case ClipKind::image: {
            if (page.children().count() != 1) return false;
            auto* image = dynamic_cast<doc::core::CoreImage*>(page.children().first().get());
            return image && image->image();
        }
        case ClipKind::text: {
            if (page.children().count() != 1) return false;
            auto* cell = dynamic_cast<doc::core::Cell*>(page.children().first().get());
            if (!cell || !cell->textCanvas()) return false;
            size_t units = 0;
            // Held in a named Ref so that the packet outlives the loop over its tokens.
            Ref<doc::core::TokenPacket> tokens = cell->textCanvas()->packetOutput();
            // A negative length counts as zero; cast to size_t it would become a huge number and
            // upset the sum.
            for (const auto& t : tokens->tokens()) units += static_cast<size_t>(std::max(0, t->length()));
            return units <= ZrtLimits::clipboardTextUnits;
        }
    }
    return false;
}

}  // namespace

void ClipboardCodec::reportUnreadable() {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("W140", "Clipboard content unreadable"));
}

// The layout is magic, version (2 bytes), kind (1), a zero byte, oid (4) and length (8). decode
// reads these fields at fixed offsets, so a change here needs the same change there. The length
// counts what follows the header, not the header itself.
std::string ClipboardCodec::header(ClipKind kind, int32_t oid, uint64_t length, uint16_t version) {
    std::string out(magic);
    putLE(out, version, 2);
    out.push_back(static_cast<char>(kind));
    out.push_back('\0');
    putLE(out, static_cast<uint32_t>(oid), 4);
    putLE(out, length, 8);
    return out;
}

// Null without a package, with an empty one, or when its first child is no book. The pointer is
// borrowed from the package.
CoreBook* ClipboardCodec::Decoded::book() const {
    if (!package || package->children().count() < 1) return nullptr;
    return dynamic_cast<CoreBook*>(package->children().first().get());
}

CorePage* ClipboardCodec::Decoded::page() const {
    CoreBook* b = book();
    return b && b->pageCount() >= 1 ? &b->pageFrameAt(0) : nullptr;
}

std::optional<std::string> ClipboardCodec::encodeBook(CoreBook& book, int32_t oid) {
    return encodeWith(ClipKind::book, oid, {}, [&book](AbsZrtWriter& w) { book.writeZRT(w); });
}

std::optional<std::string> ClipboardCodec::encodePage(CorePage& page, int32_t oid) {
    CoreBook* book = page.book();
    if (!book) return std::nullopt;
    return encodeWith(ClipKind::page, oid, {}, [&](AbsZrtWriter& w) {
        // Only the book's own element is written before the page, so the decoded book has exactly
        // one page, as holds demands.
        w.writeBook(*book);
        page.writeZRT(w);
    });
}

std::optional<std::string> ClipboardCodec::encodeParts(const std::vector<Part*>& parts, ClipKind kind, int32_t oid) {
    if (parts.empty() || !parts.front()->page() || !parts.front()->page()->book()) return std::nullopt;
    // The first part's page and book frame the whole selection, even when other parts come from
    // other pages.
    CorePage& page = *parts.front()->page();
    // Pasted, each part is placed by its key among the target's parts, so
    // they are written in that order: by key, then page by page, then as
    // they lie on their page.
    std::vector<Part*> stacked = parts;
    // Tuples compare left to right: key 3 on page 0 at index 5 sorts before key 3 on page 1 at
    // index 0. A part without a page gets -1 and comes first among equal keys.
    auto place = [](const Part* p) {
        const CorePage* on = p->page();
        const CoreBook* book = on ? on->book() : nullptr;
        return std::tuple<int64_t, int32_t, int32_t>(p->zOrder(), book ? book->children().indexOf(on) : -1,
                                                     on ? on->children().indexOf(p) : -1);
    };
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&place](const Part* a, const Part* b) { return place(a) < place(b); });
    // A key outside what decoding takes back never leaves: a page numbers
    // its parts from 1.
    std::vector<int64_t> keys;
    keys.reserve(stacked.size());
    // Clamping after the sort keeps the keys ascending: -1, 0, 4 become 1, 1, 4, and decode
    // accepts equal neighbours.
    for (const Part* p : stacked) keys.push_back(std::clamp<int64_t>(p->zOrder(), 1, maxKey));
    return encodeWith(kind, oid, keys, [&](AbsZrtWriter& w) {
        w.writeBook(*page.book());
        w.writePage(page);
        // The same order as the keys, since decode matches key and part by position alone.
        for (Part* p : stacked) p->writeZRT(w);
        w.writePageEnd(page);
    });
}

std::optional<std::string> ClipboardCodec::encodeText(const doc::core::TokenPacket& packet, int32_t oid) {
    // The run becomes the text of a frame on a page of a new book: a line
    // for the text before the first paragraph token, one for each after.
    Ref<CoreBook> book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    // Position and size are mere packaging: takeText returns only the tokens.
    Ref<doc::core::Cell> cell = doc::core::Cell::brandNew(0, 0, 1000, 1000);
    page.add(cell);
    doc::core::TextCanvas& canvas = *cell->textCanvas();
    Ref<doc::core::VisibleLine> first = doc::core::VisibleLine::newFirstLine();
    // The plain pointer is taken before the Ref is moved into the canvas, which then keeps the
    // line.
    doc::core::VisibleLine* line = first.get();
    canvas.insertBefore(*canvas.bottomLine(), std::move(first));
    // The tokens are moved out into the lines below, so a clone is used up and the caller's packet
    // stays whole.
    Ref<doc::core::TokenPacket> copy = doc::core::cloneOf(packet);
    for (Ref<doc::core::VisibleToken>& t : copy->tokens()) {
        // The paragraph token itself becomes the first token of the line it opens: a, paragraph, b
        // gives one line with a and one with the paragraph token and b.
        if (t->isParag()) {
            Ref<doc::core::VisibleLine> next = doc::core::VisibleLine::newLine();
            line = next.get();
            canvas.insertBefore(*canvas.bottomLine(), std::move(next));
        }
        // Inserting before the right pad appends the token while the pad stays last.
        line->insertBefore(*line->rightPad(), std::move(t));
    }
    return encodeWith(ClipKind::text, oid, {}, [&book](AbsZrtWriter& w) { book->writeZRT(w); });
}

std::optional<ClipboardCodec::Decoded> ClipboardCodec::decode(std::string_view bytes, ClipKind expected,
                                                              sys::central::AbsToolkitFactory& factory) {
    auto refuse = []() -> std::optional<Decoded> {
        reportUnreadable();
        return std::nullopt;
    };
    // The size check comes first because the header reads below use fixed offsets without checks
    // of their own.
    if (bytes.size() < headerBytes || bytes.substr(0, magic.size()) != magic) return refuse();
    const uint64_t version = getLE(bytes, 8, 2);
    if (version != formatVersion && version != keylessVersion) return refuse();
    const uint64_t kind = getLE(bytes, 10, 1);
    if (!knownKind(kind) || static_cast<ClipKind>(kind) != expected || bytes[11] != '\0') return refuse();
    const uint64_t length = getLE(bytes, 16, 8);
    // The length must match exactly, so a truncated entry or one with trailing bytes is refused.
    if (bytes.size() > ZrtLimits::clipboardBytes || length != bytes.size() - headerBytes) return refuse();

    size_t at = headerBytes;
    uint64_t keyCount = 0;
    size_t keysAt = at;
    // A keyless entry has its package right after the header, so `at` and the key count stay as
    // they are.
    if (version == formatVersion) {
        if (bytes.size() - at < 4) return refuse();
        keyCount = getLE(bytes, at, 4);
        at += 4;
        keysAt = at;
        // Dividing the remaining bytes avoids an overflow in 8 * keyCount: with 20 bytes left, at
        // most 2 keys pass.
        if (keyCount > (bytes.size() - at) / 8 || (keyCount > 0 && !carriesKeys(expected))) return refuse();
        at += 8 * keyCount;
        // Each key as a page gives them, in the order the parts lie.
        int64_t last = 1;
        for (uint64_t i = 0; i < keyCount; ++i) {
            const auto key = static_cast<int64_t>(getLE(bytes, keysAt + 8 * i, 8));
            // Starting from 1, the keys 1, 1, 4 pass and 2, 1 are refused. A value too large for
            // int64_t turns negative in the cast and fails here too.
            if (key < last || key > maxKey) return refuse();
            last = key;
        }
    }

    Decoded d;
    d.kind = expected;
    d.sourceOid = static_cast<int32_t>(static_cast<uint32_t>(getLE(bytes, 12, 4)));
    {
        // The reader's own reports name a file; the user hears of the
        // clipboard once, below.
        sys::util::LogHold quiet;
        auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
            doc::core::makeRef<sys::util::FileDesc>(std::nullopt, "clipboard", "zrt"),
            std::shared_ptr<sys::central::AbsToolkitFactory>(&factory, [](sys::central::AbsToolkitFactory*) {}));
        builder->buildPackageFromBytes(bytes.substr(at));
        // The Ref keeps the package once the builder goes at the end of this block. The log hold
        // ends there as well, before refuse reports.
        d.package = Ref<doc::core::CorePackage>(builder->package());
    }
    if (!d.package || !holds(d)) return refuse();
    if (version == formatVersion && carriesKeys(expected)) {
        // One key per part the page holds, given back in list order: the
        // keys ascend, so the page stays sorted by them.
        CorePage& page = *d.page();
        if (keyCount != static_cast<uint64_t>(page.children().count())) return refuse();
        size_t i = 0;
        page.forEachChild([&](doc::core::DocComposite& c) {
            if (Part* p = c.asPart()) p->zOrder(static_cast<int64_t>(getLE(bytes, keysAt + 8 * i, 8)));
            // Counts every child, part or not, so that key i stays with child i.
            ++i;
        });
        d.keysCarried = true;
    }
    return d;
}

std::vector<Ref<Part>> ClipboardCodec::takeParts(const Decoded& decoded) {
    std::vector<Ref<Part>> parts;
    CorePage* page = decoded.page();
    if (!page) return parts;
    // Collected first and removed afterwards, because removing during the walk would change the
    // list being walked. The Refs keep the parts alive once the page lets go, and a second call
    // finds none left.
    page->forEachChild([&parts](doc::core::DocComposite& c) {
        if (auto* p = dynamic_cast<Part*>(&c)) parts.emplace_back(p);
    });
    for (const Ref<Part>& p : parts) {
        page->remove(p.get());
        // A keyless entry's parts have only the reader's count: none, so a
        // paste puts them on top as they come.
        if (!decoded.keysCarried) p->zOrder(-1);
    }
    return parts;
}

Ref<doc::core::TokenPacket> ClipboardCodec::takeText(const Decoded& decoded) {
    CorePage* page = decoded.page();
    if (!page || page->children().count() < 1) return nullptr;
    auto* cell = dynamic_cast<doc::core::Cell*>(page->children().first().get());
    if (!cell || !cell->textCanvas()) return nullptr;
    // The caller gets a clone, independent of the decoded canvas.
    return doc::core::cloneOf(*cell->textCanvas()->packetOutput());
}

}  // namespace zarto::io::zrt
