#pragma once
// Number, colour and name texts shared by the whole system.
#include <optional>
#include <string>

#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::sys::util {

struct Util {
    // "#RRGGBB" in upper-case hexadecimal, alpha dropped; "null" for no colour.
    static std::string colorToHex(const std::optional<doc::supp::ZrtColor>& color);
};

}  // namespace zarto::sys::util
