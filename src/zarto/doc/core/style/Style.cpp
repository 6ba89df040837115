/*
 * Converts attribute texts to colours and finite numbers, and colours back to text; a text that
 * cannot be read raises NumberFormatError with that text quoted in the message.
 */
#include "zarto/doc/core/style/Style.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Util.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberFormatError;
using zarto::sys::util::NumberText;

std::optional<supp::ZrtColor> Style::colorFromZRT(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto n = NumberText::decodeInt(*text);
    if (!n) throw NumberFormatError("For input string: \"" + *text + "\"");
    return supp::ZrtColor(*n);
}

std::string Style::colorToZRT(const std::optional<supp::ZrtColor>& color) {
    return zarto::sys::util::Util::colorToHex(color);
}

double Style::parseDouble(const std::optional<std::string>& text) {
    // An absent text is an error here, whereas colorFromZRT answers it with no colour, so callers
    // must test optional attributes first.
    if (!text) throw NumberFormatError("null");
    // No size, gap, opacity or page dimension may be NaN or infinite.
    auto v = NumberText::parseFiniteDouble(*text);
    if (!v) throw NumberFormatError("For input string: \"" + *text + "\"");
    return *v;
}

}  // namespace zarto::doc::core
