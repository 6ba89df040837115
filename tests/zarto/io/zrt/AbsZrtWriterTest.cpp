/*
 * Saves packages as zip files in a temporary home and reads them back with ZipReader, the test zip
 * helpers, unzip and xmllint. The fixture supplies a folder, a fake toolkit with a font manager
 * that tests fill by hand, and a logger whose reports are compared exactly. Many tests save
 * through PackageBuilder; others drive a ZrtWriter themselves, where openZipFile comes first, then
 * the package walk or single entries, then the fonts, and closeZipFile last. The later tests
 * compare content deflated piece by piece with the whole text, and count the threads of the
 * process to show that no helper is left running.
 */
#include "zarto/io/zrt/AbsZrtWriter.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/UnwrittenPart.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtWriter.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::CellStyle;
using doc::core::CoreBook;
using doc::core::makeRef;
using doc::core::Ref;
using sys::actions::PackageBuilder;
using sys::central::AbsExtFont;
using sys::util::FileDesc;
using test::FakeFontManager;
using Report = test::TestLogger::Report;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after the call. Binary mode keeps the bytes as given.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// True only for exit status 0. A tool that is not installed gives false as well, so the tests
// calling this need unzip and xmllint on the path.
bool runs(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::vector<std::string> entryNames(const fs::path& file) {
    std::vector<std::string> out;
    for (const test::ZipEntryInfo& e : test::zipDirectory(file)) out.push_back(e.name);
    return out;
}

// Answers the new package for any file, as a reader of it would: the
// builder then counts as opened from that file. Writers are the program's.
class OpenedFormat : public ZrtFormat {
public:
    std::unique_ptr<ZrtVersionReader> newVersionReader(PackageBuilder& builder) override {
        return std::make_unique<Reader>(builder);
    }

private:
    struct Reader : ZrtVersionReader {
        using ZrtVersionReader::ZrtVersionReader;
        // Nothing is read from the file: the answer is a fresh package whatever the entries hold,
        // which is why tests get by with content such as "<old/>".
        Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory) override {
            return doc::core::CorePackage::newPackage(factory);
        }
    };
};

// A picture that writes fixed bytes, or fails as the encoder reports it.
class FakeImage : public doc::core::AbsToolkitImage {
public:
    explicit FakeImage(std::string bytes) : bytes_(std::move(bytes)) {}
    bool fails = false;
    // Counts the calls, so that a test can prove the encoder was not asked at all.
    int writes = 0;
    int32_t width() const override { return 1; }
    int32_t height() const override { return 1; }
    bool writePNG(sys::util::OutputStream& out) override {
        ++writes;
        // The failure is logged here, before false is returned. A writer adding a report of its
        // own would show up as a second one in the test that expects exactly one.
        if (fails) {
            sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E051", "Write PNG image exception"));
            return false;
        }
        out.write(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size());
        return true;
    }
    // Only the bytes are copied; a clone starts with fails unset and no writes counted.
    Ref<doc::core::CoreComponent> newClone() const override { return makeRef<FakeImage>(bytes_); }

private:
    std::string bytes_;
};

class AbsZrtWriterTest : public test::TempHomeTest {
protected:
    // The base class is constructed first, so its temporary home exists by the time the folder is
    // made inside it.
    AbsZrtWriterTest() {
        dir = home.path() / "docs";
        fs::create_directories(dir);
    }
    FileDesc fileIn(const char* name) const { return FileDesc(dir.string(), name, "zrt"); }
    // A new package whose book text uses the face.
    Ref<PackageBuilder> newBuilderUsing(const std::string& face) {
        auto builder = PackageBuilder::newPackageBuilder(true, factory);
        useFace(*builder, face);
        return builder;
    }
    // A package opened from dir/name.zrt, which holds the entries.
    Ref<PackageBuilder> openedBuilder(const char* name,
                                      const std::vector<std::pair<std::string, std::string>>& entries) {
        EXPECT_TRUE(test::writeStoredZip(dir / (std::string(name) + ".zrt"), entries));
        auto builder =
            makeRef<PackageBuilder>(FileDesc::newDesc((dir / (std::string(name) + ".zrt")).string()), factory, opened);
        // The builder was given the OpenedFormat, so this call takes its reader and the builder
        // stops being new while its package is still a fresh one.
        builder->buildPackageFromZRT();
        EXPECT_FALSE(builder->isNew());
        return builder;
    }
    static void useFace(PackageBuilder& builder, const std::string& face) {
        // The cast is unchecked. It relies on the package being one of the new packages made here,
        // whose first child is the book.
        auto& book = static_cast<CoreBook&>(*builder.package()->children().first());
        book.textStyle33(CellStyle::defaultStyle()->deriveFontName(face));
    }
    // Valid only for builders made with the fixture's factory, because the cast to the fake
    // manager is unchecked.
    static FakeFontManager& fontsOf(PackageBuilder& builder) {
        return static_cast<FakeFontManager&>(*builder.package()->fontManager());
    }
    // A missing entry comes back as "<missing>", so a comparison fails with a readable text
    // instead of an exception. The limit for XML entries applies to fonts and pictures read this
    // way too.
    static std::string entry(const fs::path& file, const std::string& name) {
        return ZipReader(file.string()).readEntry(name, ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before tests compare
        // them.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    OpenedFormat opened;
    test::ScopedTestLogger log;
    fs::path dir;
};

TEST_F(AbsZrtWriterTest, ANewPackageIsADeflatedZipThatIndependentCheckersAccept) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    ASSERT_TRUE(builder->saveToFileZip(fileIn("new")));
    const fs::path file = dir / "new.zrt";
    const std::vector<test::ZipEntryInfo> entries = test::zipDirectory(file);
    // The folder entry "fonts/" is written even when no font is stored, and the order of the
    // entries is part of the check.
    ASSERT_EQ(entryNames(file), (std::vector<std::string>{"fonts/", "content.xml", "manifest.xml"}));
    // Method 8 is deflate in the zip format. Index 0 is skipped, being the folder entry.
    EXPECT_EQ(entries[1].method, 8);
    EXPECT_EQ(entries[2].method, 8);
    EXPECT_TRUE(runs("unzip -tq " + file.string()));
    for (const char* name : {"content.xml", "manifest.xml"}) {
        // xmllint works on files, so each entry is first unpacked beside the package.
        writeFile(dir / name, entry(file, name));
        EXPECT_TRUE(runs("xmllint --noout " + (dir / name).string())) << name;
    }
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(AbsZrtWriterTest, SavingTwiceInOneProcessGivesTheSameContent) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
    // A page size handed out before it was ever registered keeps its name too.
    book.pageSizeStyle = doc::core::AbsPageSizeStyle::newPageSizeStylePrivate(
        "Tabloid", "", doc::core::AbsPageSizeStyle::LANDSCAPE, 0, 0);
    book.pageFrameAt(0).add(doc::core::RectPart::brandNew(1, 2, 3, 4));
    ASSERT_TRUE(builder->saveToFileZip(fileIn("twice")));
    // Taken as a copy now, because the next save writes the same file again.
    const std::string first = entry(dir / "twice.zrt", "content.xml");
    ASSERT_TRUE(builder->saveCurrentToFileZip());
    // Style names must be numbered afresh in each save. A counter that ran on would, for instance,
    // turn PS1 into PS2 and make the two texts differ.
    EXPECT_EQ(entry(dir / "twice.zrt", "content.xml"), first);
    EXPECT_NE(first.find("zarto:page-style=\"PS1\""), std::string::npos);
    EXPECT_NE(first.find("zarto:page-size-name=\"Tabloid\""), std::string::npos);
}

TEST_F(AbsZrtWriterTest, FontsAreCopiedFromDiskInTheOrderOfTheirFaceNames) {
    // The book's text uses Zeta Sans; Alpha is met later but stored first.
    auto builder = newBuilderUsing("Zeta Sans");
    std::string zeta(3000, '\0');
    // Stepping by 7 runs through all 256 byte values before repeating, NUL and line ends among
    // them, so any treatment of the font as text would show.
    for (size_t i = 0; i < zeta.size(); ++i) zeta[i] = static_cast<char>(i * 7);
    writeFile(dir / "zeta.ttf", zeta);
    writeFile(dir / "alpha.ttf", "alpha bytes");
    FakeFontManager& fonts = fontsOf(*builder);
    // The entry takes its name from the second argument and its bytes from the path in the third,
    // and the two differ here on purpose.
    fonts.addFont("Zeta Sans", "Z\xC3\xA9ta Sans.ttf", (dir / "zeta.ttf").string(), AbsExtFont::USER_SUPPLIED_FONT);
    fonts.addFont("Alpha", "alpha.ttf", (dir / "alpha.ttf").string(), AbsExtFont::ZARTO_PACKAGED_FONT);
    // A second face with the same file: one entry, two items.
    fonts.addFont("Alpha Bold", "alpha.ttf", (dir / "alpha.ttf").string(), AbsExtFont::ZARTO_PACKAGED_FONT);

    // The writer is driven by hand so that more faces can be added between the walk and the saving
    // of the fonts.
    ZrtWriter writer(*builder, builder->fileDesc(), fileIn("fonts"), false, 0.0f);
    ASSERT_TRUE(writer.openZipFile());
    builder->package()->writeZRT(writer);
    // The walk has already recorded Zeta Sans. These two go in against alphabetical order, and
    // both the entries and the manifest must still come out sorted by face.
    writer.usedFonts().insert("Alpha Bold");
    writer.usedFonts().insert("Alpha");
    ASSERT_TRUE(writer.saveFontsToZipFile());
    ASSERT_TRUE(writer.closeZipFile());

    const fs::path file = dir / "fonts.zrt";
    EXPECT_EQ(entryNames(file), (std::vector<std::string>{"fonts/", "fonts/alpha.ttf", "fonts/Z\xC3\xA9ta Sans.ttf",
                                                          "content.xml", "manifest.xml"}));
    EXPECT_EQ(entry(file, "fonts/Z\xC3\xA9ta Sans.ttf"), zeta);
    // Names are UTF-8 and say so.
    EXPECT_EQ(test::zipDirectory(file)[2].flags & 0x0800, 0x0800);
    EXPECT_EQ(entry(file, "fonts/alpha.ttf"), "alpha bytes");
    // Compared as a whole, so spacing and the bare carriage returns count too. An id is the face
    // name with blanks turned into underscores, as in "Alpha_Bold", and the accented letter is
    // written as a character reference. The href of a font taken from disk has no "fonts/" in
    // front.
    EXPECT_EQ(entry(file, "manifest.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"
              "<zarto:manifest xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\">\r"
              "    <zarto:font-list>  \r"
              "        <item font-name=\"Alpha\" id=\"Alpha\" href=\"alpha.ttf\" media-type=\"application/font-ttf\" "
              "font-source=\"ZARTO_PACKAGED_FONT\"/>    \r"
              "        <item font-name=\"Alpha Bold\" id=\"Alpha_Bold\" href=\"alpha.ttf\" "
              "media-type=\"application/font-ttf\" font-source=\"ZARTO_PACKAGED_FONT\"/>    \r"
              "        <item font-name=\"Zeta Sans\" id=\"Zeta_Sans\" href=\"Z&#xe9;ta Sans.ttf\" "
              "media-type=\"application/font-ttf\" font-source=\"USER_SUPPLIED_Font\"/>    \r"
              "    </zarto:font-list>  \r"
              "    <zarto:image-list/>  \r"
              "</zarto:manifest>\r");
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(AbsZrtWriterTest, AnEmbeddedFontIsCarriedOverByteForByte) {
    std::string font(5000, '\0');
    // i * 31 alone would repeat every 256 bytes; mixing in i >> 3 breaks that, so a block that is
    // lost or swapped changes the result.
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<char>((i * 31) ^ (i >> 3));
    auto builder = openedBuilder("a", {{"content.xml", "<old/>"}, {"fonts/Emb.ttf", font}});
    useFace(*builder, "Emb Face");
    // As opening keeps them: the record and the bytes.
    fontsOf(*builder).addFont("Emb Face", "fonts/Emb.ttf", "Zip Stream", AbsExtFont::EMBEDDED_FONT, true);
    fontsOf(*builder).keepEmbeddedFontBytes("fonts/Emb.ttf", font);
    // The face is now also installed on the system. The manifest must then give OS_NATIVE_FONT as
    // the source although the record says embedded, and the font file is stored all the same.
    fontsOf(*builder).installed["Emb Face"] = AbsExtFont::OS_NATIVE_FONT;
    ASSERT_TRUE(builder->saveCurrentToFileZip());

    const fs::path file = dir / "a.zrt";
    EXPECT_EQ(entryNames(file), (std::vector<std::string>{"fonts/", "fonts/Emb.ttf", "content.xml", "manifest.xml"}));
    EXPECT_EQ(entry(file, "fonts/Emb.ttf"), font);
    EXPECT_NE(entry(file, "manifest.xml")
                  .find("<item font-name=\"Emb Face\" id=\"Emb_Face\" href=\"fonts/Emb.ttf\" "
                        "media-type=\"application/font-ttf\" font-source=\"OS_NATIVE_FONT\"/>"),
              std::string::npos);
    EXPECT_TRUE(log.reports().empty());
    // Saving over the opened file must leave no temporary file beside it.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"a.zrt"});
}

TEST_F(AbsZrtWriterTest, FontFilesWhoseSourceCannotBeOpenedAreLeftOutAndTheSaveGoesOn) {
    // A missing file, and names that would not stay one entry of the fonts folder.
    auto builder = openedBuilder("a", {{"content.xml", "<old/>"}});
    useFace(*builder, "Missing");
    FakeFontManager& fonts = fontsOf(*builder);
    fonts.addFont("Missing", "missing.ttf", (dir / "missing.ttf").string(), AbsExtFont::USER_SUPPLIED_FONT);
    fonts.addFont("Evil", "fonts/../evil.ttf", "Zip Stream", AbsExtFont::EMBEDDED_FONT, true);
    // The bytes are supplied, so the name is the only reason left for refusing this font:
    // "fonts/../evil.ttf" would land outside the fonts folder.
    fonts.keepEmbeddedFontBytes("fonts/../evil.ttf", "x");
    // Likewise this file exists and can be read, which leaves the "../" in its entry name as the
    // cause.
    writeFile(dir / "sub.ttf", "x");
    fonts.addFont("Slash", "../sub.ttf", (dir / "sub.ttf").string(), AbsExtFont::USER_SUPPLIED_FONT);

    ZrtWriter writer(*builder, builder->fileDesc(), fileIn("b"), false, 0.0f);
    ASSERT_TRUE(writer.openZipFile());
    builder->package()->writeZRT(writer);
    for (const char* face : {"Evil", "Slash"}) writer.usedFonts().insert(face);
    // Leaving fonts out is not a failure: each of the three faces costs one report, and both this
    // call and the closing still succeed.
    EXPECT_TRUE(writer.saveFontsToZipFile());
    EXPECT_TRUE(writer.closeZipFile());

    const fs::path file = dir / "b.zrt";
    EXPECT_EQ(entryNames(file), (std::vector<std::string>{"fonts/", "content.xml", "manifest.xml"}));
    // With every used font left out, the list is written as an empty element.
    EXPECT_NE(entry(file, "manifest.xml").find("<zarto:font-list/>"), std::string::npos);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E040", "Save font to ZRT file exception"},
                                                  {"E039", "Save ZRT file exception"},
                                                  {"E039", "Save ZRT file exception"}}));
}

TEST_F(AbsZrtWriterTest, AFontThatCannotBeHadFailsTheSaveAndKeepsTheOldFile) {
    auto builder = openedBuilder("a", {{"content.xml", "<old/>"}, {"fonts/Emb.ttf", std::string(400, 'F')}});
    // Kept to prove that a failed save leaves the existing file as it was, byte for byte.
    const std::string bytes = test::fileText(dir / "a.zrt");
    useFace(*builder, "Emb Face");
    // An embedded font whose bytes were not kept: the old file holds it, but
    // a save never reads the old file.
    fontsOf(*builder).addFont("Emb Face", "fonts/Emb.ttf", "Zip Stream", AbsExtFont::EMBEDDED_FONT, true);
    EXPECT_FALSE(builder->saveCurrentToFileZip());
    EXPECT_EQ(test::fileText(dir / "a.zrt"), bytes);
    // Neither a half-written package nor a temporary file may remain.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"a.zrt"});
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E040", "Save font to ZRT file exception"}}));

    // A font file on disk that opens but cannot be read (a folder).
    log.clear();
    fs::create_directories(dir / "folder.ttf");
    // The same face is registered again, this time with a path on disk, so the next save takes the
    // route for disk files.
    fontsOf(*builder).addFont("Emb Face", "folder.ttf", (dir / "folder.ttf").string(), AbsExtFont::USER_SUPPLIED_FONT);
    EXPECT_FALSE(builder->saveCurrentToFileZip());
    EXPECT_EQ(test::fileText(dir / "a.zrt"), bytes);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E039", "Save ZRT file exception"}}));

    // A font file larger than a reader takes.
    log.clear();
    // One byte more than the limit of 64 set below, so the check is made right at its edge.
    writeFile(dir / "big.ttf", std::string(65, 'B'));
    fontsOf(*builder).addFont("Emb Face", "big.ttf", (dir / "big.ttf").string(), AbsExtFont::USER_SUPPLIED_FONT);
    // The limit is shared by the whole process. It is put back directly after the save, before any
    // check, so that later tests see the usual value.
    const size_t saved = ZrtLimits::fontBytes;
    ZrtLimits::fontBytes = 64;
    EXPECT_FALSE(builder->saveCurrentToFileZip());
    ZrtLimits::fontBytes = saved;
    EXPECT_EQ(test::fileText(dir / "a.zrt"), bytes);
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E039", "Save ZRT file exception"}}));
}

TEST_F(AbsZrtWriterTest, APreviousFileThatIsGoneStillLetsThePackageBeSaved) {
    auto builder = openedBuilder("a", {{"content.xml", "<old/>"}});
    // The file goes after the package was opened. The save succeeds only because everything it
    // needs is already in memory.
    fs::remove(dir / "a.zrt");
    EXPECT_TRUE(builder->saveToFileZip(fileIn("elsewhere")));
    EXPECT_TRUE(log.reports().empty());
    EXPECT_EQ(entryNames(dir / "elsewhere.zrt"), (std::vector<std::string>{"fonts/", "content.xml", "manifest.xml"}));
}

TEST_F(AbsZrtWriterTest, AFolderThatCannotBeWrittenFailsAtOpenAndChangesNothing) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    // The folder "missing" is never created, so the very first step fails, before anything is
    // written.
    EXPECT_FALSE(builder->saveToFileZip(FileDesc((dir / "missing").string(), "a", "zrt")));
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E042", "Open ZRT file exception"}}));
    // A failed first save must not make the builder count as having a file. The empty listing
    // below also shows that the missing folder was not created on the way.
    EXPECT_TRUE(builder->isNew());
    EXPECT_TRUE(filesInDir().empty());
}

TEST_F(AbsZrtWriterTest, AFileThatCannotTakeTheBytesFailsAtClose) {
    // On Linux this device can be opened but answers every write with "no space left". Systems
    // without it skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", dir / "full.zrt");
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    ZrtWriter writer(*builder, builder->fileDesc(), fileIn("full"), false, 0.0f);
    ASSERT_TRUE(writer.openZipFile());
    builder->package()->writeZRT(writer);
    ASSERT_TRUE(writer.saveFontsToZipFile());
    // The earlier steps all report success, so a caller that ignored this result would take a lost
    // file for a saved one.
    EXPECT_FALSE(writer.closeZipFile());
    EXPECT_TRUE(writer.failed());
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E043", "Close ZRT file exception"}}));
}

TEST_F(AbsZrtWriterTest, PicturesAreStoredOncePerEntryName) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    ZrtWriter writer(*builder, builder->fileDesc(), fileIn("pictures"), false, 0.0f);
    FakeImage first("first png");
    FakeImage second("second png");
    ASSERT_TRUE(writer.openZipFile());
    EXPECT_TRUE(writer.saveImageToZip(first, "images/image-1.png", 1.0));
    EXPECT_TRUE(writer.imageWritten());
    // A name already stored counts as success without a second write: imageWritten() turns false,
    // the encoder is not called, and the entry keeps the first picture's bytes.
    EXPECT_TRUE(writer.saveImageToZip(second, "images/image-1.png", 1.0));
    EXPECT_FALSE(writer.imageWritten());
    EXPECT_EQ(second.writes, 0);
    // With the flag off the call still succeeds but stores nothing, so image-2.png is absent from
    // the entries below.
    writer.imagesFlag = false;
    EXPECT_TRUE(writer.saveImageToZip(second, "images/image-2.png", 1.0));
    EXPECT_FALSE(writer.imageWritten());
    ASSERT_TRUE(writer.saveFontsToZipFile());
    ASSERT_TRUE(writer.closeZipFile());
    const fs::path file = dir / "pictures.zrt";
    // The picture stands before "fonts/" because it was handed over first; entries keep the order
    // in which they were added.
    EXPECT_EQ(entryNames(file),
              (std::vector<std::string>{"images/image-1.png", "fonts/", "content.xml", "manifest.xml"}));
    EXPECT_EQ(entry(file, "images/image-1.png"), "first png");
}

TEST_F(AbsZrtWriterTest, APictureThatFailsOrWouldLeaveItsFolderFailsTheSave) {
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    struct Case {
        std::string name;
        bool encoderFails;
        Report report;
    };
    // Only the first case reaches a failing encoder. The others have a working picture and are
    // refused for their name: one climbs out with "..", one is absolute, and one uses a backslash,
    // which counts as a separator too.
    const Case cases[] = {
        {"images/image-1.png", true, {"E051", "Write PNG image exception"}},
        {"images/../../x.png", false, {"E046", "Save image exception"}},
        {"/abs.png", false, {"E046", "Save image exception"}},
        {"images\\x.png", false, {"E046", "Save image exception"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // Each case gets a writer of its own, so that the failure of one cannot carry over into
        // the next.
        ZrtWriter writer(*builder, builder->fileDesc(), fileIn("p"), false, 0.0f);
        FakeImage image("png");
        image.fails = c.encoderFails;
        ASSERT_TRUE(writer.openZipFile());
        EXPECT_FALSE(writer.saveImageToZip(image, c.name, 1.0)) << c.name;
        EXPECT_TRUE(writer.failed()) << c.name;
        // Closing a failed writer fails as well, but adds no report: the check below expects
        // exactly the one from the cause.
        EXPECT_FALSE(writer.closeZipFile());
        EXPECT_EQ(log.reports(), std::vector<Report>{c.report}) << c.name;
    }
}

// A writer whose entry text is handed over in the pieces a test chooses.
class PieceWriter : public ZrtWriter {
public:
    using ZrtWriter::ZrtWriter;
    // Pieces before index throwAfter are handed over, then printing throws: with 2, pieces 0 and 1
    // arrive. The default matches no index, so nothing is thrown.
    bool addPieces(const std::string& name, const std::vector<std::string>& pieces, size_t throwAfter = SIZE_MAX) {
        return addDeflatedEntry(name, [&](sys::util::FunctionRef<void(std::string_view)> sink) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (i == throwAfter) throw std::runtime_error("printing failed");
                sink(pieces[i]);
            }
        });
    }
};

// The entry's bytes as stored, still deflated.
std::string storedBytes(const fs::path& file, const std::string& name) {
    std::string out;
    // If the file or the entry cannot be opened the result is empty, which then fails the
    // comparison in the calling test.
    zip_t* zip = zip_open(file.string().c_str(), ZIP_RDONLY, nullptr);
    if (zip == nullptr) return out;
    // ZIP_FL_COMPRESSED makes libzip hand out the bytes as they are stored, without inflating
    // them.
    if (zip_file_t* f = zip_fopen(zip, name.c_str(), ZIP_FL_COMPRESSED)) {
        char block[65536];
        // zip_fread answers 0 at the end and a negative number on an error, so the count has to be
        // signed; either one ends the loop.
        for (zip_int64_t n; (n = zip_fread(f, block, sizeof block)) > 0;) out.append(block, static_cast<size_t>(n));
        zip_fclose(f);
    }
    zip_close(zip);
    return out;
}

// The text deflated by zlib alone in one call, raw as in a zip entry, at the writer's settings.
std::string deflatedAlone(const std::string& text) {
    z_stream zs{};
    // Negative window bits select raw deflate without the zlib header and checksum, which is how a
    // zip entry holds its data.
    deflateInit2(&zs, AbsZrtWriter::deflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit for the output, so a single call with Z_FINISH has room to
    // complete. If it did not, the result is emptied below rather than returned cut short.
    std::string out(deflateBound(&zs, text.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const bool ended = deflate(&zs, Z_FINISH) == Z_STREAM_END;
    out.resize(ended ? zs.total_out : 0);
    deflateEnd(&zs);
    return out;
}

// Linux lists one directory per thread under this path, so the number of entries is the number of
// threads.
size_t threadsOfThisProcess() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The threads of this process once a joined helper is gone from /proc: a join
// returns when the thread has cleared its id, a moment before the kernel
// drops its task entry, so a busy machine may still list it just after. A
// helper that was not joined stays listed, and the count stays above.
size_t threadsOfThisProcessSettledTo(size_t expected) {
    // Waits two seconds at most and then returns the last count, so a helper that stays makes the
    // caller's comparison fail with the real number.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    size_t n = threadsOfThisProcess();
    while (n != expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = threadsOfThisProcess();
    }
    return n;
}

TEST_F(AbsZrtWriterTest, AnEntryHandedOverInPiecesIsStoredWholeInTheirOrder) {
    // Pieces of distinct letters and sizes, so a piece lost, doubled or out
    // of order shows in the entry. Many pieces keep a helper busy.
    struct Case {
        const char* name;
        size_t pieces;
        size_t size;
    };
    // The sizes run from nothing to about 12 MB for "many". In "empty pieces" the base size is 0,
    // so only the first piece is really empty; the others have 1 to 4 letters, 10 in all.
    const std::vector<Case> cases = {
        {"none", 0, 0}, {"one", 1, 10}, {"two", 2, 70000}, {"many", 40, 300000}, {"empty pieces", 5, 0}};
    // Taken before any writer exists, so whatever exceeds it later was started by the code under
    // test.
    const size_t threadsBefore = threadsOfThisProcess();
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    PieceWriter writer(*builder, builder->fileDesc(), fileIn("pieces"), false, 0.0f);
    ASSERT_TRUE(writer.openZipFile());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        std::string whole;
        for (size_t i = 0; i < c.pieces; ++i) {
            // Piece i has size + i letters of one kind: "two" is 70000 times "a" followed by 70001
            // times "b".
            pieces.emplace_back(c.size + i, static_cast<char>('a' + i % 26));
            whole += pieces.back();
        }
        expected.push_back(whole);
        EXPECT_TRUE(writer.addPieces(c.name, pieces)) << c.name;
        // Checked after each entry and not just at the end, as the helper must be gone when the
        // call returns.
        EXPECT_EQ(threadsOfThisProcessSettledTo(threadsBefore), threadsBefore)
            << c.name << ": a helper outlived its entry";
    }
    ASSERT_TRUE(writer.closeZipFile());
    EXPECT_FALSE(writer.failed());
    const fs::path file = dir / "pieces.zrt";
    EXPECT_TRUE(runs("unzip -tq " + file.string()));
    // The entries can be read only after closing, so the expected texts were kept for this second
    // pass.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string stored = entry(file, cases[i].name);
        EXPECT_EQ(stored.size(), expected[i].size()) << cases[i].name;
        EXPECT_TRUE(stored == expected[i]) << cases[i].name;  // not printed: megabytes
    }
}

TEST_F(AbsZrtWriterTest, PrintingThatThrowsMidEntryReachesTheCallerAndLeavesNoHelperBehind) {
    const size_t threadsBefore = threadsOfThisProcess();
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    PieceWriter writer(*builder, builder->fileDesc(), fileIn("thrown"), false, 0.0f);
    ASSERT_TRUE(writer.openZipFile());
    const std::vector<std::string> pieces(30, std::string(200000, 'x'));
    // Throws after the first piece, after the second, and just before the last of 30, to catch a
    // helper at different stages of its work.
    for (size_t at : {size_t{1}, size_t{2}, size_t{29}})
        EXPECT_THROW(writer.addPieces("content.xml", pieces, at), std::runtime_error) << at;
    EXPECT_EQ(threadsOfThisProcessSettledTo(threadsBefore), threadsBefore);
    // An entry given up halfway must not spoil the writer: it still takes a new one and closes
    // well.
    EXPECT_TRUE(writer.addPieces("after.xml", {"after"}));
    EXPECT_TRUE(writer.closeZipFile());
}

TEST_F(AbsZrtWriterTest, ContentDeflatedWhileThePagesAreWalkedIsTheWholeTreesText) {
    // content.xml starts with its style section, known only after the walk,
    // but is deflated while the pages come: a style first used on a later
    // page must still reach it, and the rest of the text stay as it is.
    // About 1.2 MB of text, so that the deflating runs on its helper.
    const Ref<const doc::core::Style> shared[] = {
        doc::core::GraphStyle::newGraphStyle(doc::supp::ZrtColor(0xFF0000), std::nullopt, 0.5, 1.0),
        doc::core::GraphStyle::newGraphStyle(std::nullopt, doc::supp::ZrtColor(0x0000FF), 2.0, 0.5)};
    // With 40 rectangles on each page this makes 6400 parts, enough to pass the size checked
    // below.
    constexpr int kPages = 160;
    struct Case {
        const char* name;
        // The range is half open: 80, 81 means page 80 alone, counted from 0, and 0, 0 means no
        // page at all.
        int from, to;  // the pages that each bring a style of their own
    };
    const Case cases[] = {{"all styles on the first page", 0, 0},
                          {"one on the second page", 1, 2},
                          {"one halfway", 80, 81},
                          {"one on the last page", kPages - 1, kPages},
                          {"one on every page from the tenth", 10, kPages}};
    const size_t threadsBefore = threadsOfThisProcess();
    for (const Case& c : cases) {
        auto builder = PackageBuilder::newPackageBuilder(true, factory);
        auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
        for (int p = 0; p < kPages; ++p) {
            doc::core::CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
            for (int i = 0; i < 40; ++i) {
                auto rect = doc::core::RectPart::brandNew(i, p, i + 10.5, p + 20.25);
                rect->graphStyle(shared[i % 2]);
                // One rectangle on the page swaps its shared style for a new one. The page number
                // is part of the colour, for example 0x010050 on page 80, so no two pages bring
                // equal styles.
                if (i == 7 && p >= c.from && p < c.to)
                    rect->graphStyle(doc::core::GraphStyle::newGraphStyle(doc::supp::ZrtColor(0x010000 + p),
                                                                          std::nullopt, 1.0, 1.0));
                page.add(rect);
            }
        }
        ASSERT_TRUE(builder->saveToFileZip(fileIn("walked"))) << c.name;
        EXPECT_EQ(threadsOfThisProcessSettledTo(threadsBefore), threadsBefore)
            << c.name << ": a helper outlived the save";
        // This writer is never opened, so the walk only builds the tree in memory. Printing it in
        // one go gives the text that the saved entry has to match.
        ZrtWriter tree(*builder, builder->fileDesc(), fileIn("unused"), false, 0.0f);  // the walk alone
        builder->package()->writeZRT(tree);
        const std::string expected = tree.contentDocument().printed();
        // Guards the test itself: with less than 1 MiB of text the deflating might never reach its
        // helper, and the comparison would prove little.
        ASSERT_GT(expected.size(), size_t{1} << 20) << c.name;
        const std::string stored = entry(dir / "walked.zrt", "content.xml");
        EXPECT_EQ(stored.size(), expected.size()) << c.name;
        EXPECT_TRUE(stored == expected) << c.name;  // not printed: a megabyte
        // However the pieces came, the stored bytes are zlib's for the whole text.
        EXPECT_TRUE(storedBytes(dir / "walked.zrt", "content.xml") == deflatedAlone(expected)) << c.name;
        // unzip also checks the stored checksum, which the raw comparison above does not cover.
        EXPECT_TRUE(runs("unzip -tq " + (dir / "walked.zrt").string())) << c.name;
    }
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(AbsZrtWriterTest, AWalkThatFailsAfterItsContentStartedLeavesNoHelperAndNoFile) {
    // Pages enough for the deflating to have its helper, then a part that cannot be written.
    const size_t threadsBefore = threadsOfThisProcess();
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
    // 4800 rectangles come before the failing part, so content has already been handed on when the
    // walk breaks off.
    for (int p = 0; p < 120; ++p) {
        doc::core::CorePage& page = p == 0 ? book.pageFrameAt(0) : book.addNewPage();
        for (int i = 0; i < 40; ++i) page.add(doc::core::RectPart::brandNew(i, p, i + 10.5, p + 20.25));
    }
    book.addNewPage().add(makeRef<test::UnwrittenPart>());
    EXPECT_FALSE(builder->saveToFileZip(fileIn("failed")));
    EXPECT_EQ(threadsOfThisProcessSettledTo(threadsBefore), threadsBefore);
    // No partly written package may be left under the requested name.
    EXPECT_FALSE(fs::exists(dir / "failed.zrt"));
    EXPECT_EQ(log.reports(), (std::vector<Report>{{"E030", "Output UTF8 exception"}}));
}

TEST(AbsZrtWriter, SmallSharedOperations) {
    auto rect = doc::core::RectPart::brandNew(0, 0, 1, 1);
    // The manifest id is this uuid with an "X" in front; without a component it is empty.
    rect->uuid("image-42");
    EXPECT_EQ(AbsZrtWriter::imageManifestID(rect.get()), "Ximage-42");
    EXPECT_EQ(AbsZrtWriter::imageManifestID(nullptr), "");
    // Dots inside a name are fine, as in "x..y", and so are blanks and UTF-8 letters. Refused are
    // the empty name, "." and ".." as whole names, both kinds of slash, and control characters
    // including 0x7f.
    for (const char* good : {"a.ttf", "Tinos Regular.ttf", "x..y", "\xC3\xA9.ttf"})
        EXPECT_TRUE(AbsZrtWriter::isSafeFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb", "\x7f"})
        EXPECT_FALSE(AbsZrtWriter::isSafeFileName(bad)) << bad;
}

}  // namespace
}  // namespace zarto::io::zrt
