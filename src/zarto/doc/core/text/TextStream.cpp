#include "zarto/doc/core/text/TextStream.h"

#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

TextStream::TextStream(const Text& source, Ref<const TextStyle> style)
    : TextStream(sys::util::Utf::toUtf16(source.string()), std::move(style)) {}

TextStream::TextStream(std::u16string text, Ref<const TextStyle> style)
    : text_(std::move(text)), style_(std::move(style)) {}

Ref<VisibleToken> TextStream::nextToken() {
    const char16_t c = peek();
    if (c == u'\n') {
        auto cr = makeRef<CarriageReturn>();
        if (style_) cr->textStyle(style_);
        ++position_;
        return cr;
    }
    if (isWhiteSpace(c)) return readWhiteSpace();
    return readChunk();
}

Ref<VisibleToken> TextStream::readWhiteSpace() {
    const int32_t start = position_++;
    while (!atEnd() && isWhiteSpace(peek()) && peek() != u'\n') ++position_;
    return makeRef<WhiteToken>(text_.substr(static_cast<size_t>(start), static_cast<size_t>(position_ - start)),
                               style_);
}

Ref<VisibleToken> TextStream::readChunk() {
    const int32_t start = position_++;
    while (!atEnd() && !isWhiteSpace(peek())) ++position_;
    return makeRef<TextToken>(text_.substr(static_cast<size_t>(start), static_cast<size_t>(position_ - start)), style_);
}

void StringParser::parse() {
    auto value = makeRef<Text>(source_);
    TextStream stream(*value, nullptr);
    while (!stream.atEnd()) {
        Ref<VisibleToken> t = stream.nextToken();
        t->textStyle(t->nullStyle());
        packet_->add(std::move(t));
    }
}

}  // namespace zarto::doc::core
