/*
 * Carries selections to and from the clipboard. A put encodes everything first and calls `replace`
 * only when all of it succeeded, so a failed copy leaves the earlier clipboard contents in place.
 * A get decodes into a temporary package, takes the content out of it and finishes it with raised
 * ids before handing it on. Pasted parts and pictures arrive wrapped in a marquee owned by the
 * given tool, while text arrives as a token packet, either decoded or parsed from plain text.
 */
#include "zarto/tool/sel/Transfer.h"

#include <algorithm>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/ClipboardCodec.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/sys/util/Utf.h"
#include "zarto/tool/sel/AbsPartSelection.h"

namespace zarto::tool::sel {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::makeRef;
using doc::core::Part;
using doc::core::Ref;
using doc::core::TokenPacket;
using io::zrt::ClipboardCodec;
using io::zrt::ClipKind;
using Clip = sys::central::AbsClipboard;

namespace {

// Answers the same empty result for absent bytes and for a failed decode, so callers need a single
// test. Each call decodes anew, so two pastes of one clip get separate objects.
std::optional<ClipboardCodec::Decoded> decoded(const Clip& clip, std::string_view format, ClipKind kind,
                                               sys::central::AbsToolkitFactory& factory) {
    std::optional<std::string> bytes = clip.bytes(format);
    if (!bytes) return std::nullopt;  // gone since the query
    return ClipboardCodec::decode(*bytes, kind, factory);
}

// Leaves the text and image entries unset: a clip made this way offers nothing but the program's
// own format.
Clip::Entries only(std::string_view format, std::string bytes) {
    Clip::Entries entries;
    entries.own.emplace_back(std::string(format), std::move(bytes));
    return entries;
}

// A copy read back: every object's id raised by 100000000, every part a new
// identifier. The reader made the copy whole (parents, pictures), so nothing
// else is rebuilt; a picture rebuilt from its grid would come out empty.
void raiseIds(doc::core::DocComposite& c) {
    // The qualified name bypasses virtual dispatch, so the ids are raised without running an
    // override that would rebuild the object.
    c.CoreComponent::postSerialize();
    c.forEachChild([](doc::core::DocComposite& child) { raiseIds(child); });
}

// A part is renewed by one call on itself and the function returns; for any other composite the
// call goes to those direct children that are parts. The ids are raised first, through the whole
// tree.
void finishCopy(doc::core::DocComposite& c) {
    raiseIds(c);
    if (auto* part = dynamic_cast<Part*>(&c)) {
        part->renewIdentifiers();
        return;
    }
    c.forEachChild([](doc::core::DocComposite& child) {
        if (auto* part = dynamic_cast<Part*>(&child)) part->renewIdentifiers();
    });
}

}  // namespace

void Transfer::putBookData(Clipboard& clip, CoreBook& book, int32_t oid) {
    if (auto bytes = ClipboardCodec::encodeBook(book, oid)) clip.replace(only(Clip::bookFormat, std::move(*bytes)));
}

void Transfer::putPageData(Clipboard& clip, CorePage& page, int32_t oid) {
    if (auto bytes = ClipboardCodec::encodePage(page, oid)) clip.replace(only(Clip::pageFormat, std::move(*bytes)));
}

void Transfer::putPartData(Clipboard& clip, const std::vector<Part*>& parts, int32_t oid) {
    if (auto bytes = ClipboardCodec::encodeParts(parts, ClipKind::parts, oid))
        clip.replace(only(Clip::partFormat, std::move(*bytes)));
}

void Transfer::putCellData(Clipboard& clip, doc::core::Cell& cell, int32_t oid) {
    // A cell without a text canvas puts nothing on the clipboard, not even its frame.
    if (!cell.textCanvas()) return;
    Ref<TokenPacket> packet = cell.textCanvas()->packetOutput();
    auto text = ClipboardCodec::encodeText(*packet, oid);
    auto frame = ClipboardCodec::encodeParts({&cell}, ClipKind::parts, oid);
    // Both encodings are needed: if either the text or the frame fails, neither is put.
    if (!text || !frame) return;
    Clip::Entries entries;
    entries.own = {{std::string(Clip::textFormat), *text}, {std::string(Clip::partFormat), *frame}};
    // Taken from the same packet as the encoded run, so a paste of plain text and a paste of the
    // run agree on the content.
    entries.text = sys::util::Utf::toUtf8(packet->string());
    clip.replace(std::move(entries));
}

void Transfer::putImageData(Clipboard& clip, doc::core::CoreImage& image, int32_t oid) {
    auto bytes = ClipboardCodec::encodeParts({&image}, ClipKind::image, oid);
    if (!bytes) return;
    Clip::Entries entries;
    entries.own = {{std::string(Clip::imageFormat), *bytes}};
    // Beside the encoded part goes the bare picture. On the way back `getRawImageInput` asks for
    // the encoded part first, so the picture serves when that format is absent.
    entries.image = Ref<doc::core::AbsToolkitImage>(image.image());
    clip.replace(std::move(entries));
}

void Transfer::putTextData(Clipboard& clip, const TokenPacket& packet, int32_t oid) {
    auto bytes = ClipboardCodec::encodeText(packet, oid);
    if (!bytes) return;
    Clip::Entries entries;
    entries.own = {{std::string(Clip::textFormat), *bytes}};
    entries.text = sys::util::Utf::toUtf8(packet.string());
    clip.replace(std::move(entries));
}

Ref<CoreBook> Transfer::getBookInput(const Clipboard& clip, Factory& factory) {
    auto d = decoded(clip, Clip::bookFormat, ClipKind::book, factory);
    if (!d) return nullptr;
    // The reference is taken before `remove`, so the book stays alive once the package lets go of
    // it. The package itself ends with `d` when this function returns, so the book must be out of
    // it by then.
    Ref<CoreBook> book(d->book());
    d->package->remove(book.get());
    finishCopy(*book);
    return book;
}

Ref<CorePage> Transfer::getPageInput(const Clipboard& clip, Factory& factory) {
    auto d = decoded(clip, Clip::pageFormat, ClipKind::page, factory);
    if (!d) return nullptr;
    Ref<CorePage> page(d->page());
    // The page leaves the temporary book for the same reason: that book does not outlive this
    // call.
    d->book()->remove(page.get());
    finishCopy(*page);
    return page;
}

Ref<Marquee> Transfer::marqueeOf(std::vector<Ref<Part>> parts, int32_t sourceOid, tip::Tool* tool) {
    auto m = makeRef<Marquee>();
    // The source id has to be set before `postSerialize`, which raises it: a copied selection with
    // id 42 gives a marquee with id 100000042.
    m->oidOfSource(sourceOid);
    m->CoreComponent::postSerialize();
    m->ownTool(tool);
    for (Ref<Part>& p : parts) {
        finishCopy(*p);
        // A part for which there is no selection is left out of the marquee; when that leaves the
        // marquee empty, the answer is none.
        if (Ref<PartSelection> sel = AbsPartSelection::selectionFor(p.get())) m->addSelNoRepaintForTransfer(sel);
    }
    if (m->count() == 0) return nullptr;
    return m;
}

Ref<Marquee> Transfer::getPartInput(const Clipboard& clip, Factory& factory, tip::Tool* tool) {
    auto d = decoded(clip, Clip::partFormat, ClipKind::parts, factory);
    if (!d) return nullptr;
    return marqueeOf(ClipboardCodec::takeParts(*d), d->sourceOid, tool);
}

Ref<Marquee> Transfer::getRawImageInput(const Clipboard& clip, Factory& factory, const CorePage& page,
                                        tip::Tool* tool) {
    if (clip.holds(Clip::imageFormat)) {
        auto d = decoded(clip, Clip::imageFormat, ClipKind::image, factory);
        // Once the program's own format is present it decides the result: if it does not decode,
        // the answer is none and the plain picture is not tried.
        return d ? marqueeOf(ClipboardCodec::takeParts(*d), d->sourceOid, tool) : nullptr;
    }
    if (clip.holdsImage()) return privateRawImageInput(clip.image(), page, tool);
    return nullptr;
}

Ref<Marquee> Transfer::privateRawImageInput(Ref<doc::core::AbsToolkitImage> image, const CorePage& page,
                                            tip::Tool* tool) {
    if (!image) return nullptr;
    const int32_t w = image->width();
    const int32_t h = image->height();
    // A picture of no size would give a part of no size, or a division by 0.
    if (w <= 0 || h <= 0) return nullptr;
    // The width is a third of the page's shorter side and the height follows from the picture's
    // proportions. On a page of 600 by 900, a picture of 400 by 200 gets width 200, ratio 2 and
    // height 100.
    const double side = std::min(page.boundary().w(), page.boundary().h()) / 3.0;
    // The cast matters: in whole numbers a picture of 200 by 300 would have ratio 0, and the
    // height below would be divided by it.
    const double ratio = static_cast<double>(w) / h;
    auto part = doc::core::CoreImage::brandNew(std::move(image), 0.0, 0.0, side, side / ratio);
    part->graphStyle(doc::core::GraphStyle::clearStyle());
    // Nothing was decoded here, so unlike in `marqueeOf` there is no source id to take over and no
    // id to raise.
    auto m = makeRef<Marquee>();
    m->ownTool(tool);
    if (Ref<PartSelection> sel = AbsPartSelection::selectionFor(part.get())) m->addSelNoRepaintForTransfer(sel);
    return m->count() ? m : nullptr;
}

Ref<TokenPacket> Transfer::getTextPacket(const Clipboard& clip, Factory& factory) {
    if (clip.holds(Clip::textFormat)) {
        auto d = decoded(clip, Clip::textFormat, ClipKind::text, factory);
        // As with images, a run that fails to decode does not fall back to the plain text.
        if (!d) return nullptr;
        Ref<TokenPacket> packet = ClipboardCodec::takeText(*d);
        if (packet) packet->postSerialize();
        return packet;
    }
    if (std::optional<std::string> text = clip.text()) return constructPacketFromString(*text);
    return nullptr;
}

Ref<TokenPacket> Transfer::constructPacketFromString(std::string_view text) {
    // Checked before the text is copied; a text of exactly the cap still passes.
    if (text.size() > io::zrt::ZrtLimits::clipboardTextUnits) {
        ClipboardCodec::reportUnreadable();
        return nullptr;
    }
    // Other programs end lines with "\r\n" or a lone "\r" too: one line break each.
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
        } else {
            // A carriage return becomes one line feed, and a line feed right after it is skipped.
            // So "a\r\nb\rc" turns into "a\nb\nc", while "\r\r\n" still gives two breaks.
            lines.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    auto packet = makeRef<TokenPacket>();
    // The parser is handed the packet by reference and fills it during `parse`, so the packet is
    // complete only after that call.
    doc::core::StringParser parser{std::move(lines), *packet};
    parser.parse();
    return packet;
}

// Answers null when the tip has no book or the book is in no package. The gets take the factory by
// reference, so a caller must test the result first.
sys::central::AbsToolkitFactory* Transfer::factoryOf(const sys::actions::Tooltip& tip) {
    CoreBook* book = tip.book();
    doc::core::CorePackage* package = book ? book->pack() : nullptr;
    return package ? package->factory() : nullptr;
}

}  // namespace zarto::tool::sel
