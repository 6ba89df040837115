/*
 * Passes file operations to the system through virtual methods that an installed object can
 * replace. The static helpers fetch the current object once at their start and make all their
 * calls on it, so an install in the middle of a helper does not affect that run. They retry
 * interrupted reads and writes, and close what they opened on each way out.
 */
#include "zarto/sys/util/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zarto::sys::util {

namespace {

FileCalls*& installed() {
    static FileCalls* calls = nullptr;
    return calls;
}

}  // namespace

// The leading :: reaches the system's function; without it open would find this member and call
// itself without end.
int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::read(int fd, void* bytes, size_t count) { return ::read(fd, bytes, count); }
ssize_t FileCalls::write(int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); }
int FileCalls::fstat(int fd, struct stat& st) { return ::fstat(fd, &st); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }
int FileCalls::chmod(const char* path, mode_t mode) { return ::chmod(path, mode); }

FileCalls& FileCalls::current() {
    static FileCalls system;
    FileCalls* calls = installed();
    return calls != nullptr ? *calls : system;
}

// The object is not owned and must outlive its use here. The answer is null when the system's
// calls were in use, so handing it back to install restores either state.
FileCalls* FileCalls::install(FileCalls* calls) {
    FileCalls* previous = installed();
    installed() = calls;
    return previous;
}

bool FileCalls::writeAll(int fd, std::string_view bytes) {
    FileCalls& calls = current();
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since trying again on no progress could loop forever.
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

FileCalls::ReadStatus FileCalls::readFile(const std::string& path, size_t maxBytes, std::string& out) {
    FileCalls& calls = current();
    out.clear();
    const int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return ReadStatus::unopened;
    struct stat st {};
    if (calls.fstat(fd, st) != 0) {
        calls.close(fd);
        return ReadStatus::failed;
    }
    // Refuses by the reported size before reading anything; the loop checks again, as a file may
    // grow or report less than it yields.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        calls.close(fd);
        return ReadStatus::tooLarge;
    }
    // Read to the end: a short read is read on, a failed one is a failure,
    // never a shorter file.
    char block[64 * 1024];
    bool ok = true;
    bool large = false;
    for (;;) {
        const ssize_t n = calls.read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        out.append(block, static_cast<size_t>(n));
        // A file of exactly maxBytes passes; out may exceed the limit by up to one block before
        // this stops it.
        if (out.size() > maxBytes) {
            large = true;
            break;
        }
    }
    if (calls.close(fd) != 0) ok = false;
    // The caller gets the whole file or an empty text, never a part.
    if (!ok || large) out.clear();
    if (large) return ReadStatus::tooLarge;
    return ok ? ReadStatus::read : ReadStatus::failed;
}

bool FileCalls::syncFile(const std::string& path) {
    FileCalls& calls = current();
    const int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool synced = calls.fsync(fd) == 0;
    // close stands first so that it runs even when the flush failed.
    return calls.close(fd) == 0 && synced;
}

}  // namespace zarto::sys::util
