// The file chooser's model over fake panels and a recording dialog:
// listing, clicks and modes, and the OK steps of open, save as and add pages.
#include "zarto/sys/file/FileManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/PanelFakes.h"
#include "support/TestLogger.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::file {
namespace {

namespace fs = std::filesystem;
using app::inter::ChooserAnswer;
using util::ZrtFileSystem;

// Takes the place of the toolkit's dialog: it remembers the last geometry, counts the refreshes
// and gives a prepared answer. The questions are kept, so a test can also show that none was
// asked.
class RecordingDialog : public app::inter::FileChooserDialog_I {
public:
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    int refreshes = 0;
    ChooserAnswer answer = ChooserAnswer::cancel;
    std::vector<std::string> questions;

    void setDialogGeometry(int x_, int y_, int w, int h) override {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }
    void refresh() override { ++refreshes; }
    void showDialog() override { visible = true; }
    void hideDialog() override { visible = false; }
    ChooserAnswer askYesNoCancel(const std::string& q) override {
        questions.push_back(q);
        return answer;
    }
};

// Replaces what the file held. The stream closes on return, so the bytes can be read back at once;
// binary mode keeps them unchanged.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The form in which the recent lists hold their paths. The weak variant also accepts a path whose
// last parts do not exist.
std::string canon(const fs::path& p) { return fs::weakly_canonical(p).string(); }

// Joins a desk, a recording dialog and the file manager under test, with an empty folder "p" in
// the temporary home to work in.
class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest() {
        // Makes the zrt folder, where the chooser starts as long as no recent folder is stored.
        ZrtFileSystem::buildZrtFileStructure();
        // Lets the facade's save and add pages commands find this chooser. All members are built
        // before this body runs, so the address is valid.
        desk.root.window.files = &files;
        dir = desk.home.path() / "p";
        fs::create_directory(dir);
    }
    // The members go in reverse order, files before desk, so the window must let go of the pointer
    // while both still exist.
    ~FileManagerTest() override { desk.root.window.files = nullptr; }

    // A package read from a file in the folder, with one undoable change.
    test::FakePackagePanel& openChanged(const std::string& name) {
        // The fake format supplies the package whatever the file holds. The text is a marker: as
        // long as it can be read back, nobody has written to the file.
        writeText(dir / name, "old bytes");
        auto& panel = desk.open((dir / name).string(), {2});
        desk.ua.addPageAction();
        return panel;
    }
    // Only builds the path; the file need not exist.
    ZrtFile inDir(const std::string& name) const { return ZrtFile(dir / name); }
    // The recent lists as the settings file holds them now.
    struct Stored {
        std::vector<std::string> recentFiles, recentDirectories;
    };
    // Reads the settings file into a fresh object, so the tests see what reached the disk and not
    // what the manager holds in memory.
    Stored storedSettings() const {
        io::settings::ZartoSettings s;
        s.read();
        return {s.recentFiles, s.recentDirectories};
    }

    // The order matters: files is built from desk.ua and the address of dialog, so both stand
    // before it and outlive it.
    test::Desk desk;
    test::ScopedTestLogger log;
    RecordingDialog dialog;
    FileManager files{desk.ua, &dialog};
    fs::path dir;
};

TEST_F(FileManagerTest, ListsFoldersAndFilteredFilesInCodeOrderForEveryUse) {
    // Four names to try the filter and the order: two ordinary packages, one of them in upper
    // case, a text file to be left out and a name with the suffix but no dot.
    for (const char* name : {"a.zrt", "B.zrt", "notes.txt", "Xzrt"}) writeText(dir / name, "");
    fs::create_directory(dir / "c");
    AbsFileChooserDialogCustomizer* uses[] = {&files.openCustomizer(), &files.saveAsCustomizer(),
                                              &files.addPagesCustomizer()};
    for (AbsFileChooserDialogCustomizer* use : uses) {
        files.setCurrentCustomizer(*use);
        files.show();
        // show() starts in a default or recent folder, so each round has to go to the test's own
        // folder first.
        files.recentDirListDoubleClicked(ZrtFile(dir));
        // The filter is a plain suffix: Xzrt passes too.
        EXPECT_EQ(files.fileList(), (std::vector<std::string>{"B.zrt", "Xzrt", "a.zrt", "c"})) << use->dialogTitle();
    }
    // A folder that does not exist gives an empty list, not an error.
    files.recentDirListDoubleClicked(ZrtFile(dir / "missing"));
    EXPECT_TRUE(files.fileList().empty());
}

TEST_F(FileManagerTest, BaseNames) {
    // Only the part from the last dot is cut: "a.b.zrt" keeps "a.b", a name without a dot stays
    // whole, and ".zrt" leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.zrt", "a.b"}, {"readme", "readme"}, {"book.zrt", "book"}, {".zrt", ""}, {"", ""}};
    for (const auto& [name, base] : cases) EXPECT_EQ(FileManager::getBaseName(name), base) << name;
}

TEST_F(FileManagerTest, ClicksMoveBetweenTheModes) {
    writeText(dir / "a.zrt", "");
    fs::create_directory(dir / "c");
    files.setCurrentCustomizer(files.addPagesCustomizer());  // OK does nothing without a book
    files.show();
    const FileSelectionModel& m = files.selectionModel();
    // The states met in this test are 11 for browsing a folder, 12 for an existing file chosen and
    // 13 for a name typed in.
    EXPECT_EQ(m.state(), 11);

    files.fileListClicked(inDir("a.zrt"));
    EXPECT_EQ(m.state(), 12);
    EXPECT_EQ(m.selectedFile()->path(), dir / "a.zrt");
    // Choosing a file also makes its parent the current folder.
    EXPECT_EQ(m.currentFolder()->getAbsolutePath(), dir.string());

    files.fileNameTyped("book");
    EXPECT_EQ(m.state(), 13);
    // The typed name is joined to the current folder and gets the .zrt suffix: "book" becomes
    // p/book.zrt.
    EXPECT_EQ(m.existingOrTypedInFile(), (dir / "book.zrt").string());
    EXPECT_FALSE(fs::exists(dir / "book.zrt"));  // only the path is made

    files.fileListClicked(inDir("c"));  // a folder: browsing, typed name cleared
    EXPECT_EQ(m.state(), 11);
    EXPECT_EQ(m.typedName(), "");
    EXPECT_EQ(m.existingOrTypedInFile(), std::nullopt);

    files.fileListDoubleClicked(inDir("c"));
    EXPECT_EQ(m.state(), 11);
    EXPECT_EQ(m.currentFolder()->getAbsolutePath(), (dir / "c").string());

    // The current folder is c at this point. A recent file brings its own folder along, so the
    // model moves back to p.
    files.recentFileListClicked(inDir("a.zrt"));
    EXPECT_EQ(m.state(), 12);
    EXPECT_EQ(m.currentFolder()->getAbsolutePath(), dir.string());

    files.recentDirListDoubleClicked(ZrtFile(dir / "c"));
    EXPECT_EQ(m.state(), 11);
    files.upFolder();
    EXPECT_EQ(m.currentFolder()->getAbsolutePath(), dir.string());

    // A vanished recent file does nothing on a double click.
    const int before = dialog.refreshes;
    // The refresh counter shows that the click was dropped before the dialog was touched; an
    // unchanged state alone would not prove that.
    files.recentFileListDoubleClicked(inDir("gone.zrt"));
    EXPECT_EQ(dialog.refreshes, before);
    EXPECT_EQ(m.state(), 11);
}

TEST_F(FileManagerTest, UpStopsAtTheOneRootAndShowsRootsWhenThereAreTwo) {
    files.show();
    files.recentDirListDoubleClicked(ZrtFile("/"));
    EXPECT_FALSE(files.upEnabled());
    files.upFolder();
    EXPECT_EQ(files.selectionModel().currentFolder()->getAbsolutePath(), "/");

    // With two roots, "/" gains a level above it that lists them both. The list is shared by the
    // whole program, so it is put back below before other tests can see it.
    ZrtRootsDir::setRootsForTesting(std::vector<std::string>{"/", "/mnt/second"});
    EXPECT_TRUE(files.upEnabled());
    files.upFolder();
    const AbsZrtFile* roots = files.selectionModel().currentFolder();
    EXPECT_EQ(roots->getName(), "Roots");
    // The list of roots is not a folder on disk and has no path; callers have to expect an empty
    // value here.
    EXPECT_EQ(roots->getAbsolutePath(), std::nullopt);
    EXPECT_FALSE(files.upEnabled());
    EXPECT_EQ(files.fileList(), (std::vector<std::string>{"/", "/mnt/second"}));
    ZrtRootsDir::setRootsForTesting(std::nullopt);

    // Up towards a parent that does not exist changes nothing.
    FileSelectionModel model(files);
    model.setCurrentFolder(std::make_unique<ZrtFile>(dir));
    // Set by hand to something other than 11, so that a fall back to browsing would show.
    model.setState(12);
    model.upFolder(std::make_unique<ZrtFile>(dir / "no" / "such"));
    EXPECT_EQ(model.currentFolder()->getAbsolutePath(), dir.string());
    EXPECT_EQ(model.state(), 12);
}

TEST_F(FileManagerTest, ShowStartsInTheFirstRecentFolderElseZrtElseHome) {
    // The temporary home has no recent folders stored yet, so the zrt folder is the first choice
    // that applies.
    files.show();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(files.selectionModel().currentFolder()->getAbsolutePath(), canon(ZrtFileSystem::zrtFolder()));
    // Removing it takes away the second choice and leaves the user's home. This call deletes a
    // folder only when it is empty.
    fs::remove(ZrtFileSystem::zrtFolder());
    files.show();
    EXPECT_EQ(files.selectionModel().currentFolder()->getAbsolutePath(), ZrtFileSystem::userHome());
    // Written through a separate settings object, so show() finds the folder only by reading the
    // file again.
    io::settings::ZartoSettings s;
    s.recentDirectories = {dir.string()};
    ASSERT_TRUE(s.writer().writeToFile());
    files.show();
    EXPECT_EQ(files.selectionModel().currentFolder()->getAbsolutePath(), dir.string());
}

TEST_F(FileManagerTest, StoredGeometryGivesTheDialogItsPlaceWithDefaults) {
    struct Case {
        double x, y, width, height;
        FileManager::Geometry expected;
    };
    // Fractions are dropped, 123.9 to 123 and 700.5 to 700. A width of 0 and a height of -5 give
    // the defaults 800 and 790. In the second row an x of 0 and a y too large for an int both give
    // 500.
    const Case cases[] = {{123.9, 40.0, 0.0, -5.0, {123, 40, 800, 790}},
                          {0.0, 1e12, 1000.0, 700.5, {500, 500, 1000, 700}}};
    for (const Case& c : cases) {
        files.settings().fileChooserX = c.x;
        files.settings().fileChooserY = c.y;
        files.settings().fileChooserWidth = c.width;
        files.settings().fileChooserHeight = c.height;
        // Setting the dialog is what applies the geometry, so the four settings are filled in
        // before it.
        files.setDialog(&dialog);
        EXPECT_EQ(dialog.x, c.expected.x);
        EXPECT_EQ(dialog.y, c.expected.y);
        EXPECT_EQ(dialog.width, c.expected.width);
        EXPECT_EQ(dialog.height, c.expected.height);
    }
}

TEST_F(FileManagerTest, OkWithNothingChosenDoesNothingAndTheChooserStays) {
    desk.ua.newPackageAction();
    files.showSaveAs();
    files.okPressed();
    // An empty typed name counts as no choice, the same as typing nothing.
    files.fileNameTyped("");
    files.okPressed();
    EXPECT_TRUE(dialog.visible);
    // targets lists what the fake format was asked to write, so an empty list means that no write
    // was even begun.
    EXPECT_TRUE(desk.format.targets.empty());
    EXPECT_TRUE(desk.root.activeFake()->packageBuilder->isNew());
}

TEST_F(FileManagerTest, SaveAsATypedNameWritesTheFileAndPutsItFirstInTheRecents) {
    desk.ua.newPackageAction();
    // Gives the history one step, so that its absence after the save means something.
    desk.ua.addPageAction();
    auto& panel = *desk.root.activeFake();
    desk.ua.saveAsFileActionZRT();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(&files.currentCustomizer(), &files.saveAsCustomizer());
    // The typed name is completed with the current folder, so the folder is chosen first.
    files.recentDirListDoubleClicked(ZrtFile(dir));
    files.fileNameTyped("book");
    files.okPressed();

    EXPECT_EQ(test::fileText(dir / "book.zrt"), desk.format.bytes);
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(dialog.questions.empty());
    // After a save the package belongs to the new file and starts a fresh history; nothing done
    // before the save can be undone.
    EXPECT_FALSE(panel.packageBuilder->isNew());
    EXPECT_EQ(panel.packageBuilder->fileDesc().fullPath(), (dir / "book.zrt").string());
    EXPECT_FALSE(panel.manager->canUndo());
    EXPECT_FALSE(panel.manager->isModified());
    const auto stored = storedSettings();
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(stored.recentFiles.empty());
    EXPECT_EQ(stored.recentFiles.front(), canon(dir / "book.zrt"));
    EXPECT_EQ(stored.recentDirectories.front(), canon(dir));
}

TEST_F(FileManagerTest, AFailedSaveAsKeepsTheHistoryAndLeavesNoFileAndNoRecent) {
    desk.ua.newPackageAction();
    desk.ua.addPageAction();
    auto& panel = *desk.root.activeFake();
    // Makes the fake format fail the write, so the save ends without a finished file.
    desk.format.failAt = test::FakeZrtFormat::FailAt::visit;
    files.showSaveAs();
    files.recentDirListDoubleClicked(ZrtFile(dir));
    files.fileNameTyped("book");
    files.okPressed();
    EXPECT_FALSE(fs::exists(dir / "book.zrt"));
    // The package must be exactly as it was: still without a file, still modified and with its
    // step to undo, so the user can try again.
    EXPECT_TRUE(panel.packageBuilder->isNew());
    EXPECT_TRUE(panel.manager->canUndo());
    EXPECT_TRUE(panel.manager->isModified());
    const auto stored = storedSettings();
    // Looks through the whole list, not just the front, because a failed save must not leave its
    // folder anywhere in it.
    EXPECT_TRUE(std::find(stored.recentDirectories.begin(), stored.recentDirectories.end(), canon(dir)) ==
                stored.recentDirectories.end());
}

TEST_F(FileManagerTest, TheOwnFileAsksAndOnlyYesSavesThroughATemporaryFile) {
    struct Case {
        ChooserAnswer answer;
        std::string chosen;  // relative to the folder, or through a link
        bool saved;
    };
    // A second road to the same folder. The last case reaches own.zrt through it, and the question
    // must still be asked, so comparing the path texts would not be enough.
    fs::create_directory_symlink(dir, desk.home.path() / "link");
    const Case cases[] = {{ChooserAnswer::no, "own.zrt", false},
                          {ChooserAnswer::cancel, "own.zrt", false},
                          {ChooserAnswer::yes, "own.zrt", true},
                          {ChooserAnswer::yes, "../link/./own.zrt", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Each round writes the old bytes again and opens the package afresh; the close at the end
        // of the loop keeps the rounds apart.
        auto& panel = openChanged("own.zrt");
        desk.format.targets.clear();
        dialog.questions.clear();
        dialog.answer = c.answer;
        files.showSaveAs();
        files.recentFileListClicked(inDir(c.chosen));
        files.okPressed();
        ASSERT_EQ(dialog.questions.size(), 1u);
        // The question names the path as it was chosen, with its link and dots, not the resolved
        // one.
        EXPECT_EQ(dialog.questions[0], "File: " + (dir / c.chosen).string() + "exists, Overwrite?");
        // The chooser closes after all three answers, also when nothing was saved.
        EXPECT_FALSE(dialog.visible);
        EXPECT_EQ(test::fileText(dir / "own.zrt"), c.saved ? desk.format.bytes : "old bytes");
        // Only a save drops the history; after no or cancel the added page can still be undone.
        EXPECT_EQ(panel.manager->canUndo(), !c.saved);
        if (c.saved) {
            ASSERT_EQ(desk.format.targets.size(), 1u);
            // The format wrote to some other path, yet own.zrt holds the new bytes: the finished
            // file takes the place of the old one, which is not written over piece by piece.
            EXPECT_NE(desk.format.targets[0], (dir / "own.zrt").string());
        } else {
            EXPECT_TRUE(desk.format.targets.empty());
        }
        desk.ua.closeCurrentBook();
    }
}

TEST_F(FileManagerTest, AnotherExistingFileIsReplacedWithoutAQuestion) {
    openChanged("own.zrt");
    writeText(dir / "other.zrt", "other bytes");
    files.showSaveAs();
    // A double click on a file chooses it and presses OK in one go.
    files.fileListDoubleClicked(inDir("other.zrt"));
    EXPECT_TRUE(dialog.questions.empty());
    EXPECT_EQ(test::fileText(dir / "other.zrt"), desk.format.bytes);
    // The file the package came from keeps its bytes; from now on the package belongs to
    // other.zrt.
    EXPECT_EQ(test::fileText(dir / "own.zrt"), "old bytes");
    EXPECT_EQ(desk.root.activeFake()->packageBuilder->fileDesc().fullPath(), (dir / "other.zrt").string());
}

TEST_F(FileManagerTest, SaveAsActsOnThePanelOfWhenTheChooserOpened) {
    auto& first = openChanged("first.zrt");
    files.showSaveAs();
    // Opening a second package makes it the active one while the chooser still stands for the
    // first.
    auto& second = openChanged("second.zrt");
    files.recentDirListDoubleClicked(ZrtFile(dir));
    files.fileNameTyped("copy");
    files.okPressed();
    EXPECT_EQ(first.packageBuilder->fileDesc().fullPath(), (dir / "copy.zrt").string());
    // The second package was not saved, so its history is untouched.
    EXPECT_TRUE(second.manager->canUndo());

    // Gone before OK: the chooser hides and nothing is written.
    files.showSaveAs();
    // The active package has not changed since the chooser opened, so this closes the very panel
    // the chooser would save.
    desk.ua.closeCurrentBook();
    files.fileNameTyped("late");
    files.okPressed();
    EXPECT_FALSE(fs::exists(dir / "late.zrt"));
    EXPECT_FALSE(dialog.visible);
}

TEST_F(FileManagerTest, SaveWithAFileDropsTheHistoryAndWithoutOneShowsTheChooser) {
    auto& panel = openChanged("own.zrt");
    // Turns the one step into a redo step, so the save is shown to drop that direction of the
    // history as well.
    desk.ua.undoAction();
    ASSERT_TRUE(panel.manager->canRedo());
    desk.ua.saveFileAction();
    EXPECT_FALSE(panel.manager->canUndo());
    EXPECT_FALSE(panel.manager->canRedo());
    EXPECT_FALSE(panel.manager->isModified());
    EXPECT_EQ(test::fileText(dir / "own.zrt"), desk.format.bytes);
    EXPECT_FALSE(dialog.visible);

    desk.ua.newPackageAction();
    desk.ua.addPageAction();
    auto& fresh = *desk.root.activeFake();
    // Forgets the write of the first save, so the empty list checked below speaks for the new
    // package alone.
    desk.format.targets.clear();
    desk.ua.saveFileAction();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(files.currentCustomizer().dialogTitle(), "Save As");
    files.hide();  // Cancel
    EXPECT_TRUE(desk.format.targets.empty());
    EXPECT_TRUE(fresh.packageBuilder->isNew());
    EXPECT_TRUE(fresh.manager->canUndo());
    EXPECT_TRUE(fresh.manager->isModified());
}

TEST_F(FileManagerTest, OpenAddsOnlyAReadFileToTheRecents) {
    // Empty files are enough, because the fake format decides what a reading gives.
    writeText(dir / "a.zrt", "");
    writeText(dir / "bad.zrt", "");
    files.showOpen();
    files.recentFileListDoubleClicked(inDir("a.zrt"));
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(desk.root.packagePanelCount(), 1);
    EXPECT_EQ(storedSettings().recentFiles, std::vector<std::string>{canon(dir / "a.zrt")});

    // From here on a reading yields no package, so the opening of bad.zrt fails.
    desk.format.readerAnswer = test::FakeZrtFormat::ReaderAnswer::nothing;
    files.showOpen();
    files.fileListDoubleClicked(inDir("bad.zrt"));
    EXPECT_FALSE(dialog.visible);
    // Still the single entry from before: the failed file was not added, and the good one was not
    // lost.
    EXPECT_EQ(storedSettings().recentFiles, std::vector<std::string>{canon(dir / "a.zrt")});
}

TEST_F(FileManagerTest, AddPagesNeedsAnOpenBookAndLeavesTheSettingsAlone) {
    writeText(dir / "more.zrt", "");
    // Shown directly, past the facade, which would refuse without a book. OK then has nothing to
    // add to: it hides the chooser and does not even read the file.
    files.showAddPages();
    files.recentFileListClicked(inDir("more.zrt"));
    files.okPressed();
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(desk.format.reads, 0);

    desk.ua.addPagesFromBook();  // no book: the chooser does not open
    EXPECT_FALSE(dialog.visible);

    auto& panel = openChanged("own.zrt");
    // Only growth is checked below, because the number of pages added depends on what the fake
    // package holds.
    const int pages = panel.active->shown->pageCount();
    desk.ua.addPagesFromBook();
    EXPECT_TRUE(dialog.visible);
    EXPECT_FALSE(files.addPagesCustomizer().autoOpenAvailable());
    files.recentFileListDoubleClicked(inDir("more.zrt"));
    EXPECT_FALSE(dialog.visible);
    EXPECT_GT(panel.active->shown->pageCount(), pages);
    // The check for an empty list comes first, so front() is called only when there is an entry.
    EXPECT_TRUE(storedSettings().recentFiles.empty() ||
                storedSettings().recentFiles.front() != canon(dir / "more.zrt"));
}

TEST_F(FileManagerTest, ExportsGoThroughTheActiveBooksBuilder) {
    desk.ua.saveBookAsEPUB3();  // nothing open: nothing happens
    EXPECT_TRUE(desk.format.ebooks.empty());
    openChanged("own.zrt");
    desk.ua.saveBookAsEPUB3();
    desk.ua.saveBookAsKF8();
    ASSERT_EQ(desk.format.ebooks.size(), 2u);
    // The exports are listed in the order they were asked for: EPUB3 first, then KF8, which is the
    // one that sets the mobi flag.
    EXPECT_FALSE(desk.format.ebooks[0].mobi);
    EXPECT_TRUE(desk.format.ebooks[1].mobi);
}

}  // namespace
}  // namespace zarto::sys::file
