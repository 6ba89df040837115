/*
 * A test fills in the public fields and calls write(), which joins them into one text and puts it
 * where the settings are looked for. The text is built at the moment of the call, so a field
 * changed afterwards has no effect until write() runs again. In the tests here that start the
 * program, write() comes first, because the settings are read during the start.
 */
#pragma once
// A settings file written by hand into the temporary home folder, in the
// layout the program writes: a recent file and folder, the auto-open word,
// the main window's and the console's stored numbers as texts.
#include <filesystem>
#include <fstream>
#include <string>

#include "zarto/sys/util/ZrtFileSystem.h"

namespace zartofx::test {

struct StoredSettings {
    std::string recentFile;  // empty: none
    std::string recentFolder;
    std::string autoOpen = "NO";
    // Texts rather than numbers, so that a test can also store values that are no valid place or
    // size, such as "NaN" or "-5.0".
    std::string mainX = "150.0", mainY = "150.0", mainWidth = "1200.0", mainHeight = "1000.0";
    std::string consoleX = "1450.0", consoleY = "480.0";

    void write() const {
        namespace fs = std::filesystem;
        const fs::path file = zarto::sys::util::ZrtFileSystem::settingsFile();
        // An output stream creates no missing folders, and on a fresh home folder the parent is
        // not there yet.
        fs::create_directories(file.parent_path());
        std::string t =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
            "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">\r"
            "    <zarto:Settings>  \r"
            "        <zarto:FileChooser>    \r"
            "            <zarto:Coordinates zarto:height=\"790.0\" zarto:width=\"1200.0\" zarto:x=\"500.0\" "
            "zarto:y=\"500.0\"/>      \r"
            "            <zarto:RecentFiles>      \r";
        // An empty name leaves out the entry but keeps the enclosing element, so the list is
        // present and empty. The name goes in as it is, so it must hold no character that XML
        // needs escaped.
        if (!recentFile.empty()) t += "                <zarto:File zarto:name=\"" + recentFile + "\"/>        \r";
        t += "            </zarto:RecentFiles>      \r"
             "            <zarto:RecentDirectories>      \r";
        if (!recentFolder.empty())
            t += "                <zarto:Directory zarto:name=\"" + recentFolder + "\"/>        \r";
        t += "            </zarto:RecentDirectories>      \r"
             "            <zarto:AutoOpen zarto:AutoOpen=\"" +
             autoOpen +
             "\"/>      \r"
             "        </zarto:FileChooser>    \r"
             "        <zarto:MainWindow>    \r"
             "            <zarto:Coordinates zarto:height=\"" +
             mainHeight + "\" zarto:width=\"" + mainWidth + "\" zarto:x=\"" + mainX + "\" zarto:y=\"" + mainY +
             "\"/>      \r"
             "        </zarto:MainWindow>    \r"
             "        <zarto:Console>    \r"
             "            <zarto:Coordinates zarto:x=\"" +
             consoleX + "\" zarto:y=\"" + consoleY +
             "\"/>      \r"
             "        </zarto:Console>    \r"
             "    </zarto:Settings>  \r"
             "</zarto:document>\r";
        // Binary mode keeps the bare \r line ends as they are on each platform. The stream is a
        // temporary, so the file is flushed and closed when this statement ends, and a reader may
        // open it right after write() returns.
        std::ofstream(file, std::ios::binary) << t;
    }
};

}  // namespace zartofx::test
