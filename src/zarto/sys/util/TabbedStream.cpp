/*
 * Collects printed text in one string and leaves the line layout to the caller, who raises level,
 * calls tab at a line's start and ends the line with a CR form. Numbers take their text from
 * NumberText. Element text is walked code point by code point, and writeCodePoint picks an entity,
 * the plain character or a hex reference.
 */
#include "zarto/sys/util/TabbedStream.h"

#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::sys::util {

void TabbedStream::tab() {
    // A negative level must not reach the cast, where it would become a huge count.
    if (level > 0) writer_.append(2 * static_cast<size_t>(level), ' ');
}

void TabbedStream::write(int32_t value) { writer_.append(NumberText::intText(value)); }
void TabbedStream::write(int64_t value) { writer_.append(NumberText::intText(value)); }
void TabbedStream::write(double value) { writer_.append(NumberText::fixed(value, 2)); }

void TabbedStream::writeBoolean(bool flag) { writer_.append(flag ? "True" : "False"); }

void TabbedStream::writeBooleanCR(bool flag) {
    writeBoolean(flag);
    writer_.push_back(CR);
}

void TabbedStream::writeCR(std::string_view text) {
    writer_.append(text);
    writer_.push_back(CR);
}

// Hex digits come out lowest first, so they wait in digits and are copied backwards: 0xE9 stores
// '9', 'e' and gives "&#xe9;". Eight digits and four other characters make the limit of 12; no
// zero byte is added.
char* putCharReference(char* out, char32_t cp) {
    static constexpr char hex[] = "0123456789abcdef";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = hex[cp & 0xF];
        cp >>= 4;
    } while (cp != 0);
    *out++ = '&';
    *out++ = '#';
    *out++ = 'x';
    while (n > 0) *out++ = digits[--n];
    *out++ = ';';
    return out;
}

void TabbedStream::writeCodePoint(char32_t cp) {
    switch (cp) {
        case '&':
            writer_.append("&amp;");
            return;
        case '<':
            writer_.append("&lt;");
            return;
        case '>':
            writer_.append("&gt;");
            return;
        default:
            break;
    }
    if (cp < 128) {
        writer_.push_back(static_cast<char>(cp));
        return;
    }
    char buf[kCharReferenceSize];
    writer_.append(buf, static_cast<size_t>(putCharReference(buf, cp) - buf));
}

void TabbedStream::writeUTF8(std::string_view utf8) {
    Utf::forEachCodePoint(utf8, [this](char32_t cp) { writeCodePoint(cp); });
}

void TabbedStream::writeUTF8(std::u16string_view utf16) {
    Utf::forEachCodePoint(utf16, [this](char32_t cp) { writeCodePoint(cp); });
}

}  // namespace zarto::sys::util
