/*
 * Turns a mask of modifier bits into text by walking a fixed table.
 */
#include "zarto/doc/events/ZrtKeyEvent.h"

#include <string_view>

namespace zarto::doc::events {

std::string ZrtKeyEvent::getKeyModifiersText(int32_t modifiers) {
    struct Name {
        int32_t bit;
        std::string_view text;
    };
    static constexpr Name kNames[] = {{4, "Meta"},  {2, "Ctrl"},       {8, "Alt"},
                                      {1, "Shift"}, {32, "Alt Graph"}, {16, "Button1"}};
    std::string text;
    // The table's order, not the bit values, orders the names: 3 gives "Ctrl+Shift". Bits outside
    // the table add nothing.
    for (const Name& n : kNames) {
        if (!(modifiers & n.bit)) continue;
        if (!text.empty()) text += '+';
        text += n.text;
    }
    return text;
}

}  // namespace zarto::doc::events
