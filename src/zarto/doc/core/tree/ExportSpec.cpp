#include "zarto/doc/core/tree/ExportSpec.h"

#include <chrono>

#include "zarto/sys/util/Clock.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Uuid.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

namespace {
// The decimal digits of v, zero-padded on the left to `width`.
std::string padded(int64_t v, size_t width) {
    std::string digits = NumberText::intText(v < 0 ? -v : v);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}
}  // namespace

std::string ExportSpec::uuid() { return "urn:uuid:" + zarto::sys::util::Uuid::random(); }

std::string ExportSpec::now() {
    using namespace std::chrono;
    const auto instant = zarto::sys::util::Clock::now();
    // The system clock counts from 1970-01-01T00:00:00 UTC, so the civil
    // date needs no time zone.
    const auto second = floor<seconds>(instant);
    const auto day = floor<days>(second);
    const year_month_day date{day};
    const hh_mm_ss time{second - day};
    return padded(static_cast<int>(date.year()), 4) + "-" + padded(static_cast<unsigned>(date.month()), 2) + "-" +
           padded(static_cast<unsigned>(date.day()), 2) + "T" + padded(time.hours().count(), 2) + ":" +
           padded(time.minutes().count(), 2) + ":" + padded(time.seconds().count(), 2) + "Z";
}

}  // namespace zarto::doc::core
