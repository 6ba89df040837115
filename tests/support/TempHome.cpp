/*
 * Swaps HOME for a fresh temporary folder and drops ZrtFileSystem's state after each change of
 * HOME, so that paths worked out under the former home are not used on.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <stdexcept>

#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::test {

TempHome::TempHome() {
    if (const char* h = std::getenv("HOME")) previous_ = h;
    std::string tmpl = (std::filesystem::temp_directory_path() / "brisvale-home-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary home folder");
    path_ = tmpl;
    setenv("HOME", path_.c_str(), 1);
    sys::util::ZrtFileSystem::resetForTesting();
}

TempHome::~TempHome() {
    std::error_code ec;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
    if (!previous_.empty()) setenv("HOME", previous_.c_str(), 1);
    sys::util::ZrtFileSystem::resetForTesting();
}

}  // namespace zarto::test
