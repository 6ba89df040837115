#pragma once
// A mouse event handed to the core by the drawing surface.
#include <cstdint>

namespace zarto::doc::events {

class CoreMouseEvent {
public:
    static constexpr int32_t MOUSE_CLICKED = 500;
    static constexpr int32_t MOUSE_PRESSED = 501;
    static constexpr int32_t MOUSE_RELEASED = 502;
    static constexpr int32_t MOUSE_DRAGGED = 506;
    static constexpr int32_t SHIFT = 1;
    static constexpr int32_t CONTROL = 2;
    static constexpr int32_t ALT = 8;

    int32_t id = 0;
    int32_t modifiers = 0;
    int64_t time = 0;  // nanoseconds
    double x = 0.0;    // display pixels of the drawing surface
    double y = 0.0;
};

}  // namespace zarto::doc::events
