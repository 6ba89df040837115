#pragma once
// A scroll-bar movement as the UI event recorder writes it: the bar's event
// id, the kind of record and the bar's new value.
#include <cstdint>

namespace zarto::doc::events {

struct ZrtAdjustmentEvent {
    int32_t id = 0;
    int32_t kind = 0;
    int32_t value = 0;
};

}  // namespace zarto::doc::events
