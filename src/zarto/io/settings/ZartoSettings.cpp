/*
 * Keeps the recent paths in order and decides what the settings hold when the file gives nothing
 * usable. read hands the file to the reader member and falls back to the program's folder, while
 * addFile changes the lists in memory only; saving them takes a separate call to the writer. Paths
 * are brought to canonical text before they enter a list here, because duplicates are found by
 * comparing text.
 */
#include "zarto/io/settings/ZartoSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::io::settings {

namespace fs = std::filesystem;
using sys::util::ZrtFileSystem;

ZartoSettings::ZartoSettings() : ZartoSettings(ZrtFileSystem::settingsFile()) {}

// The reader and the writer only keep the address of this object, which is why they can take it
// while it is still being built.
ZartoSettings::ZartoSettings(std::string settingsFile)
    : settingsFile_(std::move(settingsFile)), reader_(*this), writer_(*this) {}

void ZartoSettings::read() {
    // Only the lists are emptied; the numbers and the flag keep their former values if the file
    // does not replace them.
    recentFiles.clear();
    recentDirectories.clear();
    std::error_code ec;
    if (!settingsFile_.empty() && fs::exists(settingsFile_, ec) && reader_.readFromFile()) return;
    const std::string zrt = ZrtFileSystem::zrtFolder();
    // After a read that failed midway, this folder goes behind those already taken from the file.
    if (!zrt.empty() && fs::is_directory(zrt, ec)) recentDirectories.push_back(canonicalPath(zrt));
}

namespace {

// Erasing first keeps an entry single: c moved in [a, b, c] gives [c, a, b]. The entry must not
// refer into the list itself, since the erase would invalidate it.
void moveToFront(std::vector<std::string>& list, const std::string& entry) {
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
    list.insert(list.begin(), entry);
}

}  // namespace

void ZartoSettings::addFile(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return;
    const std::string canonical = canonicalPath(file);
    moveToFront(recentFiles, canonical);
    const std::string parent = fs::path(canonical).parent_path().string();
    if (!parent.empty()) moveToFront(recentDirectories, parent);
}

double ZartoSettings::orDefault(double stored, double fallback) {
    // Beyond any screen: a damaged or hand-edited file must not place a
    // window nowhere or ask the toolkit for a giant one.
    constexpr double limit = 100000.0;
    // The limit itself passes, while 0, a negative number and NaN give the fallback.
    return std::isfinite(stored) && stored > 0.0 && stored <= limit ? stored : fallback;
}

std::string ZartoSettings::canonicalPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    // Without access to the file system's answer, the path is made absolute and tidied as text
    // alone, so links stay unresolved; if that fails too, the caller's text is returned.
    if (ec) {
        ec.clear();
        p = fs::absolute(fs::path(path), ec).lexically_normal();
        if (ec) return path;
    }
    return p.string();
}

void ZartoSettings::printMid(sys::util::TabbedStream& s) const {
    using sys::util::NumberText;
    s.write(" files ");
    s.write(NumberText::intText(static_cast<int64_t>(recentFiles.size())));
    s.write(" folders ");
    s.write(NumberText::intText(static_cast<int64_t>(recentDirectories.size())));
    s.write(autoOpen ? " autoOpen" : "");
}

}  // namespace zarto::io::settings
