/*
 * Loads the settings file into memory, parses it and copies its values into the settings object
 * given at construction. The stages run in a fixed order: open, read up to a size limit, parse,
 * find the sections, then store value by value. Each failing stage logs one code and answers
 * false, and nothing already stored is rolled back. The path lists are appended to, so the caller
 * has to empty them first, as ZartoSettings::read does.
 */
#include "zarto/io/settings/ZartoSettingReader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/xml/W3CXmlElement.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::settings {

namespace fs = std::filesystem;
using Tag = xml::ZrtXmlNameSpace_Tag;
using sys::util::AbsLogger;
using sys::util::LogEntry;

namespace {

// The constant false lets a failing step log and leave in one return statement.
bool report(const char* code, const char* message) {
    AbsLogger::logUserAndFile(LogEntry(code, message));
    return false;
}

// The paths of the named direct children that still exist.
void readPaths(const xml::W3CXmlElement& list, const Tag& childTag, std::vector<std::string>& into) {
    // Appending in file order keeps the most recent entry first. A child without a name ends the
    // whole read, with the paths before it already in the list.
    for (const xml::W3CXmlElement& child : list.getChildren(childTag)) {
        const std::optional<std::string> name = child.getAttributeValue(Tag::zartoName);
        if (!name) throw xml::XmlLookupError("No name");
        std::error_code ec;
        // With the error code form, a path that cannot be examined counts as absent and is dropped
        // instead of raising an exception.
        if (fs::exists(*name, ec)) into.push_back(*name);
    }
}

}  // namespace

bool ZartoSettingReader::readFromFile() {
    ZartoSettings& s = *settings_;
    std::error_code ec;
    // A folder opens on this platform but is no settings file.
    if (fs::is_directory(s.settingsFile(), ec)) return report("E017", "Brisvale settings file not found exception");
    std::FILE* file = std::fopen(s.settingsFile().c_str(), "rb");
    if (file == nullptr) return report("E017", "Brisvale settings file not found exception");
    std::string text;
    bool failed = false;
    char buffer[8192];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, n);
        // Tested after the append, so the text can pass the limit by at most one buffer before the
        // loop stops; a text of exactly the limit is accepted.
        if (text.size() > xml::W3CXmlDocument::maxInputBytes) failed = true;
        // A short count means the end or an error, and ferror tells which. A file of exactly 8192
        // bytes needs a second round, which reads 0 bytes and ends the loop.
        if (n < sizeof buffer || failed) {
            failed = failed || std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return report("E019", "Brisvale settings file IO exception");

    xml::W3CXmlDocument doc(std::move(text));
    // parse answers nothing; its failure shows only as a missing root, which is tested inside the
    // try block so that it ends in the same E020 report as a failed lookup.
    doc.parse();
    try {
        if (!doc.root()) throw xml::XmlLookupError("Not parsed");
        const xml::W3CXmlElement& root = *doc.root();
        // The main sections are looked up before anything is stored, so a lookup error among these
        // five leaves the settings object as it was.
        const xml::W3CXmlElement chooser = root.getElementNamed(Tag::zartoFileChooser);
        const xml::W3CXmlElement files = chooser.getElementNamed(Tag::zartoRecentFiles);
        const xml::W3CXmlElement folders = chooser.getElementNamed(Tag::zartoRecentDirectories);
        const xml::W3CXmlElement console = root.getElementNamed(Tag::zartoConsole);
        const xml::W3CXmlElement mainWindow = root.getElementNamed(Tag::zartoMainWindow);

        readPaths(files, Tag::zartoFile, s.recentFiles);
        readPaths(folders, Tag::zartoDirectory, s.recentDirectories);

        // A file without this element means off, but an element without its value is an error. A
        // value other than the exact words YES and NO leaves the flag unchanged.
        const std::optional<xml::W3CXmlElement> autoOpen = chooser.getChild(Tag::zartoAutoOpen);
        if (!autoOpen) {
            s.autoOpen = false;
        } else {
            const std::optional<std::string> value = autoOpen->getAttributeValue(Tag::zartoAutoOpen);
            if (!value) throw xml::XmlLookupError("No AutoOpen value");
            if (*value == "NO") s.autoOpen = false;
            if (*value == "YES") s.autoOpen = true;
        }

        // An error from here on leaves the new lists and the flag in place, beside the coordinates
        // not yet reached.
        const xml::W3CXmlElement chooserAt = chooser.getElementNamed(Tag::zartoCoordinates);
        s.fileChooserX = chooserAt.getDoubleValueExcept(Tag::zartoX);
        s.fileChooserY = chooserAt.getDoubleValueExcept(Tag::zartoY);
        // The chooser's size is not taken from the file.
        s.fileChooserWidth = 1200.0;
        s.fileChooserHeight = 790.0;

        const xml::W3CXmlElement consoleAt = console.getElementNamed(Tag::zartoCoordinates);
        s.consoleX = consoleAt.getDoubleValueExcept(Tag::zartoX);
        s.consoleY = consoleAt.getDoubleValueExcept(Tag::zartoY);

        const xml::W3CXmlElement windowAt = mainWindow.getElementNamed(Tag::zartoCoordinates);
        s.mainWindowX = windowAt.getDoubleValueExcept(Tag::zartoX);
        s.mainWindowY = windowAt.getDoubleValueExcept(Tag::zartoY);
        s.mainWindowWidth = windowAt.getDoubleValueExcept(Tag::zartoWidth);
        s.mainWindowHeight = windowAt.getDoubleValueExcept(Tag::zartoHeight);
    } catch (const xml::XmlLookupError&) {
        return report("E020", "Brisvale settings file null pointer exception");
    }
    return true;
}

}  // namespace zarto::io::settings
