/*
 * Turns parts, pages, books and token packets into text, so that two of them can be compared as
 * strings. A book's text is made of its pages' texts and a page's of its parts' texts, one
 * indented line each, which lets a difference point at the part concerned. Equal texts prove
 * equality only for the values printed here.
 */
#include "support/ClipSummary.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::test {

using namespace doc::core;

namespace {
std::string num(double v) { return sys::util::NumberText::shortest(v); }
}  // namespace

std::string partSummary(const Part& part) {
    const Boundary& b = part.boundary();
    std::string out = std::string(part.shortName()) + " " + num(b.x()) + "," + num(b.y()) + "," + num(b.x2()) + "," +
                      num(b.y2()) + " z" + std::to_string(part.zOrder());
    // A cell without a canvas, like an image without a picture below, just gives a shorter line.
    if (auto* cell = dynamic_cast<const Cell*>(&part); cell && cell->textCanvas())
        out += " \"" + sys::util::Utf::toUtf8(cell->textCanvas()->packetOutput()->string()) + "\"";
    if (auto* image = dynamic_cast<const CoreImage*>(&part); image && image->image())
        out += " " + std::to_string(image->image()->width()) + "x" + std::to_string(image->image()->height());
    return out;
}

std::string pageSummary(const CorePage& page) {
    std::string out = "page\n";
    page.forEachChild([&out](DocComposite& c) {
        // Children that are not parts leave no trace in the summary.
        if (auto* p = dynamic_cast<Part*>(&c)) out += "  " + partSummary(*p) + "\n";
    });
    return out;
}

std::string bookSummary(const CoreBook& book) {
    std::string out = "book " + book.name() + "\n";
    for (int32_t i = 0; i < book.pageCount(); ++i) out += pageSummary(book.pageFrameAt(i));
    return out;
}

std::string packetSummary(const TokenPacket& packet) {
    std::string out;
    for (const auto& t : packet.tokens())
        out +=
            "[" + std::string(t->shortName()) + (t->isParag() ? "" : " " + sys::util::Utf::toUtf8(t->string())) + "]";
    return out;
}

}  // namespace zarto::test
