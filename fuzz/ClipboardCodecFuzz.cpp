// The clipboard's own bytes. Two oracles besides the sanitizers:
// - the bytes as they come: whatever one kind's decoding accepts is its
//   content; encoded again it decodes to the same content, and an entry
//   refused gives exactly one report;
// - the bytes as a recipe: a run of text and parts of a page made from them
//   (their z-order keys with gaps and shared ones) come back as they went
//   in, keys and all, each through its own kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "support/ClipSummary.h"
#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ClipboardCodec.h"
#include "zarto/sys/util/Utf.h"

namespace {

using namespace zarto::doc::core;
using zarto::io::zrt::ClipboardCodec;
using zarto::io::zrt::ClipKind;
namespace fz = zarto::fuzz;
namespace test = zarto::test;

zarto::test::FakeToolkitFactory& factory() {
    static zarto::test::FakeToolkitFactory f;
    return f;
}

// What a decoded entry holds, as the summary reads it. The parts are taken
// off their page, each with the key it had there if the entry carried keys,
// else with none; the summary is of the page, whose keys an entry encoded
// again carries.
std::string contentOf(ClipboardCodec::Decoded& d) {
    switch (d.kind) {
        case ClipKind::book:
            return test::bookSummary(*d.book());
        case ClipKind::page:
            return test::pageSummary(*d.page());
        case ClipKind::text:
            return test::packetSummary(*ClipboardCodec::takeText(d));
        case ClipKind::parts:
        case ClipKind::image: {
            std::vector<std::string> lines;
            std::vector<int64_t> keys;
            d.page()->forEachChild([&](DocComposite& c) {
                if (auto* p = dynamic_cast<Part*>(&c)) {
                    lines.push_back(test::partSummary(*p));
                    keys.push_back(p->zOrder());
                }
            });
            std::vector<Ref<Part>> taken = ClipboardCodec::takeParts(d);
            if (taken.size() != lines.size()) fz::fail("parts are lost on the way off the page");
            std::string out;
            for (size_t i = 0; i < taken.size(); ++i) {
                if (taken[i]->parent()) fz::fail("a part taken keeps its page");
                if (taken[i]->zOrder() != (d.keysCarried ? keys[i] : -1))
                    fz::fail("a part taken has another key than it carried");
                taken[i]->zOrder(keys[i]);
                if (test::partSummary(*taken[i]) != lines[i]) fz::fail("a part changes on the way off the page");
                out += lines[i] + "\n";
            }
            return out;
        }
    }
    return {};
}

std::optional<std::string> encodeAgain(ClipboardCodec::Decoded& d) {
    switch (d.kind) {
        case ClipKind::book:
            return ClipboardCodec::encodeBook(*d.book(), d.sourceOid);
        case ClipKind::page:
            return ClipboardCodec::encodePage(*d.page(), d.sourceOid);
        case ClipKind::text:
            return ClipboardCodec::encodeText(*ClipboardCodec::takeText(d), d.sourceOid);
        case ClipKind::parts:
        case ClipKind::image: {
            std::vector<Part*> parts;
            d.page()->forEachChild([&parts](DocComposite& c) {
                if (auto* p = dynamic_cast<Part*>(&c)) parts.push_back(p);
            });
            return ClipboardCodec::encodeParts(parts, d.kind, d.sourceOid);
        }
    }
    return std::nullopt;
}

void asBytes(std::string_view bytes) {
    test::TestLogger& log = fz::quietLogger();
    for (int k = 1; k <= 5; ++k) {
        const auto kind = static_cast<ClipKind>(k);
        log.clear();
        std::optional<ClipboardCodec::Decoded> d = ClipboardCodec::decode(bytes, kind, factory());
        if (!d) {
            if (log.reports().size() != 1 || log.reports()[0].code != "W140")
                fz::fail("a refused entry gives other than one report");
            continue;
        }
        if (d->kind != kind) fz::fail("an entry decodes as another kind");
        std::optional<std::string> again = encodeAgain(*d);
        if (!again) continue;  // the writer refuses what it cannot save, as it does for a file
        std::optional<ClipboardCodec::Decoded> back = ClipboardCodec::decode(*again, kind, factory());
        if (!back) fz::fail("an accepted entry encoded again is refused");
        if (back->sourceOid != d->sourceOid) fz::fail("the id changes on the way");
        ClipboardCodec::Decoded first = *ClipboardCodec::decode(bytes, kind, factory());
        const std::string want = contentOf(first);
        const std::string got = contentOf(*back);
        if (got != want) fz::fail("an accepted entry encoded again decodes otherwise", got, want);
    }
}

void asRecipe(const uint8_t* data, size_t size) {
    fz::Input in(data, size);
    const int32_t oid = static_cast<int32_t>(in.byte() | uint32_t(in.byte()) << 8 | uint32_t(in.byte()) << 24);
    // A run of text: the next bytes up to a 0, read as UTF-8 by the plain-text
    // reader. A file keeps no control character but the line break (the
    // writer writes them as blanks), so none is made here.
    std::string text;
    while (in.more()) {
        const uint8_t b = in.byte();
        if (b == 0) break;
        text.push_back(b < 32 && b != '\n' ? 'x' : static_cast<char>(b));
    }
    auto packet = makeRef<TokenPacket>();
    StringParser(text, *packet).parse();
    const std::string wantText = test::packetSummary(*packet);
    std::optional<std::string> bytes = ClipboardCodec::encodeText(*packet, oid);
    if (!bytes) fz::fail("a run of text is not encoded");
    std::optional<ClipboardCodec::Decoded> d = ClipboardCodec::decode(*bytes, ClipKind::text, factory());
    if (!d) fz::fail("an encoded run of text is refused");
    if (d->sourceOid != oid) fz::fail("the id of a run changes");
    const std::string gotText = test::packetSummary(*ClipboardCodec::takeText(*d));
    if (gotText != wantText) fz::fail("a run of text comes back otherwise", gotText, wantText);

    // Parts of a page: a byte picks the kind and how far its key lies above
    // the one before (0 shares it, as pastes leave keys), four give the
    // corners.
    Ref<CorePackage> package = CorePackage::brandNew(factory());
    Ref<CoreBook> book = CoreBook::brandNew();
    package->add(book);
    CorePage& page = book->addNewPage();
    std::vector<Part*> parts;
    std::string want;
    int64_t key = 0;
    for (int n = 0; n < 6 && in.more(); ++n) {
        const uint8_t pick = in.byte();
        const uint8_t k = pick % 3;
        key += n == 0 ? 1 + pick / 3 : pick / 3 % 4;
        const double x = in.byte(), y = in.byte();
        const double x2 = x + 1 + in.byte(), y2 = y + 1 + in.byte();
        Ref<Part> p;
        if (k == 0) p = RectPart::brandNew(x, y, x2, y2);
        if (k == 1) p = EllipsePart::brandNew(x, y, x2, y2);
        if (k == 2) {
            auto cell = Cell::brandNew(x, y, x2, y2);
            test::TextFixture::setText(*cell, zarto::sys::util::Utf::toUtf16(text.substr(0, 40)));
            p = cell;
        }
        p->zOrder(key);
        page.add(p);
        parts.push_back(p.get());
    }
    if (parts.empty()) return;
    for (Part* p : parts) want += test::partSummary(*p) + "\n";
    bytes = ClipboardCodec::encodeParts(parts, ClipKind::parts, oid);
    if (!bytes) return;  // text the writer cannot save (it said why)
    d = ClipboardCodec::decode(*bytes, ClipKind::parts, factory());
    if (!d) fz::fail("encoded parts are refused");
    if (!d->keysCarried) fz::fail("encoded parts carry no keys");
    std::string got;
    for (const Ref<Part>& p : ClipboardCodec::takeParts(*d)) got += test::partSummary(*p) + "\n";
    if (got != want) fz::fail("parts come back otherwise", got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (size_t{1} << 16)) return 0;
    fz::quietLogger();
    asBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size < 512) asRecipe(data, size);
    return 0;
}
