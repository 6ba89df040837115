// Writes the clipboard fuzzer's seed entries, made by the real encoder, into
// the folder given: a book, a page, parts (keys with a gap and a shared
// one), an image part, a run of text, and parts as the first, keyless
// version had them. Run it when the encoding changes:
//   build/test/bin/ClipboardCorpus fuzz/corpus/ClipboardCodecFuzz
#include <cstdio>
#include <string>

#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ClipboardCodec.h"

namespace {

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using zarto::io::zrt::ClipboardCodec;
using zarto::io::zrt::ClipKind;

bool save(const std::string& folder, const char* name, const std::optional<std::string>& bytes) {
    if (!bytes) {
        std::fputs("an entry was not encoded\n", stderr);
        return false;
    }
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fputs(("cannot write " + path + "\n").c_str(), stderr);
        return false;
    }
    const bool ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: ClipboardCorpus <folder>\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    zarto::test::FakeToolkitFactory factory;
    Ref<CorePackage> package = CorePackage::brandNew(factory);
    Ref<CoreBook> book = CoreBook::brandNew();
    book->name("Seed");
    package->add(book);
    CorePage& first = book->addNewPage();
    CorePage& second = book->addNewPage();
    auto rect = RectPart::brandNew(10, 20, 110, 70);
    first.add(rect);
    auto cell = Cell::brandNew(60, 40, 300, 120);
    first.add(cell);
    zarto::test::TextFixture::setText(*cell, u"ab cd\nef \u00e9");
    cell->zOrder(4);  // a gap, as a deletion leaves
    auto ellipse = EllipsePart::brandNew(5, 6, 50, 60);
    second.add(ellipse);
    auto picture = makeRef<zarto::test::FakeImage>();
    picture->png = "PNG seed";
    auto image = CoreImage::brandNew(picture, 100, 100, 140, 130);
    second.add(image);

    auto packet = makeRef<TokenPacket>();
    packet->add(makeRef<TextToken>(u"ab"));
    packet->add(makeRef<WhiteToken>(u" "));
    packet->add(makeRef<CarriageReturn>());
    packet->add(makeRef<TextToken>(u"cd"));

    const std::optional<std::string> parts =
        ClipboardCodec::encodeParts({rect.get(), ellipse.get(), cell.get()}, ClipKind::parts, 12);
    // The first version: the package right behind the header.
    std::optional<std::string> keyless;
    if (parts) {
        const size_t keys = 4 + 8 * 3;
        const std::string zip = parts->substr(ClipboardCodec::headerBytes + keys);
        keyless = ClipboardCodec::header(ClipKind::parts, 12, zip.size(), ClipboardCodec::keylessVersion) + zip;
    }
    const bool ok = save(folder, "seed-book", ClipboardCodec::encodeBook(*book, 10)) &&
                    save(folder, "seed-page", ClipboardCodec::encodePage(first, 11)) &&
                    save(folder, "seed-parts", parts) &&
                    save(folder, "seed-image", ClipboardCodec::encodeParts({image.get()}, ClipKind::image, 13)) &&
                    save(folder, "seed-text", ClipboardCodec::encodeText(*packet, 14)) &&
                    save(folder, "seed-parts-keyless", keyless);
    return ok ? 0 : 1;
}
