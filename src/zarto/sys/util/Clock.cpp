/*
 * Answers the time from a replacement function when one is set, otherwise from the system clock.
 */
#include "zarto/sys/util/Clock.h"

namespace zarto::sys::util {

namespace {
std::function<Clock::TimePoint()>& override_() {
    static std::function<Clock::TimePoint()> f;
    return f;
}
}  // namespace

Clock::TimePoint Clock::now() {
    if (auto& f = override_()) return f();
    return std::chrono::system_clock::now();
}

// The swap takes no lock, so no other thread may call now() meanwhile.
void Clock::setForTesting(std::function<TimePoint()> clock) { override_() = std::move(clock); }

}  // namespace zarto::sys::util
