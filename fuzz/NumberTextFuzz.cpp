// Number texts against the C library (the harness never sets a locale, so
// strtod and snprintf work in the C locale) and against the half-up rule
// written out digit by digit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "zarto/sys/util/NumberText.h"

using zarto::sys::util::NumberText;

namespace {

[[noreturn]] void fail(const char* what, std::string_view input, const std::string& got, const std::string& want) {
    std::fprintf(stderr, "%s: input \"%.*s\": got \"%s\", expected \"%s\"\n", what, static_cast<int>(input.size()),
                 input.data(), got.c_str(), want.c_str());
    std::abort();
}

bool dec(char c) { return c >= '0' && c <= '9'; }
bool hexDigit(char c) { return dec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The accepted literal grammar, as a recogniser of its own: answers the text
// that strtod should read (sign and body, without the type letter), or none.
std::optional<std::string> literal(std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && static_cast<unsigned char>(t[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(t[e - 1]) <= 32) --e;
    std::string_view s = t.substr(b, e - b);
    std::string sign;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        sign = s.substr(0, 1);
        s.remove_prefix(1);
    }
    if (s == "NaN") return std::string("nan");
    if (s == "Infinity") return sign + "inf";
    if (!s.empty() && std::strchr("fFdD", s.back())) s.remove_suffix(1);
    const bool hex = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    size_t i = hex ? 2 : 0;
    auto digit = [hex](char c) { return hex ? hexDigit(c) : dec(c); };
    size_t mantissa = 0;
    while (i < s.size() && digit(s[i])) ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++mantissa;
    }
    if (mantissa == 0) return std::nullopt;
    const bool expHere = i < s.size() && (hex ? (s[i] == 'p' || s[i] == 'P') : (s[i] == 'e' || s[i] == 'E'));
    if (hex && !expHere) return std::nullopt;
    if (expHere) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t digits = 0;
        while (i < s.size() && dec(s[i])) ++i, ++digits;
        if (digits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return sign + std::string(s);
}

bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string show(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The fewest significant digits that read back as v, and those digits with
// the exponent of the first: printf's nearest decimal of each length, or a
// neighbour one unit away in its last digit (the nearest need not read back).
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest shortestOracle(double v) {
    char buf[64];
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, std::fabs(v));
        std::string digits;
        const char* q = buf;
        for (; *q != 'e'; ++q)
            if (dec(*q)) digits += *q;
        const int exp = std::atoi(q + 1);
        const unsigned long long m = std::strtoull(digits.c_str(), nullptr, 10);
        for (long long delta : {0LL, 1LL, -1LL}) {
            const unsigned long long c = m + static_cast<unsigned long long>(delta);
            if (c == 0) continue;
            std::snprintf(buf, sizeof buf, "%llue%d", c, exp - (p - 1));
            if (std::strtod(buf, nullptr) != std::fabs(v)) continue;
            std::string cd = std::to_string(c);
            const int ce = exp + static_cast<int>(cd.size()) - p;  // a carry or a borrow moves the first digit
            while (cd.size() > 1 && cd.back() == '0') cd.pop_back();
            return {cd, ce};
        }
    }
    return {"", 0};
}

int shortestPrecision(double v) { return static_cast<int>(shortestOracle(v).digits.size()); }

void checkShortest(double v) {
    const std::string text = NumberText::shortest(v);
    if (std::isnan(v)) {
        if (text != "NaN") fail("shortest", show(v), text, "NaN");
        return;
    }
    if (std::isinf(v)) {
        if (text != (v > 0 ? "Infinity" : "-Infinity")) fail("shortest", show(v), text, "Infinity");
        return;
    }
    std::string c = text;
    for (char& ch : c)
        if (ch == 'E') ch = 'e';
    if (!sameDouble(std::strtod(c.c_str(), nullptr), v)) fail("shortest does not read back", show(v), text, show(v));
    const double a = std::fabs(v);
    const bool plain = a == 0 || (a >= 1e-3 && a < 1e7);
    const size_t point = text.find('.');
    if (point == std::string::npos || point + 1 >= text.size() || !dec(text[point + 1]))
        fail("shortest needs a fraction digit", show(v), text, "d.d");
    if (plain != (text.find('E') == std::string::npos)) fail("shortest shape", show(v), text, plain ? "plain" : "E");
    if (v == 0) return;
    // Significant digits, without leading zeros and the one trailing zero of "2.0".
    std::string digits;
    for (char ch : text.substr(0, text.find('E')))
        if (dec(ch)) digits += ch;
    while (!digits.empty() && digits.front() == '0') digits.erase(digits.begin());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (static_cast<int>(digits.size()) != shortestPrecision(v))
        fail("shortest is not the shortest", show(v), text, std::to_string(shortestPrecision(v)) + " digits");
}

// fixed(): the shortest digits of v, cut to n fraction digits, a dropped
// first digit of 5 or more rounding the magnitude up.
std::string halfUp(double v, int n) {
    if (v == 0) return (std::signbit(v) ? "-0" : "0") + (n > 0 ? "." + std::string(static_cast<size_t>(n), '0') : "");
    const Shortest sh = shortestOracle(v);
    const std::string mant = sh.digits;
    const int exp = sh.exponent;
    // Place the digits on a grid from 10^(exp) down: pad so the units digit exists.
    std::string whole;  // digits with an implied point after `intLen` digits
    int intLen;
    if (exp >= 0) {
        whole = mant;
        intLen = exp + 1;
        while (static_cast<int>(whole.size()) < intLen) whole += '0';
    } else {
        whole = std::string(static_cast<size_t>(-exp), '0') + mant;
        intLen = 1;
    }
    const int keep = intLen + n;
    while (static_cast<int>(whole.size()) < keep) whole += '0';
    const bool up = static_cast<int>(whole.size()) > keep && whole[static_cast<size_t>(keep)] >= '5';
    whole.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && whole[static_cast<size_t>(i)] == '9'; --i) whole[static_cast<size_t>(i)] = '0';
        if (i < 0) {
            whole.insert(whole.begin(), '1');
            ++intLen;
        } else {
            ++whole[static_cast<size_t>(i)];
        }
    }
    std::string intPart = whole.substr(0, static_cast<size_t>(intLen));
    while (intPart.size() > 1 && intPart.front() == '0') intPart.erase(intPart.begin());
    std::string out = (std::signbit(v) ? "-" : "") + intPart;
    if (n > 0) out += "." + whole.substr(static_cast<size_t>(intLen));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Parsing: accepted exactly when the grammar accepts, to the bit as strtod reads it.
    const std::optional<double> got = NumberText::parseDouble(text);
    const std::optional<std::string> lit = literal(text);
    if (got.has_value() != lit.has_value())
        fail("parseDouble acceptance", text, got ? show(*got) : "none", lit ? *lit : "none");
    if (got) {
        const double want = std::strtod(lit->c_str(), nullptr);
        if (!sameDouble(*got, want)) fail("parseDouble value", text, show(*got), show(want));
        checkShortest(*got);
    }
    // The finite form: the same value, or none for NaN and the infinities.
    const std::optional<double> finite = NumberText::parseFiniteDouble(text);
    const bool wantFinite = got && std::isfinite(*got);
    if (finite.has_value() != wantFinite || (finite && !sameDouble(*finite, *got)))
        fail("parseFiniteDouble", text, finite ? show(*finite) : "none", wantFinite ? show(*got) : "none");
    if (text.find('\0') == std::string_view::npos) {
        const std::optional<double> terminated = NumberText::parseTerminatedFiniteDouble(std::string(text).c_str());
        if (terminated.has_value() != finite.has_value() || (terminated && !sameDouble(*terminated, *finite)))
            fail("parseTerminatedFiniteDouble", text, terminated ? show(*terminated) : "none",
                 finite ? show(*finite) : "none");
    }

    // Formatting of the input's first eight bytes taken as a double.
    if (size >= 9) {
        double v;
        std::memcpy(&v, data, sizeof v);
        checkShortest(v);
        if (std::isfinite(v) && std::fabs(v) < 1e22) {
            const int n = data[8] % 12;
            const std::string f = NumberText::fixed(v, n);
            const std::string want = halfUp(v, n);
            if (f != want) fail("fixed", show(v) + " to " + std::to_string(n), f, want);
            std::string appended = "x";
            NumberText::appendFixed(appended, v, n);
            if (appended != "x" + want) fail("appendFixed", show(v) + " to " + std::to_string(n), appended, want);
        }
    }
    return 0;
}
