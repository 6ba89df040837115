#pragma once
// The file calls a save makes, in one place. The program's are the system's;
// a test installs its own to fail, cut short or stop any one of them, and so
// proves that no failure at any call leaves a damaged file or reports success.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zarto::sys::util {

class FileCalls {
public:
    FileCalls() = default;
    virtual ~FileCalls() = default;
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;

    // As the system calls of the same names: -1 with errno set on failure;
    // read and write may take fewer bytes than asked.
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* bytes, size_t count);
    virtual ssize_t write(int fd, const void* bytes, size_t count);
    virtual int fstat(int fd, struct stat& st);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int chmod(const char* path, mode_t mode);

    // The calls in use (the system's unless a test installed others).
    static FileCalls& current();
    // Installs calls, or the system's again for null; answers the previous ones.
    static FileCalls* install(FileCalls* calls);

    // Over the current calls: every byte written, short writes continued;
    // false at the first failure.
    static bool writeAll(int fd, std::string_view bytes);
    // A whole file into out, read to its end. `unopened`: it cannot be
    // opened; `tooLarge`: it is larger than maxBytes (by its size, or as it
    // is read); `failed`: a read failed.
    enum class ReadStatus { read, unopened, tooLarge, failed };
    static ReadStatus readFile(const std::string& path, size_t maxBytes, std::string& out);
    // Opens, flushes to the disk and closes the file.
    static bool syncFile(const std::string& path);
};

}  // namespace zarto::sys::util
