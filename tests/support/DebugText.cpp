/*
 * Makes line ends visible: CR and LF each become their escape followed by a real line break.
 */
#include "support/DebugText.h"

namespace zarto::test {

std::string showCR(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r\n";
        else if (c == '\n')
            out += "\\n\n";
        else
            out += c;
    }
    return out;
}

}  // namespace zarto::test
