#pragma once
// Indenting text writer that every debug print and the XML printer write into.
// Two blanks a level; lines end with a carriage return alone.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarto::sys::util {

// Writes cp as the character reference "&#x%x;" (lowercase hex) at out and
// returns the end: at most kCharReferenceSize characters.
inline constexpr int kCharReferenceSize = 12;
char* putCharReference(char* out, char32_t cp);

class TabbedStream {
public:
    // Current indent level; callers raise it around nested content.
    int level = 0;

    void tab();
    void write(std::string_view text) { writer_.append(text); }
    void write(const char* text) { writer_.append(text); }
    void write(const std::string& text) { writer_.append(text); }
    void write(int32_t value);
    void write(int64_t value);
    // "%.2f" form.
    void write(double value);
    void writeBoolean(bool flag);
    void writeBooleanCR(bool flag);
    void writeCR(std::string_view text);
    // Element text: "&", "<", ">" escaped, code points from 128 up as "&#x%x;".
    void writeUTF8(std::string_view utf8);
    void writeUTF8(std::u16string_view utf16);

    const std::string& toString() const { return writer_; }
    // Hands the text over without a copy (a printed document can be large); the stream is empty after it.
    std::string take() { return std::move(writer_); }

    static constexpr char CR = '\r';

private:
    void writeCodePoint(char32_t cp);
    std::string writer_;
};

}  // namespace zarto::sys::util
