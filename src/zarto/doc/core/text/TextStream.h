#pragma once
// Cuts a plain text into tokens: a line feed becomes a paragraph token, a
// run of white space a white-space token, a run of anything else a word.
// White space is a fixed set of code points, the same on every system and
// with every toolkit, so that a pasted text always cuts the same way.
//
// StringParser fills a packet from a plain text this way, giving every token
// its all-unset style: pasted plain text takes every property from the
// paragraph, cell and book it goes into.
#include <cstdint>
#include <string>
#include <string_view>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/style/TextStyle.h"

namespace zarto::doc::core {

class AbsLine;
class AbsToken;
class Text;
class TokenPacket;
class VisibleToken;

// A reader of tokens.
class TokenStream {
public:
    virtual ~TokenStream() = default;
    virtual bool atEnd() const = 0;
    // The next token; only asked while not at the end.
    virtual Ref<VisibleToken> nextToken() = 0;
};

// Final: its own loop (addRestAfter) calls its steps without a virtual call.
class TextStream final : public TokenStream {
public:
    // Over the value's text (an absent text reads as empty), kept in the
    // stream; every token made gets `style` (none allowed).
    TextStream(const Text& source, Ref<const TextStyle> style);
    // Over UTF-8 bytes the caller keeps for the stream's life: a reader cuts a
    // file's text where it stands, and each token's characters are converted
    // once, into the token's own string. Malformed bytes read as U+FFFD, as
    // in `Utf::toUtf16`.
    TextStream(std::string_view utf8, Ref<const TextStyle> style);
    // A temporary text would be gone before the stream is read.
    TextStream(std::string&&, Ref<const TextStyle>) = delete;
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    bool atEnd() const override { return position_ >= text_.size(); }
    // A carriage return token for a line feed, else a white-space or word run.
    // The tokens stand in no line.
    Ref<VisibleToken> nextToken() override;
    // The bytes read so far.
    int32_t position() const { return static_cast<int32_t>(position_); }
    // Whether a paragraph token was made so far.
    bool madeParag() const { return madeParag_; }
    // The tokens still to be read join the line after `anchor`, one of its
    // tokens, in one step (AbsLine::addRunAfter): a reader's span. Each names
    // the line and is chained to the one before it as it is made. Answers the
    // last token, or `anchor` when nothing is left.
    AbsToken& addRestAfter(AbsLine& line, AbsToken& anchor);

    // Tab, line feed, vertical tab, form feed, carriage return; the
    // information separators 28 to 31; the space, line and paragraph
    // separators of Unicode except the no-break spaces U+00A0, U+2007 and
    // U+202F, which keep a word together. Surrogates are never white space.
    static constexpr bool isWhiteSpace(char16_t c) {
        if ((c >= 9 && c <= 13) || (c >= 28 && c <= 31)) return true;
        switch (c) {
            case 0x0020:
            case 0x1680:
            case 0x205F:
            case 0x3000:
            case 0x2028:  // line separator
            case 0x2029:  // paragraph separator
                return true;
            default:
                // The typographic spaces U+2000..U+200A, less the figure space.
                return c >= 0x2000 && c <= 0x200A && c != 0x2007;
        }
    }

private:
    // Whether the character at i is white space, i moved past it.
    bool whiteAt(size_t& i) const;

    std::string owned_;  // the text read from a value; empty over a caller's bytes
    std::string_view text_;
    Ref<const TextStyle> style_;
    size_t position_ = 0;
    bool madeParag_ = false;
};

class StringParser {
public:
    StringParser(std::string source, TokenPacket& packet) : source_(std::move(source)), packet_(&packet) {}
    // Appends the tokens of the whole text to the packet, in order.
    void parse();

private:
    std::string source_;
    TokenPacket* packet_;  // not owned
};

}  // namespace zarto::doc::core
