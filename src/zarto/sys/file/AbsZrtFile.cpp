/*
 * Answers the chooser's questions about folders and files from the disk without throwing
 * file-system errors: a failed query counts as missing, unlistable or not created. A ZrtFile made
 * from a path asks the disk on each call, while one made by a folder listing keeps the kind seen
 * then. Going up from a root leads to the roots folder when there are at least two roots, and that
 * folder lists them as ZrtWinDrive entries.
 */
#include "zarto/sys/file/AbsZrtFile.h"

#include <unistd.h>
#include <fstream>
#include <string_view>
#include <system_error>

namespace zarto::sys::file {

namespace fs = std::filesystem;

namespace {

// No value means the platform's own roots; a value, even an empty list, replaces them.
std::optional<std::vector<std::string>>& testRoots() {
    static std::optional<std::vector<std::string>> roots;
    return roots;
}

fs::file_type kindOf(const fs::path& p) {
    std::error_code ec;
    return fs::status(p, ec).type();
}

}  // namespace

// Makes listed entries; the only road to the listing constructor.
class ZrtFileLister {
public:
    // A link whose target is gone passes none of the tests and stays not_found, so exists()
    // answers false for it although the folder lists it.
    static std::unique_ptr<AbsZrtFile> entry(const fs::directory_entry& e) {
        std::error_code ec;
        // The kind the directory read gave; a link is followed (one stat).
        fs::file_type type = fs::file_type::not_found;
        if (e.is_directory(ec))
            type = fs::file_type::directory;
        else if (e.is_regular_file(ec))
            type = fs::file_type::regular;
        else if (e.exists(ec))
            type = fs::file_type::unknown;
        return std::unique_ptr<AbsZrtFile>(new ZrtFile(e.path().native(), type));
    }
};

bool ZrtFile::canWrite() const { return ::access(path_.c_str(), W_OK) == 0; }

bool ZrtFile::exists() const {
    if (listed_) return *listed_ != fs::file_type::not_found;
    const fs::file_type t = kindOf(path_);
    // A status query that fails gives none, which counts as missing here.
    return t != fs::file_type::not_found && t != fs::file_type::none;
}

bool ZrtFile::isDirectory() const { return (listed_ ? *listed_ : kindOf(path_)) == fs::file_type::directory; }

bool ZrtFile::isRegularFile() const { return (listed_ ? *listed_ : kindOf(path_)) == fs::file_type::regular; }

std::unique_ptr<ZrtFile> ZrtFile::getAbsoluteFile() const {
    std::error_code ec;
    fs::path p = fs::absolute(path_, ec);
    // The new object carries no listed kind and asks the disk again; only the copy made on an
    // error keeps it.
    return ec ? std::make_unique<ZrtFile>(*this) : std::make_unique<ZrtFile>(p);
}

std::optional<std::string> ZrtFile::getAbsolutePath() const { return getAbsoluteFile()->path_; }

std::string ZrtFile::getName() const {
    // A folder path ending in a separator still names its last part; the
    // root names itself.
    std::string_view p = path_;
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    // "/a/b/" is cut to "/a/b" above and gives "b"; "/" is never cut to nothing and gives "/".
    const size_t slash = p.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == p.size()) return std::string(p);
    return std::string(p.substr(slash + 1));
}

std::unique_ptr<AbsZrtFile> ZrtFile::getParentFile() const {
    fs::path p = getAbsoluteFile()->path().lexically_normal();
    // "/a/b/" has no file name part, so its parent_path is only "/a/b"; this step removes the
    // separator first, so that the result below is "/a".
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
    if (p == p.root_path()) {
        if (ZrtRootsDir::roots().size() >= 2) return std::make_unique<ZrtRootsDir>();
        return nullptr;
    }
    return std::make_unique<ZrtFile>(p.parent_path());
}

std::vector<std::unique_ptr<AbsZrtFile>> ZrtFile::listFiles() const {
    std::vector<std::unique_ptr<AbsZrtFile>> out;
    std::error_code ec;
    fs::directory_iterator it(path_, ec);
    if (ec) return out;
    // An error while advancing ends the loop, and the entries read so far are still returned.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        out.push_back(ZrtFileLister::entry(*it));
    }
    return out;
}

bool ZrtFile::createNewFile() const {
    std::error_code ec;
    // An existence test that fails also answers false, so that the stream below, which truncates,
    // is not opened on a file that may be there.
    if (fs::exists(path_, ec) || ec) return false;
    std::ofstream out(path_, std::ios::binary);
    return static_cast<bool>(out);
}

void ZrtFile::printMid(util::TabbedStream& s) const {
    s.write(" ");
    s.write(path_);
}

std::vector<std::string> ZrtRootsDir::roots() {
    if (testRoots()) return *testRoots();
    return {"/"};
}

void ZrtRootsDir::setRootsForTesting(std::optional<std::vector<std::string>> roots) { testRoots() = std::move(roots); }

std::vector<std::unique_ptr<AbsZrtFile>> ZrtRootsDir::listFiles() const {
    std::vector<std::unique_ptr<AbsZrtFile>> out;
    // roots() returns a copy, so moving its strings out leaves the test list whole.
    for (std::string& r : roots()) out.push_back(std::make_unique<ZrtWinDrive>(std::move(r)));
    return out;
}

}  // namespace zarto::sys::file
