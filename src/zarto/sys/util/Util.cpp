/*
 * Thin helpers over NumberText plus a few text filters. The number readers share its parsers and
 * differ in what a bad text does: parsedOrReported logs it and answers -1.0, while the Except
 * forms throw badNumber with the text quoted.
 */
#include "zarto/sys/util/Util.h"

#include <algorithm>

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::sys::util {

namespace {

NumberFormatError badNumber(std::string_view text) {
    return NumberFormatError("For input string: \"" + std::string(text) + "\"");
}

double parsedOrReported(std::optional<double> v, const char* code, const char* message) {
    if (v) return *v;
    AbsLogger::logUserAndFile(LogEntry(code, message));
    // The text "-1" gives the same number without a log entry, so a caller who must tell them
    // apart asks isDoubleParseable first.
    return -1.0;
}

}  // namespace

double Util::StringToDouble(std::string_view text) {
    return parsedOrReported(NumberText::parseDouble(text), "E033",
                            "Failed to prase double number in ZRT file exception");
}

double Util::StringToDoubleExcept(std::string_view text) {
    auto v = NumberText::parseDouble(text);
    if (!v) throw badNumber(text);
    return *v;
}

int32_t Util::StringToIntExcept(std::string_view text) {
    auto v = NumberText::parseInt(text);
    if (!v) throw badNumber(text);
    return *v;
}

bool Util::isDoubleParseable(std::string_view text) { return NumberText::parseDouble(text).has_value(); }

double Util::stringPercentToDouble(std::string_view text) {
    const size_t percent = text.rfind('%');
    // A "%" standing first is left in, so "%" alone fails to parse instead of becoming an empty
    // text. Without any "%" the number is still divided: "150" gives 1.5.
    if (percent != std::string_view::npos && percent >= 1) text = text.substr(0, percent);
    auto v = NumberText::parseDouble(text);
    // Divided before the failure check, so a bad text answers -1.0 and not -0.01.
    if (v) *v /= 100;
    return parsedOrReported(v, "E061", "Parse percent number exception");
}

std::string Util::colorToHex(const std::optional<doc::supp::ZrtColor>& color) {
    if (!color) return "null";
    static const char* hex = "0123456789ABCDEF";
    std::string s = "#";
    for (int32_t c : {color->red(), color->green(), color->blue()}) {
        // Two digits from the low eight bits of each channel: 200 gives "C8".
        s.push_back(hex[(c >> 4) & 15]);
        s.push_back(hex[c & 15]);
    }
    return s;
}

std::string Util::doubleToString(double v, int count) {
    // For 2.0, a count of -1 gives "2.0" and a count of 2 gives "2.00".
    return count == -1 ? NumberText::shortest(v) : NumberText::fixed(v, count);
}

std::string Util::doubleToStringNoZeros(double v) { return removeTrailingZeros(NumberText::fixed(v, 20)); }

// Does not look for a decimal point: "0.250" gives "0.25", but "100" gives "1", so whole numbers
// need their point before they come here.
std::string Util::removeTrailingZeros(std::string_view text) {
    while (!text.empty() && text.back() == '0') text.remove_suffix(1);
    return std::string(text);
}

bool Util::isValidName(std::string_view text) {
    // Plain range checks do not depend on the locale, and the bytes of a non-ASCII UTF-8 character
    // all fail them.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string Util::underscored(std::string_view text) {
    std::string out(text);
    // Only the space character is replaced; tabs and line ends stay.
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

}  // namespace zarto::sys::util
