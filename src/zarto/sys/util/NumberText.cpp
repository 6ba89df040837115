#include "zarto/sys/util/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zarto::sys::util {

namespace {

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place of a decimal digit string; answers true
// when the carry ran out of the front ("99" -> "00", carry).
bool incrementDigits(std::string& d) {
    for (size_t i = d.size(); i-- > 0;) {
        if (d[i] == '9') {
            d[i] = '0';
        } else {
            ++d[i];
            return false;
        }
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The digit's value; above 9 for any other character. Unsigned, so that one
// compare tells a digit and no sign extension is made per character.
unsigned digitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; }
// Whole digits, a point and one fraction digit, with the value the short
// road gives them: a zero fraction dropped, else a division by ten.
double oneFractionDigitValue(uint64_t whole, char fraction) {
    const auto f = static_cast<uint64_t>(fraction - '0');
    if (f == 0) return static_cast<double>(whole);
    return static_cast<double>(whole * 10 + f) / 1e1;
}
bool isTypeLetter(char c) { return c == 'f' || c == 'F' || c == 'd' || c == 'D'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A plain decimal of at most 15 digits ("110", "70.5", ".25", "5."), with at
// most a type letter after it: its digits and the power of ten are exact
// doubles, so one division rounds it exactly as from_chars would. The files
// hold tens of thousands of such coordinates; anything else answers none.
// The reading itself, up to where atEnd says the text stops: a text that
// ends at a zero byte is read without being measured first.
template <class AtEnd>
std::optional<double> shortDecimalUpTo(const char* p, AtEnd atEnd) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static constexpr ptrdiff_t maxDigits = 15;
    const char* const start = p;
    uint64_t mantissa = 0;  // wraps only past the digits allowed, which answer none
    while (!atEnd(p) && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    ptrdiff_t digits = p - start;
    ptrdiff_t fraction = 0;
    if (!atEnd(p) && *p == '.') {
        const char* const first = ++p;
        while (!atEnd(p) && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
        fraction = p - first;
        digits += fraction;
    }
    if (digits == 0 || digits > maxDigits || (!atEnd(p) && (!atEnd(p + 1) || !isTypeLetter(*p)))) return std::nullopt;
    // Zeros at the end of the fraction leave the value as it is; without
    // them most coordinates ("300.0") need no division at all.
    while (fraction > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --fraction;
    }
    const auto whole = static_cast<double>(mantissa);
    return fraction == 0 ? whole : whole / powers[fraction];
}

std::optional<double> shortDecimal(std::string_view s) {
    const char* const end = s.data() + s.size();
    return shortDecimalUpTo(s.data(), [end](const char* p) { return p == end; });
}

}  // namespace

// Shortest round-trip digits on the stack: the number texts are written for
// every coordinate of a document, so this path avoids allocations.
struct RawDigits {
    char d[24];
    int n = 0;
    int exponent = 0;
};

static RawDigits rawShortestDigits(double v) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    RawDigits r;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') r.d[r.n++] = *p;
    ++p;  // 'e', then a sign and at least two digits
    const bool negative = *p == '-';
    ++p;
    int e = 0;
    for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');
    r.exponent = negative ? -e : e;
    while (r.n > 1 && r.d[r.n - 1] == '0') --r.n;
    return r;
}

NumberText::Digits NumberText::shortestDigits(double v) {
    const RawDigits r = rawShortestDigits(v);
    return Digits{std::string(r.d, static_cast<size_t>(r.n)), r.exponent};
}

std::string NumberText::shortestFloat(float v) {
    if (!std::isfinite(v)) return shortest(static_cast<double>(v));
    // The float's own shortest digits, read as a double: that double's
    // shortest text is the same digits.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0.0;
    std::from_chars(buf, written.ptr, d);
    return shortest(d);
}

std::string NumberText::shortest(double v) {
    char out[kShortestRoom];
    return std::string(shortestInto(v, out));
}

std::string_view NumberText::shortestInto(double v, char (&out)[kShortestRoom]) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
    size_t k = 0;
    auto put = [&](char c) { out[k++] = c; };
    if (std::signbit(v)) put('-');
    if (v == 0) {
        put('0');
        put('.');
        put('0');
        return std::string_view(out, k);
    }
    const double a = std::fabs(v);
    // Whole numbers and quarters, the bulk of a layout's coordinates: their
    // shortest digits are their exact decimals, with no search for them.
    if (a >= 0.25 && a < 1e7) {
        const double quarters = a * 4;  // exact: a power of two
        if (quarters == std::floor(quarters)) {
            const auto q = static_cast<int64_t>(quarters);
            auto res = std::to_chars(out + k, out + kShortestRoom, q / 4);
            k = static_cast<size_t>(res.ptr - out);
            static constexpr std::string_view fractions[] = {".0", ".25", ".5", ".75"};
            const std::string_view f = fractions[q % 4];
            for (char c : f) put(c);
            return std::string_view(out, k);
        }
    }
    const RawDigits d = rawShortestDigits(v);
    if (a >= 1e-3 && a < 1e7) {
        if (d.exponent >= 0) {
            const int intLen = d.exponent + 1;
            for (int i = 0; i < intLen; ++i) put(i < d.n ? d.d[i] : '0');
            put('.');
            if (d.n > intLen) {
                for (int i = intLen; i < d.n; ++i) put(d.d[i]);
            } else {
                put('0');
            }
        } else {
            put('0');
            put('.');
            for (int i = 0; i < -d.exponent - 1; ++i) put('0');
            for (int i = 0; i < d.n; ++i) put(d.d[i]);
        }
        return std::string_view(out, k);
    }
    put(d.d[0]);
    put('.');
    if (d.n > 1) {
        for (int i = 1; i < d.n; ++i) put(d.d[i]);
    } else {
        put('0');
    }
    put('E');
    auto res = std::to_chars(out + k, out + kShortestRoom, d.exponent);
    return std::string_view(out, static_cast<size_t>(res.ptr - out));
}

std::string NumberText::fixed(double v, int decimals) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (decimals < 0) decimals = 0;
    const size_t n = static_cast<size_t>(decimals);
    std::string intPart = "0";
    std::string frac;
    if (v != 0) {
        Digits d = shortestDigits(v);
        if (d.exponent >= 0) {
            const size_t intLen = static_cast<size_t>(d.exponent) + 1;
            std::string digits = d.digits;
            if (digits.size() < intLen) digits.append(intLen - digits.size(), '0');
            intPart = digits.substr(0, intLen);
            frac = digits.substr(intLen);
        } else {
            frac.assign(static_cast<size_t>(-d.exponent - 1), '0');
            frac += d.digits;
        }
    }
    if (frac.size() > n) {
        const bool up = frac[n] >= '5';
        frac.resize(n);
        if (up) {
            std::string all = intPart + frac;
            if (incrementDigits(all)) all.insert(all.begin(), '1');
            intPart = all.substr(0, all.size() - n);
            frac = all.substr(all.size() - n);
        }
    }
    frac.append(n - frac.size(), '0');
    std::string out = std::signbit(v) ? "-" : "";
    out += intPart;
    if (n > 0) {
        out += '.';
        out += frac;
    }
    return out;
}

// Layout coordinates are mostly multiples of a small power of two (a
// 64th of a point, scaled): their exact decimals are short, so they are their
// shortest digits, and cutting them needs no digit search. Answers false,
// writing nothing, for any other value.
static bool appendShortDyadic(std::string& out, double v, int n) {
    constexpr int kFractionDigits = 16;
    // 10^(16 - n): the part of the 16-digit fraction that n digits drop.
    static constexpr uint64_t dropped[kFractionDigits + 1] = {10'000'000'000'000'000,
                                                              1'000'000'000'000'000,
                                                              100'000'000'000'000,
                                                              10'000'000'000'000,
                                                              1'000'000'000'000,
                                                              100'000'000'000,
                                                              10'000'000'000,
                                                              1'000'000'000,
                                                              100'000'000,
                                                              10'000'000,
                                                              1'000'000,
                                                              100'000,
                                                              10'000,
                                                              1'000,
                                                              100,
                                                              10,
                                                              1};
    const double a = std::fabs(v);
    const double steps = a * 65536.0;  // exact: a power of two
    if (!(a < 1e5) || steps != std::floor(steps) || n > kFractionDigits) return false;
    const auto whole = static_cast<uint64_t>(a);
    const auto sixteenths = static_cast<uint32_t>(static_cast<uint64_t>(steps) & 0xFFFF);
    // At most 15 significant digits are surely the shortest ones: any shorter
    // text lies further off than half a unit in the last place. A fraction
    // f / 2^16 has 16 - (the zero bits at the end of f) decimals.
    int digits = whole >= 10'000 ? 5 : whole >= 1'000 ? 4 : whole >= 100 ? 3 : whole >= 10 ? 2 : 1;
    if (sixteenths != 0) digits += kFractionDigits - std::countr_zero(sixteenths);
    if (digits > 15) return false;
    const uint64_t fraction = sixteenths * 152'587'890'625ULL;  // 2^-16 = 152587890625 * 10^-16
    const uint64_t unit = dropped[n];
    uint64_t kept = fraction / unit;
    uint64_t ones = whole;
    // Half up from the first digit dropped.
    if (unit > 1 && fraction % unit >= unit / 2) ++kept;
    if (kept == dropped[kFractionDigits - n]) {  // 10^n: carried into the ones
        kept = 0;
        ++ones;
    }
    if (std::signbit(v)) out += '-';
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, ones);
    out.append(buf, res.ptr);
    if (n > 0) {
        out += '.';
        res = std::to_chars(buf, buf + sizeof buf, kept);
        const auto len = static_cast<size_t>(res.ptr - buf);
        out.append(static_cast<size_t>(n) - len, '0');
        out.append(buf, len);
    }
    return true;
}

void NumberText::appendFixed(std::string& out, double v, int decimals) {
    if (appendShortDyadic(out, v, decimals < 0 ? 0 : decimals)) return;
    // Beyond these the text does not fit the buffer below: the general form.
    if (!std::isfinite(v) || decimals > 40 || std::fabs(v) >= 1e21) {
        out += fixed(v, decimals);
        return;
    }
    const int n = decimals < 0 ? 0 : decimals;
    RawDigits d;
    if (v != 0) d = rawShortestDigits(v);
    // Digit i of d stands for 10^(exponent - i); the text runs from the
    // highest place (at least the ones) down to 10^-n.
    const int high = v != 0 && d.exponent > 0 ? d.exponent : 0;
    char buf[96];
    int len = 0;
    for (int place = high; place >= -n; --place) {
        const int i = d.exponent - place;
        buf[len++] = v != 0 && i >= 0 && i < d.n ? d.d[i] : '0';
    }
    // Half up from the first digit dropped.
    const int dropped = d.exponent + n + 1;
    if (v != 0 && dropped >= 0 && dropped < d.n && d.d[dropped] >= '5') {
        int k = len;
        bool carry = true;
        while (carry && k > 0) {
            --k;
            if (buf[k] == '9') {
                buf[k] = '0';
            } else {
                ++buf[k];
                carry = false;
            }
        }
        if (carry) {
            for (int j = len; j > 0; --j) buf[j] = buf[j - 1];
            buf[0] = '1';
            ++len;
        }
    }
    if (std::signbit(v)) out += '-';
    const int whole = len - n;
    out.append(buf, static_cast<size_t>(whole));
    if (n > 0) {
        out += '.';
        out.append(buf + whole, static_cast<size_t>(n));
    }
}

static std::string padLeft(std::string s, int width) {
    if (width > 0 && s.size() < static_cast<size_t>(width)) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string NumberText::printfFixed(double v, int width, int decimals) { return padLeft(fixed(v, decimals), width); }

std::string NumberText::printfExp(double v, int width, int decimals) {
    if (!std::isfinite(v)) return padLeft(nonFinite(v), width);
    if (decimals < 0) decimals = 0;
    const size_t n = static_cast<size_t>(decimals);
    std::string mant;
    int exp = 0;
    if (v == 0) {
        mant.assign(n + 1, '0');
    } else {
        Digits d = shortestDigits(v);
        exp = d.exponent;
        mant = d.digits;
        if (mant.size() > n + 1) {
            const bool up = mant[n + 1] >= '5';
            mant.resize(n + 1);
            if (up && incrementDigits(mant)) {
                mant.insert(mant.begin(), '1');
                mant.pop_back();
                ++exp;
            }
        }
        mant.append(n + 1 - mant.size(), '0');
    }
    std::string out = std::signbit(v) ? "-" : "";
    out += mant[0];
    if (n > 0) {
        out += '.';
        out += mant.substr(1);
    }
    out += 'e';
    out += exp < 0 ? '-' : '+';
    const int ae = exp < 0 ? -exp : exp;
    if (ae < 10) out += '0';
    out += std::to_string(ae);
    return padLeft(out, width);
}

std::string NumberText::intText(int64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

namespace {

// The roads after the first one, out of line: the first then needs no
// frame of its own.
[[gnu::noinline]] std::optional<double> terminatedDoubleAfterFirstRoad(const char* text) {
    // A digit first and a digit, point or type letter last: as above, none
    // of the checks of the longer road can change a short decimal.
    if (isDigit(*text))
        if (auto v = shortDecimalUpTo(text, [](const char* q) { return *q == '\0'; })) return v;
    return NumberText::parseDouble(std::string_view(text));
}

}  // namespace

std::optional<double> NumberText::parseTerminatedDouble(const char* text) {
    if (isDigit(*text)) {
        // Nearly every coordinate is written with one fraction digit
        // ("110.0", "70.5"): read at once, with the value the short road
        // gives (a zero fraction dropped, else a division by ten).
        const char* p = text;
        uint64_t whole = 0;
        for (unsigned d; (d = digitValue(*p)) <= 9; ++p) whole = whole * 10 + d;
        if (p - text < 15 && p[0] == '.' && isDigit(p[1]) && p[2] == '\0') return oneFractionDigitValue(whole, p[1]);
    }
    return terminatedDoubleAfterFirstRoad(text);
}

std::optional<double> NumberText::parseOneDigitDecimal(std::string_view text, size_t& length) {
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* p = start;
    uint64_t whole = 0;  // wraps only past the digits allowed, which answer none
    for (unsigned d; p != end && (d = digitValue(*p)) <= 9; ++p) whole = whole * 10 + d;
    const ptrdiff_t digits = p - start;
    if (digits == 0 || digits >= 15 || end - p < 2 || p[0] != '.' || !isDigit(p[1]) || (end - p > 2 && p[2] != ' '))
        return std::nullopt;
    length = static_cast<size_t>(digits) + 2;
    return oneFractionDigitValue(whole, p[1]);
}

std::optional<double> NumberText::parseDouble(std::string_view text) {
    // Most texts read are short decimals as they were written ("300.0"):
    // with a digit first and nothing to trim at the end, none of the checks
    // below can change them.
    if (!text.empty() && isDigit(text.front()) && !isTrimmed(text.back()))
        if (auto v = shortDecimal(text)) return v;
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Fast path: a decimal literal that from_chars reads whole (its grammar for
    // texts starting with a digit or a point is the one accepted here), with
    // at most a type letter after it. Everything else takes the checks below.
    if (!s.empty() && (isDigit(s.front()) || s.front() == '.')) {
        if (auto v = shortDecimal(s)) return negative ? -*v : *v;
        double value = 0;
        const char* end = s.data() + s.size();
        auto res = std::from_chars(s.data(), end, value, std::chars_format::general);
        if (res.ec == std::errc() && (res.ptr == end || (res.ptr + 1 == end && isTypeLetter(*res.ptr))))
            return negative ? -value : value;
    }
    if (!s.empty()) {
        if (isTypeLetter(s.back())) s.remove_suffix(1);
    }
    if (s.empty()) return std::nullopt;

    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    size_t i = hex ? 2 : 0;
    size_t mantissaDigits = 0;
    bool nonZero = false;
    // Place of the first significant digit, in digits from the point: 0 for
    // the units digit, -1 for the first fraction digit. Only its sign together
    // with the exponent's matters, to tell an overflow from an underflow.
    int64_t lead = 0;
    int64_t intDigits = 0;
    auto digitOk = [hex](char c) { return hex ? isHexDigit(c) : isDigit(c); };
    while (i < s.size() && digitOk(s[i])) {
        if (!nonZero && s[i] != '0') {
            nonZero = true;
            lead = intDigits;  // counted back from the point below
        }
        ++i;
        ++mantissaDigits;
        ++intDigits;
    }
    if (nonZero) lead = intDigits - 1 - lead;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int64_t fracIndex = 0;
        while (i < s.size() && digitOk(s[i])) {
            if (!nonZero && s[i] != '0') {
                nonZero = true;
                lead = -1 - fracIndex;
            }
            ++i;
            ++mantissaDigits;
            ++fracIndex;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    const char expChar = hex ? 'p' : 'e';
    bool hasExp = false;
    bool expNegative = false;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == expChar || s[i] == expChar - 32)) {
        hasExp = true;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        const size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            // Saturates far beyond any double's range.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    if (hex && !hasExp) return std::nullopt;  // a hexadecimal literal needs its binary exponent

    const std::string_view body = hex ? s.substr(2) : s;
    double value = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value,
                               hex ? std::chars_format::hex : std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here: the nearest double is the
        // infinity when the magnitude is above one, else zero. A hexadecimal
        // digit is four binary places, and its exponent counts binary places.
        const int64_t scale = hex ? 4 : 1;
        const int64_t magnitude = lead * scale + (expNegative ? -exponent : exponent);
        value = nonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> NumberText::parseFiniteDouble(std::string_view text) {
    const std::optional<double> v = parseDouble(text);
    if (v && std::isfinite(*v)) return v;
    return std::nullopt;
}

std::optional<double> NumberText::parseTerminatedFiniteDouble(const char* text) {
    const std::optional<double> v = parseTerminatedDouble(text);
    if (v && std::isfinite(*v)) [[likely]]
        return v;
    return std::nullopt;
}

std::optional<int32_t> NumberText::parseInt(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int32_t value = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> NumberText::decodeInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        ++i;
    }
    int base = 10;
    if (s.substr(i, 2) == "0x" || s.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    } else if (s.substr(i, 1) == "#") {
        base = 16;
        i += 1;
    } else if (s.substr(i, 1) == "0" && s.size() > i + 1) {
        base = 8;
        i += 1;
    }
    std::string_view digits = s.substr(i);
    if (digits.empty() || digits[0] == '-' || digits[0] == '+') return std::nullopt;
    int64_t magnitude = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t truncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t truncToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace zarto::sys::util
