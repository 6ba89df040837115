#pragma once
// The texts of key and mouse modifier bits, as the event recorder writes them.
#include <cstdint>
#include <string>

namespace zarto::doc::events {

class ZrtKeyEvent {
public:
    ZrtKeyEvent() = delete;

    // The names of the set bits joined by "+", in the order Meta (4), Ctrl (2),
    // Alt (8), Shift (1), Alt Graph (32), Button1 (16); "" for none. The core
    // knows no platform names, so the English ones serve.
    static std::string getKeyModifiersText(int32_t modifiers);
};

}  // namespace zarto::doc::events
