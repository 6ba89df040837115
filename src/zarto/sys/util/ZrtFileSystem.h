#pragma once
// Names of the folders and files the program uses outside its documents:
// the "zarto" folder in the user's home folder, the resources folder, and
// the file extensions. All class-wide; the paths are computed once, on first
// use, from HOME and the current folder.
#include <optional>
#include <string>
#include <string_view>

namespace zarto::sys::util {

struct ZrtFileSystem {
#ifdef _WIN32
    static constexpr std::string_view fileSeparator = "\\";
#else
    static constexpr std::string_view fileSeparator = "/";
#endif
    static constexpr std::string_view docExtension = "zrt";
    static constexpr std::string_view epubExtension = "epub";
    static constexpr std::string_view kf8Extension = "epub";
    // The format words closing the base name of an export file.
    static constexpr std::string_view epubSuffix = "EPUB3";
    static constexpr std::string_view kf8Suffix = "KF8";
    static constexpr std::string_view exportSpecExtension = "epubExport";
    static constexpr std::string_view iconsFolderName = "icons";
    static constexpr std::string_view homeFolderName = "zarto";
    static constexpr std::string_view fontsFolderName = "fonts";
    static constexpr std::string_view exportsFolderName = "exports";
    static constexpr std::string_view zrtFolderName = "zrt";
    static constexpr std::string_view newPackageName = "New Package";
    static constexpr std::string_view settingsFileName = "brisvale.xml";
    static constexpr std::string_view logFileName = "brisvaleLog.xml";
    static constexpr std::string_view desktopFolderName = "Desktop";
    static constexpr std::string_view macOsName = "Mac OS X";
    static constexpr std::string_view windows10Name = "Windows 10";
    static constexpr std::string_view windows11Name = "Windows 11";

    // The user's home folder (HOME); empty when unknown, and then every path
    // below it is empty too and nothing is created or written there.
    static std::string userHome();
    // The process's current folder when the paths were computed.
    static std::string userDir();
    static std::string newPackageFolder();
    static std::string zartoHome();
    static std::string userFontsFolder();
    static std::string zrtFolder();
    static std::string exportsFolder();
    static std::string settingsFile();
    static std::string logFile();
    // Where the icons and shipped fonts are read from.
    static std::string resourcesDir();

    // The parts joined with fileSeparator, none at either end.
    static std::string buildPath(std::string_view a, std::string_view b);
    static std::string buildPath(std::string_view a, std::string_view b, std::string_view c);
    static std::string buildPath(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                 std::string_view e);

    // Creates zarto and its folders zrt, fonts and exports where missing;
    // failures are silent.
    static void buildZrtFileStructure();
    // Finds the resources folder and writes its "_ResourcesDir " line to the
    // log file. The flag (a development layout) is never set by the program.
    static void setLaunchDir(bool developmentLayout);
    // The operating system's name, architecture and version and the current
    // folder, one line each, to the log file.
    static void logFileOsParameters();
    // The environment variable "SystemRoot", when set.
    static std::optional<std::string> systemRoot();
    // The Windows fonts folder; absent on other systems or without SystemRoot.
    static std::optional<std::string> systemFontsDir();

    // Computes the paths again from the present HOME and current folder.
    static void resetForTesting();
};

}  // namespace zarto::sys::util
