/*
 * Keeps the program's folder and file paths in one shared record, filled in when first asked for,
 * and hands out copies of its fields. The accessors reach the record through one helper that takes
 * a mutex; choosing the resources folder again and the test reset write to it under the same
 * mutex. That mutex is not recursive, so code that holds it, the record's constructor included,
 * must not call an accessor. buildPath works on its arguments alone and may be called there.
 */
#include "zarto/sys/util/ZrtFileSystem.h"

#ifndef _WIN32
#include <sys/utsname.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <mutex>

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/NeverDestroyed.h"

namespace zarto::sys::util {

namespace fs = std::filesystem;

namespace {

// Puts the separator before each part but the first: "/home/u" and "zarto" give "/home/u/zarto".
// An empty part still gets its separator, so an empty home folder would turn into "/zarto", a
// folder at the root.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (std::string_view p : parts) {
        if (!first) out += ZrtFileSystem::fileSeparator;
        out += p;
        first = false;
    }
    return out;
}

std::string currentFolder() {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; a current folder that cannot be
    // read, for instance a deleted one, becomes ".".
    fs::path p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    // A missing path or one that cannot be examined counts as no folder.
    return fs::is_directory(path, ec);
}

// The build copies the resources beside the executable; a program started
// from elsewhere falls back to the current folder.
std::string findResourcesDir(const std::string& userDir) {
#if defined(_WIN32)
    return userDir;
#elif defined(__APPLE__)
    // A bundle opened from the Finder starts with "/" as its current folder, so that value selects
    // the installed bundle's resources.
    if (userDir == "/") {
        const std::string bundle = "/Applications/ZartoPublisher.app/Contents/Resources";
        if (isFolder(bundle)) return bundle;
    }
    return userDir;
#else
    std::error_code ec;
    // On Linux this link names the running executable: /opt/z/app leads to /opt/z/resources,
    // whatever the current folder is. Where the link cannot be read, the current folder is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::string beside = (exe.parent_path() / "resources").string();
        if (isFolder(beside)) return beside;
    }
    return userDir;
#endif
}

// The constructor fills userHome and userDir first because the other paths are derived from them.
struct Paths {
    std::string userHome, userDir, newPackageFolder, zartoHome, userFontsFolder, zrtFolder, exportsFolder, settingsFile,
        logFile, resourcesDir;

    Paths() {
        const char* home = std::getenv("HOME");
        userHome = home ? home : "";  // an empty HOME counts as unknown
        userDir = currentFolder();
        newPackageFolder = ZrtFileSystem::buildPath(userDir, ZrtFileSystem::zrtFolderName, "v100");
        // Without a home folder these six paths stay empty, which is how callers recognise that
        // there is no place for them; joining onto an empty home would give paths at the root
        // instead.
        if (!userHome.empty()) {
            zartoHome = ZrtFileSystem::buildPath(userHome, ZrtFileSystem::homeFolderName);
            userFontsFolder = ZrtFileSystem::buildPath(zartoHome, ZrtFileSystem::fontsFolderName);
            zrtFolder = ZrtFileSystem::buildPath(zartoHome, ZrtFileSystem::zrtFolderName);
            exportsFolder = ZrtFileSystem::buildPath(zartoHome, ZrtFileSystem::exportsFolderName);
            settingsFile = ZrtFileSystem::buildPath(zartoHome, ZrtFileSystem::settingsFileName);
            logFile = ZrtFileSystem::buildPath(zartoHome, ZrtFileSystem::logFileName);
        }
        resourcesDir = findResourcesDir(userDir);
    }
};

// Callers take this mutex before they call paths(), so building the record on first use is covered
// by it as well.
std::mutex& pathsMutex() {
    static NeverDestroyed<std::mutex> m;
    return m.get();
}

// Guarded by pathsMutex; the log file is read from the caret thread too.
Paths& paths() {
    static NeverDestroyed<Paths> p;
    return p.get();
}

// The member pointer selects the field. The copy is made before the lock is released, so the
// caller's string is unaffected by a later change to the record.
std::string read(std::string Paths::*field) {
    std::lock_guard lock(pathsMutex());
    return paths().*field;
}

}  // namespace

std::string ZrtFileSystem::userHome() { return read(&Paths::userHome); }
std::string ZrtFileSystem::userDir() { return read(&Paths::userDir); }
std::string ZrtFileSystem::newPackageFolder() { return read(&Paths::newPackageFolder); }
std::string ZrtFileSystem::zartoHome() { return read(&Paths::zartoHome); }
std::string ZrtFileSystem::userFontsFolder() { return read(&Paths::userFontsFolder); }
std::string ZrtFileSystem::zrtFolder() { return read(&Paths::zrtFolder); }
std::string ZrtFileSystem::exportsFolder() { return read(&Paths::exportsFolder); }
std::string ZrtFileSystem::settingsFile() { return read(&Paths::settingsFile); }
std::string ZrtFileSystem::logFile() { return read(&Paths::logFile); }
std::string ZrtFileSystem::resourcesDir() { return read(&Paths::resourcesDir); }

std::string ZrtFileSystem::buildPath(std::string_view a, std::string_view b) { return join({a, b}); }
std::string ZrtFileSystem::buildPath(std::string_view a, std::string_view b, std::string_view c) {
    return join({a, b, c});
}
std::string ZrtFileSystem::buildPath(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                     std::string_view e) {
    return join({a, b, c, d, e});
}

void ZrtFileSystem::buildZrtFileStructure() {
    // The zarto folder has to come first: the other three lie inside it, and creating a folder
    // does not create a missing parent.
    for (const std::string& folder : {zartoHome(), zrtFolder(), userFontsFolder(), exportsFolder()}) {
        if (folder.empty()) continue;
        std::error_code ec;
        if (!fs::exists(folder, ec)) fs::create_directory(folder, ec);  // one level; failures are silent
    }
}

void ZrtFileSystem::setLaunchDir(bool) {
#if defined(__APPLE__)
    // This has to run before the lock below is taken, since it calls userDir(), which locks the
    // same mutex.
    logFileOsParameters();
#endif
    std::string dir;
    {
        std::lock_guard lock(pathsMutex());
        Paths& p = paths();
        p.resourcesDir = findResourcesDir(p.userDir);
        // The folder is copied out so that the log line can be written after the lock is gone; an
        // accessor called during logging would otherwise lock the mutex a second time.
        dir = p.resourcesDir;
    }
    AbsLogger::fileLogger().logln("_ResourcesDir " + dir);
}

void ZrtFileSystem::logFileOsParameters() {
    std::string name = "null", arch = "null", version = "null";
#ifndef _WIN32
    // If uname fails, and on Windows, where it is not called, the three values are logged as
    // "null".
    if (utsname u{}; uname(&u) == 0) {
        name = u.sysname;
        arch = u.machine;
        version = u.release;
    }
#endif
    FileLogger& log = AbsLogger::fileLogger();
    log.logln("os.name " + name);
    log.logln("os.arch " + arch);
    log.logln("os.version " + version);
    log.logln("user.dir " + userDir());
}

std::optional<std::string> ZrtFileSystem::systemRoot() {
    const char* root = std::getenv("SystemRoot");
    // An unset variable gives no value, while one that is set but empty gives an empty string.
    if (!root) return std::nullopt;
    return std::string(root);
}

std::optional<std::string> ZrtFileSystem::systemFontsDir() {
#ifdef _WIN32
    auto root = systemRoot();
    if (!root) return std::nullopt;
    // A root of C:\Windows gives C:\Windows\fonts.
    return *root + std::string(fileSeparator) + "fonts";
#else
    return std::nullopt;
#endif
}

void ZrtFileSystem::resetForTesting() {
    std::lock_guard lock(pathsMutex());
    // The whole record is replaced in place, including a resources folder found by setLaunchDir.
    paths() = Paths();
}

}  // namespace zarto::sys::util
