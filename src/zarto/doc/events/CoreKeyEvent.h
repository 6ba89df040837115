#pragma once
// A key event handed to the core by the drawing surface.
#include <cstdint>

namespace zarto::doc::events {

class CoreKeyEvent {
public:
    static constexpr int32_t KEY_EVENT = 7777;

    int32_t id = KEY_EVENT;
    int32_t keyCode = 0;  // the toolkit's virtual key code
    char16_t keyChar = 0;
    int32_t modifiers = 0;  // the bits of CoreMouseEvent
    int64_t time = 0;       // nanoseconds of the monotonic clock
};

}  // namespace zarto::doc::events
