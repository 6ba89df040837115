/*
 * Gathers small writes in memory before they go to a file descriptor. The first failure sticks:
 * later writes are refused, and close reports it.
 */
#include "zarto/io/xml/AbsOutputStream.h"

#include <fcntl.h>

#include "zarto/sys/util/FileCalls.h"

namespace zarto::io::xml {

namespace {

constexpr size_t kBufferBytes = size_t{64} << 10;

}  // namespace

FileOutputStream::FileOutputStream(const std::string& path)
    : fd_(sys::util::FileCalls::current().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    failed_ = fd_ < 0;
}

FileOutputStream::~FileOutputStream() { close(); }

bool FileOutputStream::flush() {
    // The buffer is emptied even on failure; failed_ remembers the loss.
    if (!buffer_.empty() && !sys::util::FileCalls::writeAll(fd_, buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

bool FileOutputStream::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    if (buffer_.size() + bytes.size() <= kBufferBytes) {
        buffer_.append(bytes);
        return true;
    }
    // Flushed before the new bytes are handled, which keeps the file in write order.
    if (!flush()) return false;
    if (bytes.size() < kBufferBytes) {
        buffer_.append(bytes);
    } else if (!sys::util::FileCalls::writeAll(fd_, bytes)) {
        failed_ = true;
    }
    return !failed_;
}

// The descriptor becomes -1, so a repeated call, such as the destructor's, only repeats the
// answer.
bool FileOutputStream::close() {
    if (fd_ >= 0) {
        if (!failed_) flush();
        if (sys::util::FileCalls::current().close(fd_) != 0) failed_ = true;
        fd_ = -1;
    }
    return !failed_;
}

}  // namespace zarto::io::xml
