#pragma once
// Number, colour and name texts shared by the whole system. Never
// instantiated: every operation is class-wide.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::sys::util {

struct Util : doc::core::ZrtObj {
    Util() = delete;

    // Readers. The plain forms report a bad text (E033, resp. E061) through
    // the loggers and answer -1.0; the Except forms raise NumberFormatError.
    static double StringToDouble(std::string_view text);
    static double stringToDouble(std::string_view text) { return StringToDouble(text); }
    static double StringToDoubleExcept(std::string_view text);
    static int32_t StringToIntExcept(std::string_view text);
    static int32_t stringToIntExcept(std::string_view text) { return StringToIntExcept(text); }
    static bool isDoubleParseable(std::string_view text);
    // "150%" -> 1.5; the text is cut at its last "%" unless that stands first.
    static double stringPercentToDouble(std::string_view text);

    // "#RRGGBB" in upper-case hexadecimal, alpha dropped; "null" for no colour.
    static std::string colorToHex(const std::optional<doc::supp::ZrtColor>& color);
    // The standard number text for a count of -1, else "%.nf" with n = count.
    static std::string doubleToString(double v, int count);
    // "%.20f" without its trailing zeros: 0.25 -> "0.25", 72 -> "72.".
    static std::string doubleToStringNoZeros(double v);
    static std::string removeTrailingZeros(std::string_view text);
    // Only ASCII letters and digits, "_" and "-"; the empty text is valid.
    static bool isValidName(std::string_view text);
    // Every blank replaced by "_".
    static std::string underscored(std::string_view text);
};

}  // namespace zarto::sys::util
