/*
 * Checks how a package builder reads, saves, exports and clones a package, mostly against a fake
 * format that records its calls and can be told to fail at a chosen step. The fixture gives each
 * test its own data folder, an undo history and a log of reports. A typical test opens a builder,
 * steers the fake, saves, and then compares three things: the files in the folder, the history's
 * modified state and the reported codes. A failed save must leave all of the old state in place,
 * and a successful one must leave no temporary file. The last test runs without the fake, on the
 * program's own reader and writer.
 */
#include "zarto/sys/actions/PackageBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/FakeToolkit.h"
#include "support/FakeZrtFormat.h"
#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::actions {
namespace {

namespace fs = std::filesystem;
using doc::core::makeRef;
using doc::core::Ref;
using test::FakeZrtFormat;
using util::FileDesc;

// Lists one level only, and a subfolder counts as a name like a file does. The set makes
// comparisons independent of the order in which the directory is walked, so a leftover temporary
// file shows up as one name too many.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// can be read back on the next line. An existing file is truncated first.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Holds what a builder needs around it. The members outlive the builders, which are locals of the
// tests, so a builder can work with the format and the history until it goes.
class PackageBuilderTest : public test::TempHomeTest {
protected:
    PackageBuilderTest() {
        dir = home.path() / "data";
        fs::create_directories(dir);
    }
    // A builder that has read dir/a.zrt (old bytes on disk), with one
    // unsaved change on its undo stack.
    Ref<PackageBuilder> openedBuilder() {
        // These bytes are no package. That does not matter here, because the fake reader's answer
        // does not depend on the file: the reading test gets a package for an r.zrt that is not on
        // disk.
        writeFile(dir / "a.zrt", "old bytes");
        auto builder = makeRef<PackageBuilder>(FileDesc::newDesc((dir / "a.zrt").string()), factory, format);
        builder->buildPackageFromZRT();
        builder->operationsManager(&history);
        // One executed operation makes the history modified, so a test can tell a save that
        // cleared this state from one that left it.
        history.exec(makeRef<op::core::Operation>());
        return builder;
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    // Passed to the builders and changed afterwards: a test sets failAt or bytes on it after
    // construction, and the builder's next save follows. What the writer was asked to do is read
    // back from the same object.
    FakeZrtFormat format;
    op::core::OperationsManager history;
    test::ScopedTestLogger log;
    fs::path dir;
};

TEST_F(PackageBuilderTest, NewPackageHasOneBookOnePageAndTheDefaultFile) {
    // The flag decides only isCreatedNew; isNew is true either way, since neither package has been
    // saved yet.
    for (bool createdNew : {true, false}) {
        auto builder = PackageBuilder::newPackageBuilder(createdNew, factory, format);
        ASSERT_NE(builder->package(), nullptr);
        ASSERT_EQ(builder->package()->children().count(), 1);
        auto& book = static_cast<doc::core::CoreBook&>(*builder->package()->children().get(0));
        EXPECT_EQ(book.name(), "New Book");
        EXPECT_EQ(book.pageCount(), 1);
        EXPECT_TRUE(builder->isNew());
        EXPECT_EQ(builder->isCreatedNew(), createdNew);
        EXPECT_EQ(builder->fileDesc().fileNameAndExtString(), "New Package.zrt");
        EXPECT_EQ(builder->fileDesc().dir(), util::ZrtFileSystem::newPackageFolder());
        EXPECT_EQ(builder->factory(), factory.get());
    }
}

TEST_F(PackageBuilderTest, SaveReplacesTheFileThroughATemporaryOneInTheSameFolder) {
    auto builder = openedBuilder();
    ASSERT_TRUE(history.isModified());

    EXPECT_TRUE(builder->saveCurrentToFileZip());

    EXPECT_EQ(filesIn(dir), std::set<std::string>{"a.zrt"});
    EXPECT_EQ(test::fileText(dir / "a.zrt"), format.bytes);
    EXPECT_EQ(builder->fileDesc().fullPath(), (dir / "a.zrt").string());
    EXPECT_FALSE(builder->isNew());
    EXPECT_FALSE(history.isModified());
    // With both indexes at -1 the operation executed in openedBuilder is off the stack: a save
    // empties the undo history and does not just mark it as saved.
    EXPECT_EQ(history.topIndex(), -1);
    EXPECT_EQ(history.topMostIndex(), -1);
    // The writer read fonts from the old file and wrote a UUID-named file beside it.
    ASSERT_EQ(format.targets.size(), 1u);
    EXPECT_EQ(format.sources[0], (dir / "a.zrt").string());
    const fs::path temp(format.targets[0]);
    // The same folder keeps both names on one file system, where a rename can replace the target
    // in one step. Across file systems it would fail.
    EXPECT_EQ(temp.parent_path(), dir);
    EXPECT_EQ(temp.extension(), ".zrt");
    // A UUID as text is 32 hexadecimal digits and 4 hyphens, 36 characters.
    EXPECT_EQ(temp.stem().string().size(), 36u);
    EXPECT_EQ(format.visited, (std::vector<std::string>{"bookStart", "book", "page", "pageEnd", "bookEnd"}));
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(PackageBuilderTest, AFailureAtAnyStepKeepsTheOldFileAndTheUnsavedState) {
    // A step of the writer that fails, paired with the code that must be the first one reported
    // for it.
    struct Case {
        FakeZrtFormat::FailAt step;
        const char* code;
    };
    for (const Case& c : {Case{FakeZrtFormat::FailAt::open, "E042"}, Case{FakeZrtFormat::FailAt::visit, "E030"},
                          Case{FakeZrtFormat::FailAt::saveFonts, "E044"}, Case{FakeZrtFormat::FailAt::close, "E043"}}) {
        SCOPED_TRACE(c.code);
        // The log and the history belong to the fixture and carry over from row to row. Without
        // clearing them, front() would still give the first row's code and the history would hold
        // the earlier row's operation.
        log.clear();
        history.discardHistory();
        auto builder = openedBuilder();
        format.failAt = c.step;
        // Save As is aimed at a.zrt itself, so the same expectations hold for both ways of saving.
        // The second attempt also runs on a builder whose first save has just failed.
        for (bool saveAs : {false, true}) {
            const bool ok =
                saveAs ? builder->saveToFileZip(FileDesc(dir.string(), "a", "zrt")) : builder->saveCurrentToFileZip();
            EXPECT_FALSE(ok);
            EXPECT_EQ(test::fileText(dir / "a.zrt"), "old bytes");
            EXPECT_EQ(filesIn(dir), std::set<std::string>{"a.zrt"});
            EXPECT_TRUE(history.isModified());
            EXPECT_EQ(builder->fileDesc().fullPath(), (dir / "a.zrt").string());
        }
        ASSERT_FALSE(log.reports().empty());
        EXPECT_EQ(log.reports().front().code, c.code);
    }
}

TEST_F(PackageBuilderTest, AFailedSaveOfANewPackageKeepsItNew) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory, format);
    format.failAt = FakeZrtFormat::FailAt::close;
    EXPECT_FALSE(builder->saveToFileZip(FileDesc(dir.string(), "b", "zrt")));
    EXPECT_TRUE(builder->isNew());
    EXPECT_EQ(builder->fileDesc().name(), "New Package");
    // Neither b.zrt nor the temporary file is there, although the failure comes as late as the
    // closing of the writer.
    EXPECT_TRUE(filesIn(dir).empty());
}

TEST_F(PackageBuilderTest, AFailedRenameKeepsWhatWasThereAndRemovesTheTemporaryFile) {
    // A folder with content in the file's place: renaming a file over it fails, for root too.
    auto builder = openedBuilder();
    // The package was read before this point, so taking its file away disturbs only the coming
    // rename; the fake writer itself is not told to fail.
    fs::remove(dir / "a.zrt");
    fs::create_directories(dir / "a.zrt");
    writeFile(dir / "a.zrt" / "keep", "kept");

    EXPECT_FALSE(builder->saveCurrentToFileZip());

    EXPECT_EQ(filesIn(dir), std::set<std::string>{"a.zrt"});
    EXPECT_EQ(test::fileText(dir / "a.zrt" / "keep"), "kept");
    EXPECT_TRUE(history.isModified());
    ASSERT_EQ(log.reports().size(), 1u);
    // A failed rename shares its code with a failed close, and it is reported once.
    EXPECT_EQ(log.reports()[0].code, "E043");
}

TEST_F(PackageBuilderTest, SaveAsNamesTheNewFileAndClearsNew) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory, format);
    builder->operationsManager(&history);
    history.exec(makeRef<op::core::Operation>());
    writeFile(dir / "b.zrt", "someone else's bytes");

    EXPECT_TRUE(builder->saveToFileZip(FileDesc(dir.string(), "b", "zrt")));

    EXPECT_FALSE(builder->isNew());
    // The two flags part here: a successful save clears isNew, while isCreatedNew keeps the value
    // the builder was made with.
    EXPECT_TRUE(builder->isCreatedNew());
    EXPECT_EQ(builder->fileDesc().fullPath(), (dir / "b.zrt").string());
    EXPECT_EQ(filesIn(dir), std::set<std::string>{"b.zrt"});
    EXPECT_EQ(test::fileText(dir / "b.zrt"), format.bytes);
    EXPECT_FALSE(history.isModified());
}

TEST_F(PackageBuilderTest, ExportNamesTheFileAfterTheBookBesideThePackage) {
    auto builder = openedBuilder();
    auto& book = static_cast<doc::core::CoreBook&>(*builder->package()->children().get(0));
    book.name("My Book");
    fs::create_directories(dir / "d");
    // Save As moves the builder's file description to d/p.zrt. The exports below therefore land in
    // d and read from p.zrt, not from a.zrt where the package was opened.
    ASSERT_TRUE(builder->saveToFileZip(FileDesc((dir / "d").string(), "p", "zrt")));

    // The Mobi export gives the KF8 name and the next one the EPUB3 name, both with the extension
    // .epub. The space in the book's name becomes an underscore and the quality 0.0f is written as
    // 0.0.
    EXPECT_TRUE(PackageBuilder::saveCurrentBookAsMobi(book, *builder, false, 0.0f));
    EXPECT_TRUE(PackageBuilder::saveCurrentBookAsEpub(book, *builder, false, 0.0f));

    ASSERT_EQ(format.ebooks.size(), 2u);
    EXPECT_TRUE(format.ebooks[0].mobi);
    EXPECT_FALSE(format.ebooks[1].mobi);
    // Written beside the package under a passing name, then renamed.
    EXPECT_EQ(filesIn(dir / "d"), (std::set<std::string>{"My_Book-0.0-EPUB3.epub", "My_Book-0.0-KF8.epub", "p.zrt"}));
    for (const auto& run : format.ebooks) {
        EXPECT_EQ(fs::path(run.target).parent_path(), dir / "d");
        EXPECT_EQ(fs::path(run.target).extension(), ".epub");
        EXPECT_EQ(run.source, (dir / "d" / "p.zrt").string());
        EXPECT_TRUE(run.embedFonts);
        EXPECT_TRUE(run.opened && run.closed);
        EXPECT_EQ(run.visited, (std::vector<std::string>{"bookStart", "book", "page", "pageEnd", "bookEnd"}));
    }
}

TEST_F(PackageBuilderTest, ExportFileNamesNeverLeaveTheFolder) {
    auto book = doc::core::CoreBook::brandNew();
    struct Case {
        // A std::string and not a const char*, because one name holds a NUL. That row passes the
        // length 7 so the text is not cut there: t, tab, n, newline, z, NUL and the exclamation
        // mark.
        std::string name;
        float quality;
        const char* word;
        std::string expected;
    };
    // Separators and control characters each become one underscore. Dots are replaced only when
    // they are the whole name: "../x" gives ".._x", which is a plain file name, but ".." gives
    // "__". The quality is printed as a short float: 0.85f must read 0.85, where widening it to
    // double and printing all digits would give 0.8500000238.
    const Case cases[] = {
        {"My Book", 0.0f, "EPUB3", "My_Book-0.0-EPUB3"},
        {"../x", 0.0f, "KF8", ".._x-0.0-KF8"},
        {"a/b\\c", 0.0f, "KF8", "a_b_c-0.0-KF8"},
        {std::string("t\tn\nz\0!", 7), 0.0f, "KF8", "t_n_z_!-0.0-KF8"},
        {"..", 0.0f, "KF8", "__-0.0-KF8"},
        {".", 0.0f, "KF8", "_-0.0-KF8"},
        {"Q", 0.85f, "EPUB3", "Q-0.85-EPUB3"},
        {"", 1.0f, "EPUB3", "-1.0-EPUB3"},
    };
    for (const Case& c : cases) {
        book->name(c.name);
        EXPECT_EQ(PackageBuilder::buildExportFileName(*book, c.word, c.quality), c.expected);
    }
}

TEST_F(PackageBuilderTest, ReadingKeepsThePackageOnlyWhenTheReaderGaveOne) {
    const auto desc = FileDesc::newDesc((dir / "r.zrt").string());
    {
        auto builder = makeRef<PackageBuilder>(desc, factory, format);
        // The call returns the builder itself so that it can be chained, and it does so after a
        // failed read too, as the throwing case below shows.
        EXPECT_EQ(&builder->buildPackageFromZRT(), builder.get());
        EXPECT_NE(builder->package(), nullptr);
        EXPECT_FALSE(builder->isNew());
        EXPECT_EQ(builder->fileDesc().fullPath(), (dir / "r.zrt").string());
    }
    format.readerAnswer = FakeZrtFormat::ReaderAnswer::nothing;
    {
        auto builder = makeRef<PackageBuilder>(desc, factory, format);
        builder->buildPackageFromZRT();
        EXPECT_EQ(builder->package(), nullptr);
        EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E004", "Build ZRT IO exception"}}));
    }
    // The reports are compared as a whole list, so the E004 of the case before has to go first.
    log.clear();
    // The reader's exception stays inside buildPackageFromZRT: it becomes the report E011, and the
    // package stays null.
    format.readerAnswer = FakeZrtFormat::ReaderAnswer::throws;
    {
        auto builder = makeRef<PackageBuilder>(desc, factory, format);
        EXPECT_EQ(&builder->buildPackageFromZRT(), builder.get());
        EXPECT_EQ(builder->package(), nullptr);
        EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E011", "Build ZRT package exception"}}));
    }
}

TEST_F(PackageBuilderTest, TheSavedFileKeepsItsPermissionsAndItsLink) {
    auto builder = openedBuilder();
    // Set between opening and saving. The rename puts a newly created file in place of this one,
    // so the owner-only bits survive only if the save carries them over.
    fs::permissions(dir / "a.zrt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(builder->saveCurrentToFileZip());
    EXPECT_EQ(fs::status(dir / "a.zrt").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Saved through a link in another folder: the file behind it gets the bytes.
    fs::create_directories(dir / "links");
    fs::create_symlink(dir / "a.zrt", dir / "links" / "l.zrt");
    // Bytes unlike those of the first save, so the check on a.zrt proves that this second save
    // reached it.
    format.bytes = "through the link";
    ASSERT_TRUE(builder->saveToFileZip(FileDesc((dir / "links").string(), "l", "zrt")));
    // A rename onto the link's own path would replace the link with a plain file and leave a.zrt
    // as it was. The save has to find the file behind the link and replace that one.
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "l.zrt"));
    EXPECT_EQ(test::fileText(dir / "a.zrt"), "through the link");
    EXPECT_EQ(filesIn(dir / "links"), std::set<std::string>{"l.zrt"});
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"a.zrt", "links"}));
    // The description keeps the path the user chose, the link's, and not the path it leads to.
    EXPECT_EQ(builder->fileDesc().fullPath(), (dir / "links" / "l.zrt").string());
}

TEST_F(PackageBuilderTest, ACloneHoldsNothing) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory, format);
    auto clone = doc::core::refCast<PackageBuilder>(builder->cloneZRT());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->oid(), builder->oid());
    EXPECT_EQ(clone->package(), nullptr);
    EXPECT_EQ(clone->factory(), nullptr);
    EXPECT_FALSE(clone->isNew());
    // Without a package the save answers false and reports nothing: the list checked below holds
    // only the E011 of the read that follows.
    EXPECT_FALSE(clone->saveCurrentToFileZip());
    EXPECT_EQ(clone->buildPackageFromZRT().package(), nullptr);
    EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E011", "Build ZRT package exception"}}));
    sys::util::TabbedStream s;
    builder->printMid(s);
    EXPECT_EQ(s.toString(), "[New Package]");
}

TEST_F(PackageBuilderTest, TheProgramsOwnReaderAndWriterAreTheDefault) {
    writeFile(dir / "a.zrt", "old bytes");
    auto builder = makeRef<PackageBuilder>(FileDesc::newDesc((dir / "a.zrt").string()), factory);
    builder->buildPackageFromZRT();  // not a zip: the reader reports it
    EXPECT_EQ(builder->package(), nullptr);
    EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E004", "Build ZRT IO exception"}}));

    // The document writer replaces the file with a package.
    auto fresh = PackageBuilder::newPackageBuilder(true, factory);
    // This builder has not read a.zrt, yet it replaces the file there. The four bytes checked next
    // are the signature that opens a zip's local file header.
    EXPECT_TRUE(fresh->saveToFileZip(FileDesc(dir.string(), "a", "zrt")));
    EXPECT_EQ(test::fileText(dir / "a.zrt").substr(0, 4), std::string("PK\x03\x04"));
    EXPECT_EQ(filesIn(dir), std::set<std::string>{"a.zrt"});
    EXPECT_FALSE(fresh->isNew());
}

}  // namespace
}  // namespace zarto::sys::actions
