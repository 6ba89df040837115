#include "zarto/io/xml/AbsOutputStream.h"

namespace zarto::io::xml {

FileOutputStream::FileOutputStream(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    failed_ = file_ == nullptr;
}

FileOutputStream::~FileOutputStream() { close(); }

bool FileOutputStream::write(std::string_view bytes) {
    if (file_ == nullptr || failed_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool FileOutputStream::close() {
    if (file_ != nullptr) {
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    return !failed_;
}

}  // namespace zarto::io::xml
