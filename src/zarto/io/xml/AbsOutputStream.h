#pragma once
// Where a printed XML document goes: an open zip entry or a file. Each write
// answers whether the bytes were taken, so a caller never mistakes a failed
// write for a finished file.
#include <string>
#include <string_view>

namespace zarto::io::xml {

class AbsOutputStream {
public:
    virtual ~AbsOutputStream() = default;
    virtual bool write(std::string_view bytes) = 0;
};

// Collects the bytes in memory, as a zip entry's data until the archive is closed.
class StringOutputStream : public AbsOutputStream {
public:
    bool write(std::string_view bytes) override {
        bytes_.append(bytes);
        return true;
    }
    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// A file written in place through the program's file calls (which tests can
// fail); close() tells whether everything was written.
class FileOutputStream : public AbsOutputStream {
public:
    explicit FileOutputStream(const std::string& path);
    ~FileOutputStream() override;
    FileOutputStream(const FileOutputStream&) = delete;
    FileOutputStream& operator=(const FileOutputStream&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool write(std::string_view bytes) override;
    // False when the file never opened, a write failed or the close failed.
    bool close();

private:
    bool flush();

    int fd_ = -1;
    bool failed_ = false;
    // Small writes are gathered; large ones go straight to the file.
    std::string buffer_;
};

}  // namespace zarto::io::xml
