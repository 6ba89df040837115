/*
 * Cuts UTF-8 text into word, white-space and paragraph tokens in one forward pass, with position_
 * as the only cursor. A table sorts ASCII bytes with one look-up, and longer characters are
 * decoded through whiteAt. addRestAfter and StringParser::parse both loop over nextToken until
 * atEnd; the first chains the tokens into a line, the second adds them to a packet.
 */
#include "zarto/doc/core/text/TextStream.h"

#include <array>

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

namespace {

// What a byte is to the cutting: most text is ASCII, told by one look-up.
enum ByteKind : uint8_t { kWord, kWhite, kLineFeed, kLonger };

constexpr std::array<uint8_t, 256> kByteKinds = [] {
    std::array<uint8_t, 256> kinds{};
    // The line feed is tested before isWhiteSpace, which accepts 10 too; as kWhite it would be
    // swallowed by a white run instead of ending it.
    for (int b = 0; b < 256; ++b)
        kinds[static_cast<size_t>(b)] = b >= 0x80                                            ? kLonger
                                        : b == '\n'                                          ? kLineFeed
                                        : TextStream::isWhiteSpace(static_cast<char16_t>(b)) ? kWhite
                                                                                             : kWord;
    return kinds;
}();

}  // namespace

// text_ views owned_, so owned_ has to stay declared, and thus initialised, before it.
TextStream::TextStream(const Text& source, Ref<const TextStyle> style)
    : owned_(source.string()), text_(owned_), style_(std::move(style)) {}

TextStream::TextStream(std::string_view utf8, Ref<const TextStyle> style) : text_(utf8), style_(std::move(style)) {}

bool TextStream::whiteAt(size_t& i) const {
    const uint8_t kind = kByteKinds[static_cast<unsigned char>(text_[i])];
    if (kind != kLonger) {
        ++i;
        return kind != kWord;
    }
    // A character beyond the first plane is two surrogates, never white space.
    const char32_t c = sys::util::decodeUtf8(text_, i);
    return c <= 0xFFFF && isWhiteSpace(static_cast<char16_t>(c));
}

// Reads text_[position_] unchecked, so the caller tests atEnd first. At least one character is
// consumed per call, so loops over it end. For "ab \n" the calls give the word "ab", the white
// space " " and a paragraph token.
Ref<VisibleToken> TextStream::nextToken() {
    if (text_[position_] == '\n') {
        auto cr = makeRef<CarriageReturn>();
        if (style_) cr->textStyle(style_);
        ++position_;
        madeParag_ = true;
        return cr;
    }
    const size_t start = position_;
    const size_t size = text_.size();
    const char* bytes = text_.data();
    const uint8_t firstKind = kByteKinds[static_cast<unsigned char>(bytes[start])];
    size_t next = start;
    bool ascii = firstKind != kLonger;
    const bool isWhite = ascii ? (++next, firstKind == kWhite) : whiteAt(next);
    // The longest run of one kind, up to a line feed: ASCII of the run's own
    // kind takes one look-up a byte.
    const uint8_t runKind = isWhite ? kWhite : kWord;
    for (;;) {
        while (next < size && kByteKinds[static_cast<unsigned char>(bytes[next])] == runKind) ++next;
        if (next >= size || kByteKinds[static_cast<unsigned char>(bytes[next])] != kLonger) break;
        // whiteAt moves its index even past a character of the other kind, so a copy probes ahead.
        // With "a" followed by U+3000, after becomes 4 but next stays 1, and the three bytes are
        // left for the next token.
        size_t after = next;
        if (whiteAt(after) != isWhite) break;
        next = after;
        ascii = false;
    }
    position_ = next;
    const std::string_view run(bytes + start, next - start);
    if (ascii) {
        // The token widens the bytes into its own text.
        if (isWhite) return makeRef<WhiteToken>(AsciiToken::AsciiBytes{run}, style_);
        return makeRef<TextToken>(AsciiToken::AsciiBytes{run}, style_);
    }
    std::u16string units = sys::util::Utf::toUtf16(run);
    if (isWhite) return makeRef<WhiteToken>(std::move(units), style_);
    return makeRef<TextToken>(std::move(units), style_);
}

AbsToken& TextStream::addRestAfter(AbsLine& line, AbsToken& anchor) {
    Ref<AbsToken> first;
    AbsToken* last = nullptr;
    int32_t n = 0;
    // Linked with no edit counted: the joining counts it for the whole run.
    while (!atEnd()) {
        Ref<VisibleToken> token = nextToken();
        AbsToken* made = token.get();
        made->setParentLink(&line);
        if (last == nullptr)
            first = std::move(token);
        else
            Tile::chainFresh(*last, std::move(token));
        last = made;
        ++n;
    }
    if (last == nullptr) return anchor;
    // first owns the chain and is handed over here, while last is only a plain pointer into it.
    // madeParag_ also covers paragraph tokens made by earlier nextToken calls on this stream.
    line.addRunAfter(anchor, std::move(first), *last, n, madeParag_);
    return *last;
}

void StringParser::parse() {
    TextStream stream(std::string_view(source_), nullptr);
    while (!stream.atEnd()) {
        Ref<VisibleToken> t = stream.nextToken();
        // The stream was given no style, so each token, paragraph tokens included, gets its own
        // nullStyle here.
        t->textStyle(t->nullStyle());
        packet_->add(std::move(t));
    }
}

}  // namespace zarto::doc::core
