/*
 * Keeps reported lines in memory under a mutex, so several threads may log while a test reads, and
 * splits them back into code and message.
 */
#include "support/TestLogger.h"

namespace zarto::test {

void TestLogger::logln(std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(text);
}

std::vector<std::string> TestLogger::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<TestLogger::Report> TestLogger::reports() const {
    // code " :" "[Date][n]" CR " :" message
    std::vector<Report> out;
    // lines() takes the lock and returns a copy; holding the mutex here as well would deadlock.
    for (const std::string& line : lines()) {
        const size_t codeEnd = line.find(" :");
        const size_t timeEnd = line.find("\r :");
        if (codeEnd == std::string::npos || timeEnd == std::string::npos) {
            out.push_back({line, ""});
            continue;
        }
        // The 3 skips the carriage return, the space and the colon before the message.
        out.push_back({line.substr(0, codeEnd), line.substr(timeEnd + 3)});
    }
    return out;
}

void TestLogger::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace zarto::test
