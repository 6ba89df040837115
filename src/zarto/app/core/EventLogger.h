#pragma once
// The UI event recorder: one line per recorded event on standard output,
// while AbsLogger::eventLoggerOn is set.
#include "zarto/sys/util/AbsLogger.h"

namespace zarto::app::core {

class EventLogger : public sys::util::AbsStreamLogger {
public:
    using AbsStreamLogger::AbsStreamLogger;
    bool isOn() const override { return eventLoggerOn; }
};

}  // namespace zarto::app::core
