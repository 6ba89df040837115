/*
 * Turns the optional result of the number parser into either a finite angle or an exception that
 * quotes the text as received.
 */
#include "zarto/io/zrt/ZrtUtil.h"

#include <string>

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::io::zrt {

double ZrtUtil::rotationZRT(std::string_view text) {
    if (const auto v = sys::util::NumberText::parseFiniteDouble(text)) return *v;
    throw sys::util::NumberFormatError("For input string: \"" + std::string(text) + "\"");
}

}  // namespace zarto::io::zrt
