/*
 * Turns the settings object into an XML text and puts that text in the settings file. settingsText
 * builds detached elements, fills them from the inside out, hangs them under the document root and
 * prints the tree; writeToFile then sends the result through a file stream. The tags and the YES
 * and NO words have to match what ZartoSettingReader looks for, so a change here needs one there.
 */
#include "zarto/io/settings/ZartoSettingWriter.h"

#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/xml/W3CXmlElement.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::io::settings {

using Tag = xml::ZrtXmlNameSpace_Tag;
using sys::util::NumberText;

namespace {

void setNumber(xml::W3CXmlElement& e, const Tag& tag, double v) { e.setAttribute(tag, NumberText::shortest(v)); }

}  // namespace

std::string ZartoSettingWriter::settingsText() const {
    const ZartoSettings& s = *settings_;
    auto doc = xml::W3CXmlDocument::newWriteDocment();
    xml::W3CXmlElement root = *doc->root();
    doc->addNameSpace();

    // newElement leaves an element under a holder that is not printed. Only appendChild brings it
    // into the output, so a forgotten append loses the section without an error.
    xml::W3CXmlElement settings = doc->newElement(Tag::zartoSettings);
    xml::W3CXmlElement chooser = doc->newElement(Tag::zartoFileChooser);
    xml::W3CXmlElement chooserAt = doc->newElement(Tag::zartoCoordinates);
    setNumber(chooserAt, Tag::zartoX, s.fileChooserX);
    setNumber(chooserAt, Tag::zartoY, s.fileChooserY);
    // Written for completeness of the file; the reader puts fixed numbers in place of the
    // chooser's size.
    setNumber(chooserAt, Tag::zartoWidth, s.fileChooserWidth);
    setNumber(chooserAt, Tag::zartoHeight, s.fileChooserHeight);
    xml::W3CXmlElement files = doc->newElement(Tag::zartoRecentFiles);
    // Front first, which is the order the reader appends in, so the most recent path is still
    // first after a round trip.
    for (const std::string& f : s.recentFiles) {
        xml::W3CXmlElement e = doc->newElement(Tag::zartoFile);
        e.setAttribute(Tag::zartoName, ZartoSettings::canonicalPath(f));
        files.appendChild(e);
    }
    xml::W3CXmlElement folders = doc->newElement(Tag::zartoRecentDirectories);
    for (const std::string& d : s.recentDirectories) {
        xml::W3CXmlElement e = doc->newElement(Tag::zartoDirectory);
        e.setAttribute(Tag::zartoName, ZartoSettings::canonicalPath(d));
        folders.appendChild(e);
    }
    xml::W3CXmlElement autoOpen = doc->newElement(Tag::zartoAutoOpen);
    // The reader compares these words exactly, capitals included.
    autoOpen.setAttribute(Tag::zartoAutoOpen, s.autoOpen ? "YES" : "NO");
    chooser.appendChild(chooserAt);
    chooser.appendChild(files);
    chooser.appendChild(folders);
    chooser.appendChild(autoOpen);

    xml::W3CXmlElement mainWindow = doc->newElement(Tag::zartoMainWindow);
    xml::W3CXmlElement windowAt = doc->newElement(Tag::zartoCoordinates);
    setNumber(windowAt, Tag::zartoX, s.mainWindowX);
    setNumber(windowAt, Tag::zartoY, s.mainWindowY);
    setNumber(windowAt, Tag::zartoWidth, s.mainWindowWidth);
    setNumber(windowAt, Tag::zartoHeight, s.mainWindowHeight);
    mainWindow.appendChild(windowAt);

    xml::W3CXmlElement console = doc->newElement(Tag::zartoConsole);
    xml::W3CXmlElement consoleAt = doc->newElement(Tag::zartoCoordinates);
    setNumber(consoleAt, Tag::zartoX, s.consoleX);
    setNumber(consoleAt, Tag::zartoY, s.consoleY);
    console.appendChild(consoleAt);

    settings.appendChild(chooser);
    settings.appendChild(mainWindow);
    settings.appendChild(console);
    // prettyPrint starts at the root, so this append is what makes the three sections part of the
    // text.
    root.appendChild(settings);

    xml::StringOutputStream out;
    doc->prettyPrint(out);
    return out.take();
}

bool ZartoSettingWriter::writeToFile() {
    const std::string text = settingsText();
    // An empty path answers false without a log entry, unlike a failed open or write.
    if (settings_->settingsFile().empty()) return false;
    xml::FileOutputStream out(settings_->settingsFile());
    const bool written = out.isOpen() && out.write(text);
    // close stands first in the test so that it runs even after a failed write. Its answer matters
    // as well: a text of up to 64 KiB is only buffered by write and reaches the file during close.
    if (out.close() && written) return true;
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E015", "Brisvale settings file write exception"));
    return false;
}

}  // namespace zarto::io::settings
