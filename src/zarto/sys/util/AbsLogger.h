#pragma once
// The loggers: where failure reports, debug dumps and the UI event record go.
// Each kind of logger has one on/off switch; there are no levels.
#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::util {

class AbsLogger : public doc::core::ZrtObj {
public:
    // Whether this logger writes at all.
    virtual bool isOn() const = 0;
    // Writes the text followed by lineSeparator.
    virtual void logln(std::string_view text) = 0;

    // The entry to the user's log, then to the log file. Every failure is
    // reported through here.
    static void logUserAndFile(const LogEntry& entry);
    // The entry's line handed to the logger's logln.
    static void logEntry(AbsLogger& logger, const LogEntry& entry);
    // code " :" time-debug-text " :" message; "null" for a missing part.
    static std::string entryLine(const LogEntry& entry);

    // The class-wide loggers, made together on first use and never destroyed.
    static app::core::EventLogger& eventLogger();
    static FileLogger& fileLogger();
    static AbsLogger& userLogger();
    static StreamLogger& streamLogger();
    // Installs the logger that shows failures to the user (the console's, or
    // a test's) and answers the previous one; null puts the file logger back.
    // The logger must outlive its installation.
    static AbsLogger* setUserLogger(AbsLogger* logger);

    static inline std::atomic<bool> eventLoggerOn{false};
    static inline std::atomic<bool> fileLoggerOn{true};
    static inline std::atomic<bool> streamLoggerOn{true};
    static constexpr std::string_view lineSeparator = "\n";
};

// Holds back the failure reports of the thread that makes it while it lives:
// release() hands them on in their order; otherwise they go with it. A task
// that may be given up and done again from its start keeps the reports of
// the attempt given up from the user.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    // Ends the hold: the reports so far are made now, later ones as they come.
    void release();

private:
    friend class AbsLogger;
    std::vector<LogEntry> entries_;
    LogHold* outer_;
    bool holding_ = true;
};

// A logger writing UTF-8 text to a byte stream (standard output).
class AbsStreamLogger : public AbsLogger {
public:
    explicit AbsStreamLogger(std::FILE* stream = stdout) : stream_(stream) {}

    // The text without a line end, when the logger is on.
    void log(std::string_view text);
    void logln(std::string_view text) override;
    // Consistency reports: text and " CCC", only while consistencyOn is set.
    void LogConsistent(std::string_view text);

    bool consistencyOn = false;

private:
    std::FILE* stream_;
};

// Debug dumps and consistency reports on standard output.
class StreamLogger : public AbsStreamLogger {
public:
    using AbsStreamLogger::AbsStreamLogger;
    bool isOn() const override { return streamLoggerOn; }
};

// Appends lines to the log file in the home folder.
class FileLogger : public AbsLogger {
public:
    bool isOn() const override { return fileLoggerOn; }
    // Opens, appends one line and closes; failures lose the line silently.
    void logln(std::string_view text) override;
};

}  // namespace zarto::sys::util
