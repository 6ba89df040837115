#pragma once
// A folder of this run's own under the temporary folder, removed when the
// program ends, so that benchmark programs running side by side never read,
// rewrite or delete each other's files.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zarto::bench {

inline std::filesystem::path runFolder(const std::string& name) {
    struct Made {
        std::vector<std::filesystem::path> paths;
        ~Made() {
            std::error_code ec;
            for (const auto& p : paths) std::filesystem::remove_all(p, ec);
        }
    };
    static Made made;
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
    }
    made.paths.emplace_back(pattern);
    return made.paths.back();
}

}  // namespace zarto::bench
