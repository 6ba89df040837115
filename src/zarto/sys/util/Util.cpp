#include "zarto/sys/util/Util.h"

namespace zarto::sys::util {

std::string Util::colorToHex(const std::optional<doc::supp::ZrtColor>& color) {
    if (!color) return "null";
    static const char* hex = "0123456789ABCDEF";
    std::string s = "#";
    for (int32_t c : {color->red(), color->green(), color->blue()}) {
        s.push_back(hex[(c >> 4) & 15]);
        s.push_back(hex[c & 15]);
    }
    return s;
}

}  // namespace zarto::sys::util
