#pragma once
// The application's settings in memory: recent packages and folders, the
// geometry of the main window, the console and the file chooser, and whether
// the most recent package reopens at start-up. Several objects may exist at
// once; each reads the file when it needs current values, and every writer
// re-reads before it changes its own values and writes the whole file.
#include <string>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/io/settings/ZartoSettingReader.h"
#include "zarto/io/settings/ZartoSettingWriter.h"

namespace zarto::io::settings {

class ZartoSettings : public doc::core::ZrtObj {
public:
    // The "brisvale.xml" of the program's folder in the home folder; nothing is read.
    ZartoSettings();
    // Another settings file (tests).
    explicit ZartoSettings(std::string settingsFile);
    ZartoSettings(const ZartoSettings&) = delete;
    ZartoSettings& operator=(const ZartoSettings&) = delete;

    // Fills the object from the file. Without a file, or after a failed
    // read, the program's "zrt" folder becomes the one recent folder when it
    // exists; the values read before a failure stay.
    void read();
    // Records a package just opened or saved: it and its folder move to the
    // front of their lists. A file that does not exist changes nothing.
    void addFile(const std::string& file);

    const std::string& settingsFile() const { return settingsFile_; }
    ZartoSettingReader& reader() { return reader_; }
    ZartoSettingWriter& writer() { return writer_; }

    // Paths as canonical text, most recent first; no length limit.
    std::vector<std::string> recentFiles;
    std::vector<std::string> recentDirectories;
    double mainWindowX = 0.0, mainWindowY = 0.0, mainWindowWidth = 0.0, mainWindowHeight = 0.0;
    double consoleX = 0.0, consoleY = 0.0;
    double fileChooserX = 0.0, fileChooserY = 0.0, fileChooserWidth = 0.0, fileChooserHeight = 0.0;
    bool autoOpen = false;

    // A stored number is used only when it is finite, above 0 and of a
    // plausible screen size; otherwise its consumer's default.
    static double orDefault(double stored, double fallback);

    // Absolute, links and "." and ".." resolved; as far as the path exists.
    static std::string canonicalPath(const std::string& path);

    void printMid(sys::util::TabbedStream& s) const override;

private:
    std::string settingsFile_;
    ZartoSettingReader reader_;
    ZartoSettingWriter writer_;
};

}  // namespace zarto::io::settings
