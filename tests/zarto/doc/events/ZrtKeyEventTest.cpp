// The modifier texts of the event recorder: fixed order, English names.
#include "zarto/doc/events/ZrtKeyEvent.h"

#include <gtest/gtest.h>

using zarto::doc::events::ZrtKeyEvent;

TEST(ZrtKeyEvent, ModifierTextsJoinTheNamesInTheirFixedOrder) {
    struct Case {
        int32_t bits;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},
        {1, "Shift"},
        {3, "Ctrl+Shift"},
        {10, "Ctrl+Alt"},
        {20, "Meta+Button1"},
        {32, "Alt Graph"},
        {63, "Meta+Ctrl+Alt+Shift+Alt Graph+Button1"},
        // Bits without a name are left out.
        {64 | 2, "Ctrl"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZrtKeyEvent::getKeyModifiersText(c.bits), c.text) << c.bits;
}
