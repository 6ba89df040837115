#pragma once
// A user logger for tests: collects the lines reported to it.
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/sys/util/AbsLogger.h"

namespace zarto::test {

class TestLogger : public sys::util::AbsLogger {
public:
    bool isOn() const override { return true; }
    void logln(std::string_view text) override;

    std::vector<std::string> lines() const;
    // Code and message of each reported entry, read back from its line.
    struct Report {
        std::string code;
        std::string message;
        bool operator==(const Report&) const = default;
        // As a failing expectation shows it.
        friend void PrintTo(const Report& r, std::ostream* os) { *os << r.code << " \"" << r.message << "\""; }
    };
    std::vector<Report> reports() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Installs a logger as the user logger; puts the previous one back.
class InstallUserLogger {
public:
    explicit InstallUserLogger(sys::util::AbsLogger& logger)
        : previous_(sys::util::AbsLogger::setUserLogger(&logger)) {}
    ~InstallUserLogger() { sys::util::AbsLogger::setUserLogger(previous_); }
    InstallUserLogger(const InstallUserLogger&) = delete;
    InstallUserLogger& operator=(const InstallUserLogger&) = delete;

private:
    sys::util::AbsLogger* previous_;
};

// A test logger installed for its own lifetime.
class ScopedTestLogger : public TestLogger {
public:
    ScopedTestLogger() : install_(*this) {}

private:
    InstallUserLogger install_;
};

}  // namespace zarto::test
