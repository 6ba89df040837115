// The plain-text reader into a cell. Against a cutting written out here: the
// text as UTF-16, a line feed a paragraph token, a longest run of white space
// (the fixed table: tab to carriage return, 28 to 31, the space, U+1680, the
// typographic spaces but the figure space, the line and paragraph separators,
// U+205F, U+3000) a white-space token, a longest run of anything else a word.
// Then the packet goes into a cell's text in the middle of a word: taken out
// again it is the text read, and put back the cell reads as the text with the
// input in that place, a line per paragraph.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/EditBracket.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/sys/util/Utf.h"

namespace {

using namespace zarto::doc::core;
using zarto::sys::util::Utf;
using zarto::test::TextFixture;
namespace fz = zarto::fuzz;

bool white(char16_t c) {
    if ((c >= 9 && c <= 13) || (c >= 28 && c <= 31) || c == 0x20 || c == 0x1680 || c == 0x2028 || c == 0x2029 ||
        c == 0x205F || c == 0x3000)
        return true;
    return c >= 0x2000 && c <= 0x200A && c != 0x2007;
}

enum class Kind { paragraph, white, word };

struct Cut {
    Kind kind;
    std::u16string text;
    bool operator==(const Cut&) const = default;
};

std::vector<Cut> model(const std::u16string& u) {
    std::vector<Cut> out;
    for (size_t i = 0; i < u.size();) {
        if (u[i] == u'\n') {
            out.push_back({Kind::paragraph, u"\n"});
            ++i;
            continue;
        }
        const bool w = white(u[i]);
        size_t j = i + 1;
        while (j < u.size() && u[j] != u'\n' && white(u[j]) == w) ++j;
        out.push_back({w ? Kind::white : Kind::word, u.substr(i, j - i)});
        i = j;
    }
    return out;
}

std::string show(const std::vector<Cut>& cuts) {
    std::string out;
    for (const Cut& c : cuts)
        out += (c.kind == Kind::paragraph ? "^"
                : c.kind == Kind::white   ? "_"
                                          : "w") +
               std::to_string(c.text.size()) + " ";
    return out;
}

std::vector<std::u16string> lines(const Cell& cell) {
    std::vector<std::u16string> out;
    TextCanvas& c = *cell.textCanvas();
    for (AbsLine* l = c.topLine()->nextLine(); l && l != c.bottomLine(); l = l->nextLine())
        out.push_back(static_cast<VisibleLine*>(l)->string());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string u = Utf::toUtf16(text);

    auto packet = makeRef<TokenPacket>();
    StringParser(text, *packet).parse();
    std::vector<Cut> got;
    for (const Ref<VisibleToken>& t : packet->tokens()) {
        if (t->line() != nullptr) fz::fail("a token read stands in a line");
        if (dynamic_cast<CarriageReturn*>(t.get()))
            got.push_back({Kind::paragraph, u"\n"});
        else if (dynamic_cast<WhiteToken*>(t.get()))
            got.push_back({Kind::white, t->string()});
        else if (dynamic_cast<TextToken*>(t.get()))
            got.push_back({Kind::word, t->string()});
        else
            fz::fail("a token of another kind");
    }
    const std::vector<Cut> want = model(u);
    if (got != want) fz::fail("the text is cut otherwise", show(got), show(want));
    if (packet->string() != u) fz::fail("the packet's text is not the text read");

    // Into a cell, inside the word "hello" of "hello world".
    TextFixture f;
    Cell& cell = f.cell(0, 0, 400, 200);
    VisibleLine& line = TextFixture::firstLine(cell);
    TextToken& hello = TextFixture::addText(line, u"hello");
    TextFixture::addSpace(line);
    TextFixture::addText(line, u"world");
    TwoTokenRef caret(TokenRef(&hello, 2), TokenRef(&hello, 2));
    {
        EditBracket bracket(caret);
        bracket.insert(*packet);
        if (!packet->isEmpty()) fz::fail("the inserted packet keeps tokens");
        Ref<TokenPacket> removed = bracket.remove();
        if (removed->string() != u) fz::fail("the text taken out of the cell is not the text put in");
        bracket.insert(*removed);
        bracket.close();
    }
    std::vector<std::u16string> expected;
    const std::u16string whole = u"he" + u + u"llo world";
    for (size_t from = 0;;) {
        const size_t nl = whole.find(u'\n', from);
        expected.push_back(whole.substr(from, nl == std::u16string::npos ? std::u16string::npos : nl - from));
        if (nl == std::u16string::npos) break;
        from = nl + 1;
    }
    if (lines(cell) != expected) fz::fail("the cell reads otherwise than the text put in");
    return 0;
}
