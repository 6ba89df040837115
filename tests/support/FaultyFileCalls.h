#pragma once
// File calls for the fault trials of a save: every call the program makes
// through the file layer is counted, and the one at a chosen index fails,
// is cut short or stops the program there, as a crash or a pulled plug
// would. After a stop no call has any effect on the disk.
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "zarto/sys/util/FileCalls.h"

namespace zarto::test {

class FaultyFileCalls : public sys::util::FileCalls {
public:
    enum class Fault { none, fail, shortWrite, kill };
    // Thrown by the stopped call; no std::exception, so only the unwinding
    // runs (and finds the disk gone with the program).
    struct Killed {};

    FaultyFileCalls() : previous_(install(this)) {}
    ~FaultyFileCalls() override { install(previous_); }

    // The fault and the index of the call it hits (from 0).
    Fault fault = Fault::none;
    size_t at = 0;
    // The calls made so far, by name.
    std::vector<std::string> calls;
    bool stopped = false;

    int open(const char* path, int flags, mode_t mode) override {
        if (auto r = enter("open")) return *r;
        return FileCalls::open(path, flags, mode);
    }
    ssize_t read(int fd, void* bytes, size_t count) override {
        if (auto r = enter("read", &count)) return *r;
        return FileCalls::read(fd, bytes, count);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override {
        if (auto r = enter("write", &count)) return *r;
        return FileCalls::write(fd, bytes, count);
    }
    int fstat(int fd, struct stat& st) override {
        if (auto r = enter("fstat")) return *r;
        return FileCalls::fstat(fd, st);
    }
    int fsync(int fd) override {
        if (auto r = enter("fsync")) return *r;
        return FileCalls::fsync(fd);
    }
    int close(int fd) override {
        // A stopped program's descriptors go with it; closing one changes no file.
        if (stopped) return FileCalls::close(fd), -1;
        if (auto r = enter("close")) {
            FileCalls::close(fd);  // the descriptor is gone even when close reports a failure
            return *r;
        }
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        if (auto r = enter("rename")) return *r;
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        if (auto r = enter("unlink")) return *r;
        return FileCalls::unlink(path);
    }
    int chmod(const char* path, mode_t mode) override {
        if (auto r = enter("chmod")) return *r;
        return FileCalls::chmod(path, mode);
    }

private:
    // The answer of a call the fault decides; none to make the call (a short
    // one with `count` lowered).
    std::optional<int> enter(const char* name, size_t* count = nullptr) {
        if (stopped) {
            errno = EIO;
            return -1;
        }
        const size_t index = calls.size();
        calls.emplace_back(name);
        if (index != at) return std::nullopt;
        switch (fault) {
            case Fault::none:
                return std::nullopt;
            case Fault::fail:
                errno = EIO;
                return -1;
            case Fault::shortWrite:
                if (count != nullptr && *count > 1) *count /= 2;
                return std::nullopt;
            case Fault::kill:
                stopped = true;
                throw Killed{};
        }
        return std::nullopt;
    }

    FileCalls* previous_;
};

}  // namespace zarto::test
