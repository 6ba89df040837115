#pragma once
// Small conversions shared by the document readers.
#include <string_view>

namespace zarto::io::zrt {

struct ZrtUtil {
    ZrtUtil() = delete;

    // The angle of a "rotation" attribute: trimmed of characters up to the
    // blank at both ends and read as a decimal number (scientific form
    // included). A text that is no number, or no finite one ("NaN",
    // "Infinity", "1e400"), raises NumberFormatError.
    static double rotationZRT(std::string_view text);
};

}  // namespace zarto::io::zrt
