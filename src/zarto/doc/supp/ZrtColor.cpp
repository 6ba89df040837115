/*
 * Holds the out-of-line parts of the packed colour: the range error with its channel names, the
 * parsing of integer text and the printed form.
 */
#include "zarto/doc/supp/ZrtColor.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::supp {

using zarto::sys::util::NumberText;

void ZrtColor::testColorValueRange(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    auto bad = [](int32_t c) { return c < 0 || c > 255; };
    std::string words;
    if (bad(alpha)) words += " Alpha";
    if (bad(red)) words += " Red";
    if (bad(green)) words += " Green";
    if (bad(blue)) words += " Blue";
    // With red 300 and alpha -1 the message ends in "range: Alpha Red", alpha being tested first.
    if (!words.empty()) throw zarto::sys::util::InvalidArgument("Color parameter outside of expected range:" + words);
}

ZrtColor ZrtColor::decode(std::string_view text) {
    auto n = NumberText::decodeInt(text);
    if (!n) throw zarto::sys::util::NumberFormatError("For input string: \"" + std::string(text) + "\"");
    // Unsigned, so that the shifts move plain bits for a negative number too; "#FAEBD7" gives 250,
    // 235 and 215.
    const auto v = static_cast<uint32_t>(*n);
    return ZrtColor(static_cast<int32_t>((v >> 16) & 255), static_cast<int32_t>((v >> 8) & 255),
                    static_cast<int32_t>(v & 255), 255);
}

// Alpha is left out, so colours differing only in alpha print alike.
std::string ZrtColor::toString() const {
    return "zarto.doc.supp.ZrtColor[r=" + NumberText::intText(red()) + ",g=" + NumberText::intText(green()) +
           ",b=" + NumberText::intText(blue()) + "]";
}

}  // namespace zarto::doc::supp
