#pragma once
// One failure report: a code ("E" or "W" and three digits), a fixed English
// message and a time value made with the entry.
#include <optional>
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/value/Date.h"

namespace zarto::sys::util {

class LogEntry : public doc::core::ZrtObj {
public:
    LogEntry(std::optional<std::string> code, std::optional<std::string> message)
        : code_(std::move(code)), message_(std::move(message)), time_(doc::core::makeRef<doc::core::Date>()) {}

    const std::optional<std::string>& code() const { return code_; }
    const std::optional<std::string>& message() const { return message_; }
    // Holds no clock reading; a log line shows its debug text.
    const doc::core::Ref<doc::core::Date>& time() const { return time_; }

private:
    std::optional<std::string> code_;
    std::optional<std::string> message_;
    doc::core::Ref<doc::core::Date> time_;
};

}  // namespace zarto::sys::util
