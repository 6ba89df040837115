// The clipboard's own bytes: every kind comes back as it went in, with the
// id of what was copied; hostile bytes give no content and one log line.
#include "zarto/io/zrt/ClipboardCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/ClipSummary.h"
#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/TestLogger.h"
#include "support/TextFixture.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZrtLimits.h"

namespace zarto::io::zrt {
namespace {

using namespace doc::core;  // NOLINT(google-build-using-namespace)
using Report = test::TestLogger::Report;

// Rows that must fail compare the logger's whole list with just this one report, so a second line
// or another code fails them as surely as silence would.
const Report kW140{"W140", "Clipboard content unreadable"};

// A book of two pages: a rectangle and a frame with two paragraphs on the
// first, an ellipse and a picture on the second.
struct Source {
    // The raw pointers are borrowed: each part is held by a local Ref only until its page has
    // taken it, so they are good for as long as the book keeps its pages and parts. Taking a part
    // off its page would leave its pointer without an owner here.
    Source() {
        package = CorePackage::brandNew(factory);
        book = CoreBook::brandNew();
        book->name("Source");
        package->add(book);
        CorePage& first = book->addNewPage();
        CorePage& second = book->addNewPage();
        auto r = RectPart::brandNew(10, 20, 110, 70);
        rect = r.get();
        first.add(r);
        auto c = Cell::brandNew(200, 20, 300, 120);
        cell = c.get();
        first.add(c);
        // The line break divides the text into the frame's two paragraphs, so the summaries below
        // print it as a real line break inside the quotes.
        test::TextFixture::setText(*cell, u"ab cd\nef");
        auto e = EllipsePart::brandNew(5, 6, 50, 60);
        ellipse = e.get();
        second.add(e);
        auto picture = makeRef<test::FakeImage>();
        picture->png = "PNG and the rest";
        // The last two numbers act as a width and a height, unlike those of the rectangle: 100 +
        // 140 and 100 + 130 give the corner 240.0,230.0 that the summaries expect.
        auto i = CoreImage::brandNew(picture, 100, 100, 140, 130);
        image = i.get();
        second.add(i);
    }
    // Declared ahead of the package made from it, so it is destroyed after the package.
    test::FakeToolkitFactory factory;
    Ref<CorePackage> package;
    Ref<CoreBook> book;
    RectPart* rect;
    Cell* cell;
    EllipsePart* ellipse;
    CoreImage* image;
};

class ClipboardCodecTest : public ::testing::Test {
protected:
    test::TestLogger logger;
    // Holds a reference to the logger, so it has to be declared after it: members are destroyed in
    // reverse order, and this one goes first.
    test::InstallUserLogger installed{logger};
    Source src;

    // Returns a value, which rules out the ASSERT macros. A failed check therefore goes on with
    // empty bytes or an empty Decoded, and callers test the pointers they take from it. The log
    // check covers everything reported since the last clear, not only this decode.
    ClipboardCodec::Decoded decodeOk(const std::optional<std::string>& bytes, ClipKind kind) {
        EXPECT_TRUE(bytes.has_value());
        auto d = ClipboardCodec::decode(bytes.value_or(""), kind, src.factory);
        EXPECT_TRUE(d.has_value());
        EXPECT_TRUE(logger.reports().empty());
        return d.value_or(ClipboardCodec::Decoded{});
    }
};

TEST_F(ClipboardCodecTest, EveryKindComesBackAsItWentInWithTheCopiedId) {
    // The z numbers start at 1 on each page and follow the order in which Source added the parts,
    // which is why the ellipse below has z1 as well.
    const std::string firstPage =
        "page\n"
        "  Rect 10.0,20.0,110.0,70.0 z1\n"
        "  Cell 200.0,20.0,300.0,120.0 z2 \"ab cd\nef\"\n";
    const std::string secondPage =
        "page\n"
        "  Ellipse 5.0,6.0,50.0,60.0 z1\n"
        "  Image 100.0,100.0,240.0,230.0 z2 4x3\n";
    {
        auto d = decodeOk(ClipboardCodec::encodeBook(*src.book, 77), ClipKind::book);
        EXPECT_EQ(77, d.sourceOid);
        ASSERT_NE(nullptr, d.book());
        EXPECT_EQ("book Source\n" + firstPage + secondPage, test::bookSummary(*d.book()));
    }
    {
        // The largest value a signed 32-bit id can have; the -5 further down covers the sign.
        auto d = decodeOk(ClipboardCodec::encodePage(src.book->pageFrameAt(1), INT32_MAX), ClipKind::page);
        EXPECT_EQ(INT32_MAX, d.sourceOid);
        ASSERT_NE(nullptr, d.page());
        EXPECT_EQ(secondPage, test::pageSummary(*d.page()));
    }
    {
        // Parts of two pages come back on one page, with the keys they had
        // there, in the order of those keys.
        auto d = decodeOk(ClipboardCodec::encodeParts({src.rect, src.ellipse, src.cell}, ClipKind::parts, -5),
                          ClipKind::parts);
        // The keys going in are 1, 1 and 2. The tie between rectangle and ellipse goes to the part
        // of the earlier page; the next test passes the ellipse before the rectangle and expects
        // the same order.
        EXPECT_EQ(-5, d.sourceOid);
        EXPECT_TRUE(d.keysCarried);
        std::string parts;
        // Taken parts have no parent any more, so a caller can add them to a page of its own.
        for (const Ref<Part>& p : ClipboardCodec::takeParts(d)) {
            EXPECT_EQ(nullptr, p->parent());
            parts += test::partSummary(*p) + "\n";
        }
        EXPECT_EQ(
            "Rect 10.0,20.0,110.0,70.0 z1\n"
            "Ellipse 5.0,6.0,50.0,60.0 z1\n"
            "Cell 200.0,20.0,300.0,120.0 z2 \"ab cd\nef\"\n",
            parts);
    }
    {
        auto d = decodeOk(ClipboardCodec::encodeParts({src.image}, ClipKind::image, 3), ClipKind::image);
        auto parts = ClipboardCodec::takeParts(d);
        ASSERT_EQ(1u, parts.size());
        auto* back = dynamic_cast<CoreImage*>(parts[0].get());
        ASSERT_NE(nullptr, back);
        // The picture is built anew by the factory given to decode, so its bytes are compared and
        // not its address.
        auto* picture = dynamic_cast<test::FakeImage*>(back->image());
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ("PNG and the rest", picture->png);
        EXPECT_EQ("Image 100.0,100.0,240.0,230.0 z2 4x3", test::partSummary(*back));
    }
    {
        // One token of each sort, with a letter outside ASCII in the last, so that a loss in the
        // conversion of the text would show.
        auto packet = makeRef<TokenPacket>();
        packet->add(makeRef<TextToken>(u"ab"));
        packet->add(makeRef<WhiteToken>(u" "));
        packet->add(makeRef<CarriageReturn>());
        packet->add(makeRef<TextToken>(u"\u00e9f"));
        auto d = decodeOk(ClipboardCodec::encodeText(*packet, 9), ClipKind::text);
        Ref<TokenPacket> back = ClipboardCodec::takeText(d);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ("[TextToken ab][WhiteSpace  ][CarriageReturn][TextToken \u00e9f]", test::packetSummary(*back));
        // The packet encoded keeps its own tokens.
        EXPECT_EQ(4u, packet->tokens().size());
    }
}

// Little-endian bytes, as the entry's numbers stand.
std::string le(uint64_t v, int bytes) {
    std::string out;
    // Lowest byte first: le(3, 4) gives 03 00 00 00. The count may be at most 8, because shifting
    // a 64-bit value by 64 or more is undefined.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

TEST_F(ClipboardCodecTest, TheCopiedKeysTravelBesideThePackageAndAKeylessEntryStillReads) {
    // Keys with a gap and a key shared by two pages, as pastes and deletions
    // leave them.
    src.cell->zOrder(7);
    const std::string bytes = *ClipboardCodec::encodeParts({src.cell, src.ellipse, src.rect}, ClipKind::parts, 4);
    // A count in four bytes, then eight bytes for each key: 3, then 1, 1 and 7, which makes 28
    // bytes. The lengths are passed because a string built from a bare literal would end at its
    // first zero byte.
    const std::string keys = std::string("\x03\0\0\0", 4) + std::string("\x01\0\0\0\0\0\0\0", 8) +
                             std::string("\x01\0\0\0\0\0\0\0", 8) + std::string("\x07\0\0\0\0\0\0\0", 8);
    // An assertion, because substr throws when its start lies past the end, and the checks below
    // read at 24 + 28 = 52.
    ASSERT_GT(bytes.size(), 24u + keys.size());
    // Eight bytes of magic, the version 2 at byte 8, the kind 3 at byte 10, a reserved zero at 11
    // and the id 4 in bytes 12 to 15.
    EXPECT_EQ(std::string("ZRTCLIP\n\x02\0\x03\0\x04\0\0\0", 16), bytes.substr(0, 16));
    // The length in bytes 16 to 23 counts everything behind the 24 bytes of header, the keys as
    // well as the package.
    EXPECT_EQ(le(bytes.size() - 24, 8), bytes.substr(16, 8));
    EXPECT_EQ(keys, bytes.substr(24, keys.size()));
    EXPECT_EQ("PK", bytes.substr(24 + keys.size(), 2));
    const std::string want =
        "Rect 10.0,20.0,110.0,70.0 z1\n"
        "Ellipse 5.0,6.0,50.0,60.0 z1\n"
        "Cell 200.0,20.0,300.0,120.0 z7 \"ab cd\nef\"\n";
    auto taken = [](const ClipboardCodec::Decoded& d) {
        std::string out;
        for (const Ref<Part>& p : ClipboardCodec::takeParts(d)) out += test::partSummary(*p) + "\n";
        return out;
    };
    EXPECT_EQ(want, taken(decodeOk(bytes, ClipKind::parts)));
    // A book, a page and text carry no keys: a count of 0.
    EXPECT_EQ(std::string("\0\0\0\0PK", 6), ClipboardCodec::encodePage(src.book->pageFrameAt(0), 1)->substr(24, 6));

    // The first version: the package right behind the header. Its parts
    // have no keys, so a paste puts them on top.
    const std::string zip = bytes.substr(24 + keys.size());
    // The last argument asks for version 1. The stated length is that of the package alone, as
    // this layout has no key count ahead of it.
    const std::string keyless = ClipboardCodec::header(ClipKind::parts, 4, zip.size(), 1) + zip;
    ClipboardCodec::Decoded old = decodeOk(keyless, ClipKind::parts);
    // Without carried keys each part reports z-1, whatever key it had when copied, while the order
    // of the parts stays the same.
    EXPECT_FALSE(old.keysCarried);
    EXPECT_EQ(
        "Rect 10.0,20.0,110.0,70.0 z-1\n"
        "Ellipse 5.0,6.0,50.0,60.0 z-1\n"
        "Cell 200.0,20.0,300.0,120.0 z-1 \"ab cd\nef\"\n",
        taken(old));
}

// Restores a limit a row lowered.
struct LimitScope {
    size_t& limit;
    size_t saved;
    // The old value is saved before the new one is written. The destructor puts it back on every
    // way out of the scope, including the return a failed assertion makes.
    LimitScope(size_t& l, size_t v) : limit(l), saved(l) { l = v; }
    ~LimitScope() { limit = saved; }
};

TEST_F(ClipboardCodecTest, HostileBytesGiveNoContentAndOneLine) {
    const std::string page = *ClipboardCodec::encodePage(src.book->pageFrameAt(0), 1);
    // The package alone, behind the header and a key count of 0.
    const std::string body = page.substr(ClipboardCodec::headerBytes + 4);
    const std::string keyless = ClipboardCodec::header(ClipKind::page, 1, body.size(), 1) + body;
    // Changes a copy, so each row starts from the sound entry. Offsets follow the header: 0 is the
    // magic, 8 the version, 10 the kind, 11 the reserved byte and 23 the highest byte of the
    // length.
    auto withByte = [&page](size_t at, char v) {
        std::string b = page;
        b[at] = v;
        return b;
    };
    auto zipped = [](const std::string& content) {
        return test::rawZip({test::deflatedEntry("content.xml", content)});
    };
    // States a length that fits what follows, 4 + 8 * 2 = 20 bytes more than the package for two
    // keys, so a refusal comes from the keys or the package and not from the length.
    auto keyed = [](ClipKind kind, const std::vector<int64_t>& keys, const std::string& zip) {
        std::string out = ClipboardCodec::header(kind, 1, 4 + 8 * keys.size() + zip.size()) + le(keys.size(), 4);
        // The cast keeps the bit pattern of a negative key: -1 is written as eight bytes of FF.
        for (int64_t k : keys) out += le(static_cast<uint64_t>(k), 8);
        return out + zip;
    };
    auto entry = [&keyed](ClipKind kind, const std::string& zip) { return keyed(kind, {}, zip); };
    // The rectangle and the frame of the first page: keys 1 and 2.
    const std::string twoParts = body;
    // The rows below differ from this one only in what they name.
    ASSERT_TRUE(ClipboardCodec::decode(keyed(ClipKind::parts, {1, 2}, twoParts), ClipKind::parts, src.factory));
    ASSERT_TRUE(ClipboardCodec::decode(keyless, ClipKind::page, src.factory));
    logger.clear();
    std::string deep;
    // Four levels past the limit, opened and closed properly, so depth is the only thing wrong
    // with the XML.
    for (int i = 0; i < ZrtLimits::xmlDepth + 4; ++i) deep += "<zarto:x>";
    for (int i = 0; i < ZrtLimits::xmlDepth + 4; ++i) deep += "</zarto:x>";
    Ref<CoreBook> blank = CoreBook::brandNew();
    const std::string emptyPage = *ClipboardCodec::encodePage(blank->addNewPage(), 1);
    struct Row {
        const char* name;
        // A function, so the bytes are built when the row runs. The lambdas refer to locals of
        // this test, and the table must not outlive it.
        std::function<std::string()> bytes;
        ClipKind kind;
    };
    const std::vector<Row> rows = {
        {"nothing", [] { return std::string(); }, ClipKind::page},
        {"half a header", [&] { return page.substr(0, 12); }, ClipKind::page},
        {"the package cut short", [&] { return page.substr(0, page.size() - 10); }, ClipKind::page},
        {"one byte more than stated", [&] { return page + "x"; }, ClipKind::page},
        {"another magic", [&] { return withByte(0, 'X'); }, ClipKind::page},
        {"format version 3", [&] { return withByte(8, 3); }, ClipKind::page},
        {"format version 0", [&] { return withByte(8, 0); }, ClipKind::page},
        {"an unknown kind", [&] { return withByte(10, 9); }, ClipKind::page},
        {"kind 0", [&] { return withByte(10, 0); }, ClipKind::page},
        {"a page where a book is asked for", [&] { return page; }, ClipKind::book},
        {"the reserved byte set", [&] { return withByte(11, 1); }, ClipKind::page},
        {"a length of 2^63", [&] { return withByte(23, char(0x80)); }, ClipKind::page},
        {"no zip behind the header", [&] { return entry(ClipKind::page, "PK but no zip at all"); }, ClipKind::page},
        {"content.xml no XML", [&] { return entry(ClipKind::page, zipped("<<<")); }, ClipKind::page},
        {"content.xml nested too deep", [&] { return entry(ClipKind::page, zipped(deep)); }, ClipKind::page},
        {"parts asked of a page without parts",
         [&] { return entry(ClipKind::parts, emptyPage.substr(ClipboardCodec::headerBytes + 4)); }, ClipKind::parts},
        {"an image asked of a page with two parts", [&] { return entry(ClipKind::image, body); }, ClipKind::image},
        {"text asked of a page with two parts", [&] { return entry(ClipKind::text, body); }, ClipKind::text},
        {"a keyless entry cut short", [&] { return keyless.substr(0, keyless.size() - 1); }, ClipKind::page},
        {"no room for the key count", [&] { return ClipboardCodec::header(ClipKind::parts, 1, 3) + "\x01\0\0"; },
         ClipKind::parts},
        {"more keys than bytes",
         [&] { return ClipboardCodec::header(ClipKind::parts, 1, 12) + le(0xFFFFFFFF, 4) + le(1, 8); },
         ClipKind::parts},
        {"one key fewer than parts", [&] { return keyed(ClipKind::parts, {1}, twoParts); }, ClipKind::parts},
        {"one key more than parts",
         [&] {
             return keyed(ClipKind::parts, {1, 2, 3}, twoParts);
         },
         ClipKind::parts},
        {"key 0",
         [&] {
             // Keys start at 1, so 0 is the nearest value below the range.
             return keyed(ClipKind::parts, {0, 2}, twoParts);
         },
         ClipKind::parts},
        {"key -1",
         [&] {
             // The value keyless parts show in their summaries; it is not accepted as a key in the
             // bytes.
             return keyed(ClipKind::parts, {-1, 2}, twoParts);
         },
         ClipKind::parts},
        {"the least key",
         [&] {
             // Its low 32 bits are all zero, so a check made after narrowing would see 0 and not
             // this number.
             return keyed(ClipKind::parts, {INT64_MIN, 2}, twoParts);
         },
         ClipKind::parts},
        {"a key past 2^31 - 1",
         [&] {
             // 2147483648, one more than a signed 32-bit number can hold. The shift is done in 64
             // bits because the value does not fit a 32-bit int.
             return keyed(ClipKind::parts, {1, int64_t{1} << 31}, twoParts);
         },
         ClipKind::parts},
        {"keys descending",
         [&] {
             // Both keys are in range and only their order is wrong. Equal neighbours are
             // accepted, as the keys 1, 1, 7 of the test above show.
             return keyed(ClipKind::parts, {2, 1}, twoParts);
         },
         ClipKind::parts},
        {"a key for a page", [&] { return keyed(ClipKind::page, {1}, body); }, ClipKind::page},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reports pile up in the logger, so without this each row would also see those of the rows
        // before it.
        logger.clear();
        EXPECT_FALSE(ClipboardCodec::decode(row.bytes(), row.kind, src.factory).has_value());
        EXPECT_EQ(std::vector<Report>{kW140}, logger.reports());
    }
    {
        SCOPED_TRACE("over the entry cap");
        // One byte less than the entry has, the tightest cap that must refuse it.
        LimitScope cap(ZrtLimits::clipboardBytes, page.size() - 1);
        logger.clear();
        EXPECT_FALSE(ClipboardCodec::decode(page, ClipKind::page, src.factory).has_value());
        EXPECT_EQ(std::vector<Report>{kW140}, logger.reports());
    }
    {
        SCOPED_TRACE("text over the text cap");
        auto packet = makeRef<TokenPacket>();
        packet->add(makeRef<TextToken>(u"abcdef"));
        // Encoded before the cap is lowered, so only decode meets the limit: six units of text
        // against a cap of five.
        const std::string text = *ClipboardCodec::encodeText(*packet, 1);
        LimitScope cap(ZrtLimits::clipboardTextUnits, 5);
        logger.clear();
        EXPECT_FALSE(ClipboardCodec::decode(text, ClipKind::text, src.factory).has_value());
        EXPECT_EQ(std::vector<Report>{kW140}, logger.reports());
    }
}

}  // namespace
}  // namespace zarto::io::zrt
