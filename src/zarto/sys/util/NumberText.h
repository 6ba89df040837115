#pragma once
// Locale-free number texts: every number the system writes or reads goes
// through here (std::to_chars / std::from_chars underneath; never printf,
// strtod or streams, whose output follows the process locale).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarto::sys::util {

struct NumberText {
    // Shortest text that reads back as the same double, with at least one
    // fraction digit: plain for 0.001 <= |v| < 1e7 ("2.0", "0.001"), else
    // scientific ("1.0E7", "1.0E-4"); "NaN", "Infinity", "-Infinity".
    static std::string shortest(double v);
    // The same text written into the caller's buffer, for writers of many numbers.
    static constexpr size_t kShortestRoom = 48;
    static std::string_view shortestInto(double v, char (&out)[kShortestRoom]);
    // The same shape for a single-precision value: the shortest digits that
    // read back as the same float (0.85f gives "0.85", not its double digits).
    static std::string shortestFloat(float v);

    // printf "%.nf" shape: the shortest decimal digits of v cut to n fraction
    // digits, a dropped half or more rounding away from zero ("0.125" -> "0.13");
    // "-" for every negative value, also when it shows zero.
    static std::string fixed(double v, int decimals);
    // The same text appended to `out`, without a string of its own: for
    // writers of many numbers.
    static void appendFixed(std::string& out, double v, int decimals);

    // printf "%w.nf" and "%w.ne" shapes: as fixed(), resp. one digit, n
    // fraction digits, "e", a sign and at least two exponent digits; padded
    // with blanks on the left to width w.
    static std::string printfFixed(double v, int width, int decimals);
    static std::string printfExp(double v, int width, int decimals);

    static std::string intText(int64_t v);

    // Floating-point literal after trimming characters 0..32 at both ends:
    // optional sign; "NaN", "Infinity", a decimal number with optional
    // exponent, or a hexadecimal form with a binary exponent; then one
    // optional type letter f, F, d or D. Anything else answers nothing.
    static std::optional<double> parseDouble(std::string_view text);
    // The same for a text that ends at its first zero byte (a parsed
    // document's attribute values): short decimals are read as they are
    // scanned, without measuring the text first.
    static std::optional<double> parseTerminatedDouble(const char* text);
    // A decimal with one fraction digit and at most fourteen whole digits at
    // the start of the text ("70.5" of "70.5 80.0"), ending at the text's
    // end or a blank: the value parseDouble gives those characters, and
    // their count in length. None, and length untouched, for anything else.
    static std::optional<double> parseOneDigitDecimal(std::string_view text, size_t& length);

    // The numbers a document gives (coordinates, angles, sizes, opacities,
    // gaps): parseDouble's literal, but none for NaN and the infinities, an
    // overflow such as "1e400" included, which no geometry may hold. An
    // underflow ("1e-400") is the zero it rounds to.
    static std::optional<double> parseFiniteDouble(std::string_view text);
    static std::optional<double> parseTerminatedFiniteDouble(const char* text);

    // Decimal integer (after the same trimming): optional sign and digits
    // that fit in 32 bits.
    static std::optional<int32_t> parseInt(std::string_view text);

    // Integer literal as a whole text, no trimming: optional sign, then
    // "0x", "0X" or "#" and hexadecimal digits, "0" and octal digits, or
    // decimal digits; the value must fit in a signed 32-bit integer.
    static std::optional<int32_t> decodeInt(std::string_view text);

    // Shortest round-trip digits of a finite non-zero |v| and the decimal
    // exponent of the first digit: v = d0.d1d2... x 10^exponent.
    struct Digits {
        std::string digits;
        int exponent = 0;
    };
    static Digits shortestDigits(double v);
};

// Conversions from double with the behaviour the document model relies on:
// a NaN gives 0 and values beyond the range clamp to its ends (a plain C++
// cast would be undefined there). The fraction is dropped toward zero.
int32_t truncToInt32(double v);
int64_t truncToInt64(double v);

}  // namespace zarto::sys::util
