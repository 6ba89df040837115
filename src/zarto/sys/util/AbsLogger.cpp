/*
 * Turns each failure report into one line and hands it to the user's logger, then to the log file.
 * While a thread has a LogHold, its reports collect there instead. release() sends them down the
 * same path, so with nested holds they pass to the next outer one. The loggers are shared between
 * threads, while the chain of holds belongs to one thread.
 */
#include "zarto/sys/util/AbsLogger.h"

#include <mutex>

#include "zarto/app/core/EventLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NeverDestroyed.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::util {

namespace {

struct Loggers {
    app::core::EventLogger eventLogger;
    FileLogger fileLogger;
    // Starts at the file logger and is never null, so userLogger() can dereference it unchecked.
    std::atomic<AbsLogger*> userLogger{&fileLogger};
    StreamLogger streamLogger;
};

// Never destroyed: reports may come from anywhere until the process ends.
Loggers& loggers() {
    static NeverDestroyed<Loggers> instance;
    return instance.get();
}

// The caret thread reports too: appends are serialised so that no line is
// lost or interleaved.
std::mutex& appendMutex() {
    static NeverDestroyed<std::mutex> m;
    return m.get();
}

// The innermost hold of this thread, if any.
thread_local LogHold* currentHold = nullptr;

}  // namespace

LogHold::LogHold() : outer_(currentHold) { currentHold = this; }

LogHold::~LogHold() {
    // After release() the chain already skips this hold and a newer one may be current, so it is
    // left alone.
    if (holding_) currentHold = outer_;
}

void LogHold::release() {
    if (!holding_) return;
    holding_ = false;
    // Unhooked before the loop; otherwise logUserAndFile would append to entries_ while it is
    // being walked.
    currentHold = outer_;
    for (const LogEntry& entry : entries_) AbsLogger::logUserAndFile(entry);
    entries_.clear();
}

app::core::EventLogger& AbsLogger::eventLogger() { return loggers().eventLogger; }
FileLogger& AbsLogger::fileLogger() { return loggers().fileLogger; }
AbsLogger& AbsLogger::userLogger() { return *loggers().userLogger.load(); }
StreamLogger& AbsLogger::streamLogger() { return loggers().streamLogger; }

AbsLogger* AbsLogger::setUserLogger(AbsLogger* logger) {
    Loggers& l = loggers();
    return l.userLogger.exchange(logger ? logger : &l.fileLogger);
}

std::string AbsLogger::entryLine(const LogEntry& entry) {
    std::string line = entry.code().value_or("null");
    line += " :";
    line += entry.time()->toString();
    line += " :";
    line += entry.message().value_or("null");
    return line;
}

void AbsLogger::logEntry(AbsLogger& logger, const LogEntry& entry) { logger.logln(entryLine(entry)); }

void AbsLogger::logUserAndFile(const LogEntry& entry) {
    if (LogHold* hold = currentHold) {
        hold->entries_.push_back(entry);
        return;
    }
    logEntry(userLogger(), entry);
    logEntry(fileLogger(), entry);
}

void AbsStreamLogger::log(std::string_view text) {
    if (!isOn()) return;
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fflush(stream_);
}

void AbsStreamLogger::logln(std::string_view text) {
    log(text);
    log(lineSeparator);
}

void AbsStreamLogger::LogConsistent(std::string_view text) {
    // logln checks isOn() as well, so a report appears only with both switches on.
    if (!consistencyOn) return;
    std::string line(text);
    line += " CCC";
    logln(line);
}

void FileLogger::logln(std::string_view text) {
    if (!fileLoggerOn) return;
    try {
        const std::string path = ZrtFileSystem::logFile();
        if (path.empty()) return;
        std::string line(text);
        // Joined before the lock is taken, so the text and its line end go out in one write.
        line += lineSeparator;
        std::lock_guard lock(appendMutex());
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    } catch (const std::exception&) {
        // Failures writing the log are ignored; the line is lost.
    }
}

}  // namespace zarto::sys::util
