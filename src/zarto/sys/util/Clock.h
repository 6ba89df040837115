#pragma once
// The wall clock, replaceable by tests.
#include <chrono>
#include <functional>

namespace zarto::sys::util {

struct Clock {
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint now();
    // An empty function restores the system clock.
    static void setForTesting(std::function<TimePoint()> clock);
};

}  // namespace zarto::sys::util
