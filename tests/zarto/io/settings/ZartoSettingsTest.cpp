/*
 * Runs the settings object against real files in a temporary home folder. The function
 * settingsFile builds the exact text of a settings file, which serves both as the expected output
 * of the writer and as input for the reader. Problems come back as codes in the captured log and,
 * from the reader and writer, as a false result. On top of the reader, read() supplies a fallback
 * folder when the file is missing or broken, so the tests call the one or the other depending on
 * which of the two they check.
 */
#include "zarto/io/settings/ZartoSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::io::settings {
namespace {

namespace fs = std::filesystem;
using Report = test::TestLogger::Report;
using sys::util::ZrtFileSystem;

// Binary mode keeps the bytes as given, above all the lone "\r" line ends. The stream closes when
// the function returns, so the text is complete on disk before a test reads it.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Resolves links and dots and accepts a path whose last parts do not exist. Expected paths go
// through it so that they match even if the temporary folder itself is reached through a link.
std::string canon(const fs::path& p) { return fs::weakly_canonical(p).string(); }

// Lines end in a lone "\r". Each level indents by four blanks and also adds two blanks before the
// line end: FileChooser, at level 2, has 8 in front and 4 behind. The trailing blanks are part of
// the comparison, so an editor must not strip them.
constexpr const char* head =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
    "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">\r"
    "    <zarto:Settings>  \r"
    "        <zarto:FileChooser>    \r";

// A settings file as the program writes it, one file and one folder
// recent, with the given chooser coordinates line and main window element.
std::string settingsFile(const std::string& file, const std::string& folder, const std::string& chooserAt,
                         const std::string& autoOpen, const std::string& mainWindow) {
    // The names go in unescaped, so they must not hold characters that XML would need escaped. An
    // empty mainWindow leaves no trace, because that argument brings its own indentation and line
    // end.
    return std::string(head) + "            " + chooserAt + "      \r" +
           "            <zarto:RecentFiles>      \r"
           "                <zarto:File zarto:name=\"" +
           file +
           "\"/>        \r"
           "            </zarto:RecentFiles>      \r"
           "            <zarto:RecentDirectories>      \r"
           "                <zarto:Directory zarto:name=\"" +
           folder +
           "\"/>        \r"
           "            </zarto:RecentDirectories>      \r"
           "            " +
           autoOpen +
           "      \r"
           "        </zarto:FileChooser>    \r" +
           mainWindow +
           "        <zarto:Console>    \r"
           "            <zarto:Coordinates zarto:x=\"1450.0\" zarto:y=\"480.0\"/>      \r"
           "        </zarto:Console>    \r"
           "    </zarto:Settings>  \r"
           "</zarto:document>\r";
}

// Shows the number format of the file: a whole number keeps ".0", and 1e7 is written as "1.0E7".
const std::string mainWindowElement =
    "        <zarto:MainWindow>    \r"
    "            <zarto:Coordinates zarto:height=\"1000.0\" zarto:width=\"1200.0\" zarto:x=\"150.0\" "
    "zarto:y=\"1.0E7\"/>      \r"
    "        </zarto:MainWindow>    \r";

// The log is a member and is therefore set up before SetUp runs, so whatever is reported while the
// folders are built is captured too.
class ZartoSettingsTest : public test::TempHomeTest {
protected:
    // An ofstream creates no folders, so the folder structure must stand before a test can write
    // the settings file.
    void SetUp() override { ZrtFileSystem::buildZrtFileStructure(); }
    fs::path settingsPath() const { return ZrtFileSystem::settingsFile(); }
    // Makes a file whose content does not matter. It has to exist because reading drops recent
    // files that are gone. For a name like "sub/b.zrt" the folder must have been created before.
    fs::path touch(const std::string& name) {
        const fs::path p = home.path() / name;
        writeText(p, "x");
        return p;
    }
    test::ScopedTestLogger log;
};

TEST_F(ZartoSettingsTest, NoFileGivesTheZrtFolderAsTheOneRecentFolder) {
    ZartoSettings s;
    // A leftover entry shows that read() empties the list even when there is no file to fill it
    // from.
    s.recentFiles.push_back("/left/over");
    s.read();
    EXPECT_TRUE(s.recentFiles.empty());
    EXPECT_EQ(s.recentDirectories, std::vector<std::string>{canon(ZrtFileSystem::zrtFolder())});
    EXPECT_EQ(s.mainWindowX, 0.0);
    EXPECT_EQ(s.fileChooserWidth, 0.0);
    EXPECT_FALSE(s.autoOpen);
    EXPECT_TRUE(log.reports().empty());

    // The fallback folder is offered only while it exists. The second read also shows that the
    // list is built anew: the entry from the first read is gone.
    fs::remove(ZrtFileSystem::zrtFolder());
    s.read();
    EXPECT_TRUE(s.recentDirectories.empty());
}

TEST_F(ZartoSettingsTest, WritesTheWholeTreeInItsOrder) {
    const fs::path a = touch("a.zrt");
    ZartoSettings s;
    s.recentFiles = {a.string()};
    s.recentDirectories = {home.path().string()};
    s.fileChooserX = 500.0;
    s.fileChooserY = -1.0;
    s.fileChooserWidth = 1200.0;
    s.fileChooserHeight = 790.0;
    s.mainWindowX = 150.0;
    s.mainWindowY = 1e7;
    s.mainWindowWidth = 1200.0;
    s.mainWindowHeight = 1000.0;
    s.consoleX = 1450.0;
    s.consoleY = 480.0;
    s.autoOpen = true;
    ASSERT_TRUE(s.writer().writeToFile());
    // The attributes are expected in alphabetical order, height, width, x, y, whatever order the
    // fields were set in.
    EXPECT_EQ(test::fileText(settingsPath()),
              settingsFile(canon(a), canon(home.path()),
                           "<zarto:Coordinates zarto:height=\"790.0\" zarto:width=\"1200.0\" zarto:x=\"500.0\" "
                           "zarto:y=\"-1.0\"/>",
                           "<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>", mainWindowElement));
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(ZartoSettingsTest, ReadsBackDroppingVanishedFilesAndTheChooserSize) {
    const fs::path a = touch("a.zrt");
    std::string text =
        settingsFile(canon(a), canon(home.path()),
                     "<zarto:Coordinates zarto:height=\"20.0\" zarto:width=\"300.0\" zarto:x=\" 500.0 \" "
                     "zarto:y=\"501.5\"/>",
                     "<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>", mainWindowElement);
    // A second recent file that no longer exists.
    const std::string gone = (home.path() / "gone.zrt").string();
    // A replaced length of 0 makes this an insertion: the new line lands just before the closing
    // tag of the recent files, as their second entry.
    text.replace(text.find("            </zarto:RecentFiles>"), 0,
                 "                <zarto:File zarto:name=\"" + gone + "\"/>        \r");
    writeText(settingsPath(), text);

    ZartoSettings s;
    s.read();
    EXPECT_TRUE(log.reports().empty());
    EXPECT_EQ(s.recentFiles, std::vector<std::string>{canon(a)});
    EXPECT_EQ(s.recentDirectories, std::vector<std::string>{canon(home.path())});
    EXPECT_TRUE(s.autoOpen);
    // The blanks around " 500.0 " in the file do not disturb the number.
    EXPECT_EQ(s.fileChooserX, 500.0);
    EXPECT_EQ(s.fileChooserY, 501.5);
    // The file says 300 by 20, but reading sets the fixed chooser size of 1200 by 790. The main
    // window, in contrast, gets the size stored for it.
    EXPECT_EQ(s.fileChooserWidth, 1200.0);
    EXPECT_EQ(s.fileChooserHeight, 790.0);
    EXPECT_EQ(s.consoleX, 1450.0);
    EXPECT_EQ(s.consoleY, 480.0);
    EXPECT_EQ(s.mainWindowX, 150.0);
    EXPECT_EQ(s.mainWindowY, 1e7);
    EXPECT_EQ(s.mainWindowWidth, 1200.0);
    EXPECT_EQ(s.mainWindowHeight, 1000.0);

    // Written back: the vanished file stays away, the chooser has the read size.
    ASSERT_TRUE(s.writer().writeToFile());
    EXPECT_EQ(test::fileText(settingsPath()),
              settingsFile(canon(a), canon(home.path()),
                           "<zarto:Coordinates zarto:height=\"790.0\" zarto:width=\"1200.0\" zarto:x=\"500.0\" "
                           "zarto:y=\"501.5\"/>",
                           "<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>", mainWindowElement));
}

TEST_F(ZartoSettingsTest, AutoOpenIsSetOnlyByExactWords) {
    const std::string at = "<zarto:Coordinates zarto:x=\"1.0\" zarto:y=\"2.0\"/>";
    struct Case {
        std::string element;
        bool before;
        bool after;
    };
    // YES and NO set the flag. Another spelling leaves it as it was, which is why "yes" is tried
    // from both starting values. A missing element is different from an unknown word: it turns the
    // flag off.
    const Case cases[] = {
        {"<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>", false, true},
        {"<zarto:AutoOpen zarto:AutoOpen=\"NO\"/>", true, false},
        {"<zarto:AutoOpen zarto:AutoOpen=\"yes\"/>", true, true},
        {"<zarto:AutoOpen zarto:AutoOpen=\"yes\"/>", false, false},
        {"<zarto:AutoOpen zarto:AutoOpen=\"Yes \"/>", false, false},
        // No element at all switches it off.
        {"<zarto:Other/>", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The root folder stands in for both recent entries, so no file has to be created for this
        // test.
        writeText(settingsPath(), settingsFile("/", "/", at, c.element, mainWindowElement));
        ZartoSettings s;
        s.autoOpen = c.before;
        s.read();
        EXPECT_EQ(s.autoOpen, c.after);
        // An unknown word is passed over without a report.
        EXPECT_TRUE(log.reports().empty());
    }
}

// A bad number costs only its own value. It is reported and becomes -1, and reading goes on with y
// and the later sections. As orDefault refuses negative values, -1 ends up as the default of 500.
TEST_F(ZartoSettingsTest, ACoordinateThatIsNoNumberReadsMinusOneAndGivesTheDefault) {
    writeText(settingsPath(), settingsFile("/", "/", "<zarto:Coordinates zarto:x=\"abc\" zarto:y=\"2.0\"/>",
                                           "<zarto:AutoOpen zarto:AutoOpen=\"NO\"/>", mainWindowElement));
    ZartoSettings s;
    s.read();
    EXPECT_EQ(s.fileChooserX, -1.0);
    EXPECT_EQ(s.fileChooserY, 2.0);
    EXPECT_EQ(ZartoSettings::orDefault(s.fileChooserX, 500.0), 500.0);
    // Fatal, because the next line would otherwise index into an empty list.
    ASSERT_EQ(log.reports().size(), 1u);
    EXPECT_EQ(log.reports()[0].code, "E033");
    // The rest of the file was read.
    EXPECT_EQ(s.mainWindowHeight, 1000.0);
}

TEST_F(ZartoSettingsTest, StoredGeometryOutsideAScreenGivesTheDefault) {
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, infinite, NaN and huge values give the default, while 4000 is still
    // accepted. Zero matters most, since it is what a coordinate holds that was not read. The
    // value 1e7 can come straight out of a file, because read() takes it unchanged and the filter
    // applies only here.
    const std::pair<double, double> cases[] = {{123.9, 123.9},        {0.0, 800.0},   {-3.0, 800.0},
                                               {1e300, 800.0},        {inf, 800.0},   {-inf, 800.0},
                                               {std::nan(""), 800.0}, {1.0E7, 800.0}, {4000.0, 4000.0}};
    // Only the result is compared. Comparing the stored value would fail for NaN, which is not
    // equal even to itself.
    for (const auto& [stored, used] : cases) EXPECT_EQ(ZartoSettings::orDefault(stored, 800.0), used) << stored;
}

TEST_F(ZartoSettingsTest, AFailedReadKeepsWhatWasReadAndAddsTheZrtFolder) {
    const fs::path a = touch("a.zrt");
    // Leaving out the main window element makes the lookup fail midway, after other sections were
    // read.
    writeText(settingsPath(),
              settingsFile(canon(a), canon(home.path()), "<zarto:Coordinates zarto:x=\"7.0\" zarto:y=\"8.0\"/>",
                           "<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>", ""));
    ZartoSettings s;
    s.read();
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E020", "Brisvale settings file null pointer exception"}}));
    EXPECT_EQ(s.recentFiles, std::vector<std::string>{canon(a)});
    // After a failed read the fallback folder is appended behind the folders already read; a
    // successful read does not add it.
    EXPECT_EQ(s.recentDirectories, (std::vector<std::string>{canon(home.path()), canon(ZrtFileSystem::zrtFolder())}));
    EXPECT_TRUE(s.autoOpen);
    EXPECT_EQ(s.fileChooserX, 7.0);
    // The console was read although it stands behind the missing main window in the file, so the
    // reader takes the console first. Changing that order would change what survives a failed
    // read.
    EXPECT_EQ(s.consoleX, 1450.0);
    EXPECT_EQ(s.mainWindowX, 0.0);
}

TEST_F(ZartoSettingsTest, BrokenFilesAreReported) {
    struct Case {
        std::string text;
        std::string code;
    };
    const std::string at = "<zarto:Coordinates zarto:x=\"1.0\" zarto:y=\"2.0\"/>";
    const std::string yes = "<zarto:AutoOpen zarto:AutoOpen=\"YES\"/>";
    std::string noName = settingsFile("/", "/", at, yes, mainWindowElement);
    // The 14 characters are the length of zarto:name="/". The first match belongs to the recent
    // file, so that entry loses its name and the recent folder keeps its own.
    noName.replace(noName.find("zarto:name=\"/\""), 14, "");
    // The rows are text cut short, a document without settings, a coordinate without y, an
    // AutoOpen element without its attribute, and a recent file without a name. A missing
    // attribute ends the read, unlike a coordinate that is present but no number.
    const Case cases[] = {
        {"<zarto:document", "E020"},
        {"<zarto:document xmlns:zarto=\"u\"/>", "E020"},
        {settingsFile("/", "/", "<zarto:Coordinates zarto:x=\"1.0\"/>", yes, mainWindowElement), "E020"},
        {settingsFile("/", "/", at, "<zarto:AutoOpen/>", mainWindowElement), "E020"},
        {noName, "E020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log lasts for the whole test, so it is emptied for each row to keep the count at
        // one.
        log.clear();
        writeText(settingsPath(), c.text);
        ZartoSettings s;
        EXPECT_FALSE(s.reader().readFromFile());
        ASSERT_EQ(log.reports().size(), 1u);
        EXPECT_EQ(log.reports()[0].code, c.code);
    }

    log.clear();
    fs::remove(settingsPath());
    // A folder in the place of the file exists but cannot be read as one, and that is reported.
    // When nothing is there at all, read() logs nothing. The file has to be removed first to free
    // the name.
    fs::create_directory(settingsPath());
    ZartoSettings folder;
    EXPECT_FALSE(folder.reader().readFromFile());
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E017", "Brisvale settings file not found exception"}}));
}

TEST_F(ZartoSettingsTest, AFileThatCannotBeWrittenIsReported) {
    // The parent folders do not exist and the writer does not create them, so opening the file
    // fails.
    ZartoSettings s((home.path() / "no" / "such" / "brisvale.xml").string());
    EXPECT_FALSE(s.writer().writeToFile());
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E015", "Brisvale settings file write exception"}}));
}

TEST_F(ZartoSettingsTest, AddFileMovesTheFileAndItsFolderToTheFront) {
    fs::create_directory(home.path() / "sub");
    // The paths are resolved beforehand so that they equal the form in which addFile keeps them.
    const std::string a = canon(touch("a.zrt"));
    const std::string b = canon(touch("sub/b.zrt"));
    const std::string c = canon(touch("c.zrt"));
    ZartoSettings s;
    s.addFile(a);
    s.addFile(b);
    s.addFile(c);
    EXPECT_EQ(s.recentFiles, (std::vector<std::string>{c, b, a}));
    // Folders follow their files: after a the list is home, after b it is sub, home, and after c
    // home moves back to the front. It is not listed twice.
    EXPECT_EQ(s.recentDirectories, (std::vector<std::string>{canon(home.path()), canon(home.path() / "sub")}));
    // A file in second place moves to the front; the list keeps its length.
    s.addFile(b);
    EXPECT_EQ(s.recentFiles, (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(s.recentDirectories, (std::vector<std::string>{canon(home.path() / "sub"), canon(home.path())}));
    // Reached through "." parts and a link it is the same entry.
    fs::create_symlink(home.path() / "sub", home.path() / "link");
    s.addFile((home.path() / "." / "link" / "b.zrt").string());
    // The path resolves to b, which is already in front, so nothing moves and nothing is added.
    EXPECT_EQ(s.recentFiles, (std::vector<std::string>{b, c, a}));
    // A file that does not exist is not taken into the list.
    s.addFile((home.path() / "missing.zrt").string());
    EXPECT_EQ(s.recentFiles.size(), 3u);
}

}  // namespace
}  // namespace zarto::io::settings
