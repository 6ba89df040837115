#include "zarto/io/zrt/ClipboardCodec.h"

#include <algorithm>
#include <cstring>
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

void putLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint64_t getLE(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    return v;
}

// Runs the writer's steps into memory; the visit writes the content. No
// fonts go in: the builder has no package whose fonts it would copy.
template <class Visit>
std::optional<std::string> encodeWith(ClipKind kind, int32_t oid, Visit&& visit) {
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
    const bool written = !writer->failed() && writer->saveFontsToZipFile();
    const bool closed = writer->closeZipFile();
    if (!written || !closed) return std::nullopt;
    if (zip.size() > ZrtLimits::clipboardBytes - ClipboardCodec::headerBytes) {
        ClipboardCodec::reportUnreadable();  // it would not be taken back
        return std::nullopt;
    }
    std::string out = ClipboardCodec::header(kind, oid, zip.size());
    out += zip;
    return out;
}

bool knownKind(uint64_t k) { return k >= 1 && k <= 5; }

// Whether the package holds content of the kind.
bool holds(const ClipboardCodec::Decoded& d) {
    CoreBook* book = d.book();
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
            Ref<doc::core::TokenPacket> tokens = cell->textCanvas()->packetOutput();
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

std::string ClipboardCodec::header(ClipKind kind, int32_t oid, uint64_t length, uint16_t version) {
    std::string out(magic);
    putLE(out, version, 2);
    out.push_back(static_cast<char>(kind));
    out.push_back('\0');
    putLE(out, static_cast<uint32_t>(oid), 4);
    putLE(out, length, 8);
    return out;
}

CoreBook* ClipboardCodec::Decoded::book() const {
    if (!package || package->children().count() < 1) return nullptr;
    return dynamic_cast<CoreBook*>(package->children().first().get());
}

CorePage* ClipboardCodec::Decoded::page() const {
    CoreBook* b = book();
    return b && b->pageCount() >= 1 ? &b->pageFrameAt(0) : nullptr;
}

std::optional<std::string> ClipboardCodec::encodeBook(CoreBook& book, int32_t oid) {
    return encodeWith(ClipKind::book, oid, [&book](AbsZrtWriter& w) { book.writeZRT(w); });
}

std::optional<std::string> ClipboardCodec::encodePage(CorePage& page, int32_t oid) {
    CoreBook* book = page.book();
    if (!book) return std::nullopt;
    return encodeWith(ClipKind::page, oid, [&](AbsZrtWriter& w) {
        w.writeBook(*book);
        page.writeZRT(w);
    });
}

std::optional<std::string> ClipboardCodec::encodeParts(const std::vector<Part*>& parts, ClipKind kind, int32_t oid) {
    if (parts.empty() || !parts.front()->page() || !parts.front()->page()->book()) return std::nullopt;
    CorePage& page = *parts.front()->page();
    // A page keeps its parts in z order and the reader stacks them as they
    // come: written page by page in their order there, they keep how they
    // overlap.
    std::vector<Part*> stacked = parts;
    auto place = [](const Part* p) {
        const CorePage* on = p->page();
        const CoreBook* book = on ? on->book() : nullptr;
        return std::pair<int32_t, int64_t>(book ? book->children().indexOf(on) : -1, p->zOrder());
    };
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&place](const Part* a, const Part* b) { return place(a) < place(b); });
    return encodeWith(kind, oid, [&](AbsZrtWriter& w) {
        w.writeBook(*page.book());
        w.writePage(page);
        for (Part* p : stacked) p->writeZRT(w);
        w.writePageEnd(page);
    });
}

std::optional<std::string> ClipboardCodec::encodeText(const doc::core::TokenPacket& packet, int32_t oid) {
    // The run becomes the text of a frame on a page of a new book: a line
    // for the text before the first paragraph token, one for each after.
    Ref<CoreBook> book = CoreBook::brandNew();
    CorePage& page = book->addNewPage();
    Ref<doc::core::Cell> cell = doc::core::Cell::brandNew(0, 0, 1000, 1000);
    page.add(cell);
    doc::core::TextCanvas& canvas = *cell->textCanvas();
    Ref<doc::core::VisibleLine> first = doc::core::VisibleLine::newFirstLine();
    doc::core::VisibleLine* line = first.get();
    canvas.insertBefore(*canvas.bottomLine(), std::move(first));
    Ref<doc::core::TokenPacket> copy = doc::core::cloneOf(packet);
    for (Ref<doc::core::VisibleToken>& t : copy->tokens()) {
        if (t->isParag()) {
            Ref<doc::core::VisibleLine> next = doc::core::VisibleLine::newLine();
            line = next.get();
            canvas.insertBefore(*canvas.bottomLine(), std::move(next));
        }
        line->insertBefore(*line->rightPad(), std::move(t));
    }
    return encodeWith(ClipKind::text, oid, [&book](AbsZrtWriter& w) { book->writeZRT(w); });
}

std::optional<ClipboardCodec::Decoded> ClipboardCodec::decode(std::string_view bytes, ClipKind expected,
                                                              sys::central::AbsToolkitFactory& factory) {
    auto refuse = []() -> std::optional<Decoded> {
        reportUnreadable();
        return std::nullopt;
    };
    if (bytes.size() < headerBytes || bytes.substr(0, magic.size()) != magic) return refuse();
    if (getLE(bytes, 8, 2) != formatVersion) return refuse();
    const uint64_t kind = getLE(bytes, 10, 1);
    if (!knownKind(kind) || static_cast<ClipKind>(kind) != expected || bytes[11] != '\0') return refuse();
    const uint64_t length = getLE(bytes, 16, 8);
    if (bytes.size() > ZrtLimits::clipboardBytes || length != bytes.size() - headerBytes) return refuse();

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
        builder->buildPackageFromBytes(bytes.substr(headerBytes));
        d.package = Ref<doc::core::CorePackage>(builder->package());
    }
    if (!d.package || !holds(d)) return refuse();
    return d;
}

std::vector<Ref<Part>> ClipboardCodec::takeParts(const Decoded& decoded) {
    std::vector<Ref<Part>> parts;
    CorePage* page = decoded.page();
    if (!page) return parts;
    page->forEachChild([&parts](doc::core::DocComposite& c) {
        if (auto* p = dynamic_cast<Part*>(&c)) parts.emplace_back(p);
    });
    for (const Ref<Part>& p : parts) page->remove(p.get());
    return parts;
}

Ref<doc::core::TokenPacket> ClipboardCodec::takeText(const Decoded& decoded) {
    CorePage* page = decoded.page();
    if (!page || page->children().count() < 1) return nullptr;
    auto* cell = dynamic_cast<doc::core::Cell*>(page->children().first().get());
    if (!cell || !cell->textCanvas()) return nullptr;
    return doc::core::cloneOf(*cell->textCanvas()->packetOutput());
}

}  // namespace zarto::io::zrt
