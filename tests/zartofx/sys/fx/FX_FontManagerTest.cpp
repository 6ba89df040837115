/*
 * Checks how a face name is resolved to a font record, a source and metrics. System, user and
 * shipped fonts sit in static lists that the whole process shares, while embedded fonts belong to
 * the one manager a package was read into. The fixtures therefore reset the static state before
 * and after a test, put font files in a temporary home or a zip, call a loader, and then compare
 * the names, records and logged reports. The closing tests measure text without a fixture and
 * reach the same manager through the toolkit factory.
 */
#include "zartofx/sys/fx/FX_FontManager.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include <QFile>
#include <QRawFont>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtReaderV100.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace fs = std::filesystem;
using zarto::io::zrt::ZipReader;
using zarto::io::zrt::ZrtLimits;
using zarto::io::zrt::ZrtReaderV100;
using zartofx::sys::fx::FX_FontManager;
using zartofx::sys::fx::FX_WindowsFont;
using zartofx::sys::fx::ZrtFxFactory;
using Report = zarto::test::TestLogger::Report;
using Names = std::vector<std::string>;

namespace {

const fs::path kCroscore = "/usr/share/fonts/truetype/croscore";
// E047 stands for a font entry of a package that fails, E049 for a font file from a folder. The
// tests compare whole report lists, so the number of reports counts as well as their codes.
const Report kE047{"E047", "Load fonts from ZRT file exception"};
const Report kE049{"E049", "Load font from ZRT file exception"};

// Resetting in the constructor and the destructor rather than in SetUp covers a skipped test too,
// and keeps one test's static font lists from reaching the next.
class FontManagerTest : public zarto::test::TempHomeTest {
protected:
    FontManagerTest() {
        FX_FontManager::resetForTesting();
        zarto::sys::util::ZrtFileSystem::resetForTesting();
    }
    ~FontManagerTest() override {
        FX_FontManager::resetForTesting();
        // A null lister drops the one a test injected, which is static and would otherwise outlive
        // the test.
        FX_FontManager::setDirListerForTesting(nullptr);
    }
    void SetUp() override {
        if (!fs::exists(kCroscore / "Tinos-Regular.ttf")) GTEST_SKIP() << "fonts-croscore is not installed";
    }
    fs::path userFonts() const { return home.path() / "zarto" / "fonts"; }
    // The parent folders are made first, so a test can name a nested target directly. The target's
    // file name is free, which lets the tests show that a face is known by what the file holds.
    static void copyFont(const std::string& face, const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy_file(kCroscore / face, to, fs::copy_options::overwrite_existing);
    }
    static void writeText(const fs::path& to, const std::string& text) {
        fs::create_directories(to.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when the caller goes on.
        std::ofstream(to, std::ios::binary) << text;
    }
    static std::string bytesOf(const std::string& face) {
        std::ifstream in(kCroscore / face, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Reports are gathered from the fixture's construction on, so an empty list at the end of a
    // test covers its loading steps as well.
    zarto::test::ScopedTestLogger log;
};

// A second font set, installed for the system and not shipped with the program. The one test that
// needs it skips itself when it is missing.
const fs::path kLiberation = "/usr/share/fonts/truetype/liberation2";

TEST_F(FontManagerTest, SystemFacesAreTheDatabasesByFullNameSortedAndTheTableOnlyWhereItsFileIs) {
    const auto& specs = FX_WindowsFont::allWindowsFontSpecList();
    // The table itself is checked before the skip below, since it does not depend on the installed
    // fonts.
    ASSERT_EQ(specs.size(), 112u);
    EXPECT_EQ(specs.front().faceName, "Arial");
    EXPECT_EQ(specs[14].fileName, "Candara.ttf");
    EXPECT_EQ(specs.back().fileName, "verdanaz.ttf");
    if (!fs::exists(kLiberation / "LiberationSerif-Regular.ttf")) GTEST_SKIP() << "fonts-liberation2 is not installed";

    FX_FontManager::validateAndLoadFontSpecList();
    const Names names = FX_FontManager::getNativeOSFontNames();
    // Plain character-code order: capitals before small letters.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // In a sorted list equal names would be neighbours, so finding no equal pair proves that no
    // face is listed twice. The binary searches below need the same order.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* face : {"Liberation Serif Regular", "Liberation Serif Bold", "Liberation Sans Bold Italic",
                             "Liberation Mono Italic"}) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), face));
    }
    // Linux has no system font folder: the table's rows have no file and are
    // not listed, nor are the database's generic names.
    for (const char* none :
         {"Segoe UI", "Arial", "Times New Roman Bold", "Verdana Italic", "Serif Normal", "Sans Serif Normal"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(std::binary_search(names.begin(), names.end(), none));
    }
    FX_FontManager manager;
    EXPECT_EQ(manager.getExtFontSource("Liberation Serif Regular"), "OS_NATIVE_FONT");
    // A name found in no list still answers with the user source, so this answer alone does not
    // prove that a user font exists.
    EXPECT_EQ(manager.getExtFontSource("Segoe UI"), "USER_SUPPLIED_Font");
    // A system face is never a record to copy into a package.
    EXPECT_EQ(manager.getExtFont("Liberation Serif Regular"), nullptr);
    EXPECT_TRUE(log.reports().empty());

    // It draws in its own face, the one its file holds.
    const auto face = FX_FontManager::faceOf("Liberation Serif Regular");
    // The full name is split into the family and the style the database knows: "Liberation Serif
    // Regular" gives "Liberation Serif" and "Regular".
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, "Liberation Serif");
    EXPECT_EQ(face->style, "Regular");
    QFile file(QString::fromStdString((kLiberation / "LiberationSerif-Regular.ttf").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The reference face is built from the file's bytes, apart from the database, so a substitute
    // chosen by name would show in the advances compared below.
    const QRawFont own(file.readAll(), 24.0);
    const QRawFont& drawn = FX_FontManager::rawFont("Liberation Serif Regular", 24.0);
    EXPECT_EQ(drawn.familyName(), "Liberation Serif");
    EXPECT_EQ(drawn.styleName(), own.styleName());
    const QString word = QStringLiteral("Hamburgefonstiv");
    EXPECT_EQ(drawn.advancesForGlyphIndexes(drawn.glyphIndexesForString(word)),
              own.advancesForGlyphIndexes(own.glyphIndexesForString(word)));
}

TEST_F(FontManagerTest, TheProgramsOwnFontsAreNotListedAsTheSystems) {
    // The shipped fonts are loaded before the system list is made. In this order they could slip
    // into that list, and the test shows that they are kept out.
    FX_FontManager::loadZartoPackagedFonts();
    FX_FontManager::validateAndLoadFontSpecList();
    const Names system = FX_FontManager::getNativeOSFontNames();
    EXPECT_FALSE(std::binary_search(system.begin(), system.end(), "Tinos Regular"));
    FX_FontManager manager;
    EXPECT_EQ(manager.getExtFontSource("Tinos Regular"), "ZARTO_PACKAGED_FONT");
}

TEST_F(FontManagerTest, UserFolderIsWalkedToAnyDepthByTheTtfEnding) {
    // The ending is compared without regard to case and needs no dot: "Serif.TTF" and "abcttf" are
    // loaded, while "a.tf" and "font.otf" are passed over.
    copyFont("Tinos-Regular.ttf", userFonts() / "sub" / "deeper" / "Serif.TTF");
    copyFont("Arimo-Regular.ttf", userFonts() / "x.ttf");
    copyFont("Cousine-Regular.ttf", userFonts() / "a.tf");
    copyFont("Cousine-Bold.ttf", userFonts() / "font.otf");
    copyFont("Tinos-Bold.ttf", userFonts() / "sub" / "abcttf");
    writeText(userFonts() / "corrupt.ttf", "not a font at all");
    writeText(userFonts() / "notes.txt", "hello");
    // A link back up must not make the walk endless.
    fs::create_directory_symlink(userFonts(), userFonts() / "sub" / "loop");

    FX_FontManager::loadUserFonts();
    EXPECT_EQ(FX_FontManager::getUserSuppliedFontNames(), (Names{"Arimo Regular", "Tinos Bold", "Tinos Regular"}));
    // The single report is for corrupt.ttf, which has the right ending but holds no font. Files
    // with another ending are not tried and leave no report.
    EXPECT_EQ(log.reports(), std::vector<Report>{kE049});

    FX_FontManager manager;
    const auto tinos = manager.getExtFont("Tinos Regular");
    ASSERT_NE(tinos, nullptr);
    EXPECT_EQ(tinos->fileName, "Serif.TTF");
    EXPECT_EQ(tinos->fullPath, (userFonts() / "sub" / "deeper" / "Serif.TTF").string());
    EXPECT_EQ(tinos->source, "USER_SUPPLIED_Font");
    EXPECT_FALSE(tinos->embedded);
    EXPECT_EQ(manager.getExtFontSource("Arimo Regular"), "USER_SUPPLIED_Font");
    EXPECT_EQ(manager.getExtFont("Cousine Regular"), nullptr);

    // Loaded once: a font that appears later is not seen.
    copyFont("Cousine-Regular.ttf", userFonts() / "late.ttf");
    // The second call returns with the list as it was: three faces, without the Cousine copied
    // just before. Only a reset makes the folder be read again.
    FX_FontManager::loadUserFonts();
    EXPECT_EQ(FX_FontManager::getUserSuppliedFontNames().size(), 3u);
}

TEST_F(FontManagerTest, AFolderThatCannotBeListedIsSkipped) {
    copyFont("Tinos-Regular.ttf", userFonts() / "locked" / "t.ttf");
    copyFont("Arimo-Regular.ttf", userFonts() / "open" / "a.ttf");
    // Root reads every folder, so the failing listing is injected.
    FX_FontManager::setDirListerForTesting([](const fs::path& dir, std::error_code& ec) {
        // The injected lister fails for "locked" by setting the error code and returning an empty
        // list, and lists other folders as they are. The loader must go by the code, skip that
        // folder and carry on with its neighbour.
        std::vector<fs::directory_entry> entries;
        if (dir.filename() == "locked") {
            ec = std::make_error_code(std::errc::permission_denied);
            return entries;
        }
        for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e);
        return entries;
    });
    FX_FontManager::loadUserFonts();
    EXPECT_EQ(FX_FontManager::getUserSuppliedFontNames(), Names{"Arimo Regular"});
    EXPECT_TRUE(log.reports().empty());
}

TEST_F(FontManagerTest, ShippedFontsLoadAndAMissingUserFolderLeavesItsListEmpty) {
    // The user folder does not exist in this test's home. That counts as having no user fonts and
    // not as a failure, hence the empty log further down.
    FX_FontManager::loadUserFonts();
    FX_FontManager::loadZartoPackagedFonts();
    EXPECT_TRUE(FX_FontManager::getUserSuppliedFontNames().empty());
    // The twelve croscore faces shipped beside the program.
    const Names shipped = FX_FontManager::getZartoPackagedFontNames();
    EXPECT_EQ(shipped.size(), 12u);
    EXPECT_TRUE(std::binary_search(shipped.begin(), shipped.end(), "Cousine Bold Italic"));
    FX_FontManager manager;
    ASSERT_NE(manager.getExtFont("Tinos Regular"), nullptr);
    EXPECT_EQ(manager.getExtFont("Tinos Regular")->source, "ZARTO_PACKAGED_FONT");
    EXPECT_EQ(manager.getExtFont("Tinos Regular")->fileName, "Tinos-Regular.ttf");
    // A bare family is no face name.
    EXPECT_EQ(manager.getExtFont("Tinos"), nullptr);
    EXPECT_TRUE(log.reports().empty());

    // The loader is now run on a map of the test's own. Both files hold the same face, so they
    // share one key and the later file replaces the earlier record; the source is the text passed
    // in.
    FX_FontManager::FontMap map;
    const fs::path dir = home.path() / "two";
    copyFont("Tinos-Regular.ttf", dir / "first.ttf");
    copyFont("Tinos-Regular.ttf", dir / "second.ttf");
    FX_FontManager::loadUserFontsFromFile(dir / "first.ttf", map, "ZARTO_PACKAGED_FONT");
    FX_FontManager::loadUserFontsFromFile(dir / "second.ttf", map, "ZARTO_PACKAGED_FONT");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("Tinos Regular")->fileName, "second.ttf");
    EXPECT_EQ(map.at("Tinos Regular")->source, "ZARTO_PACKAGED_FONT");
}

// Adds packages built in the test to the font fixture, so that embedded fonts pass through the
// real zip reader.
class EmbeddedFontsTest : public FontManagerTest {
protected:
    // A package file with the given entries; its path.
    std::string openPackage(const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = (home.path() / "package.zrt").string();
        int err = 0;
        // Truncating starts an empty archive even when the test has already written one under this
        // name.
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        EXPECT_NE(z, nullptr);
        for (const auto& [name, bytes] : entries) {
            // A list keeps its elements in place as it grows. In a vector, growth could move the
            // strings and leave earlier zip sources pointing at freed memory.
            kept_.push_back(bytes);
            // The last argument 0 tells libzip not to free the buffer, which stays owned by kept_.
            zip_source_t* src = zip_source_buffer(z, kept_.back().data(), kept_.back().size(), 0);
            EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
        }
        // The archive is written to disk here, so the path is of use to a reader only after this
        // call has succeeded.
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }
    std::list<std::string> kept_{};  // libzip reads the buffers at zip_close
};

TEST_F(EmbeddedFontsTest, OnlyFontsEntriesEndingInTtfOrTTFAreLoaded) {
    // An entry name becomes the font's file name in the next save: one name
    // inside the folder only.
    const std::string z = openPackage({{"content.xml", "<x/>"},
                                       {"fonts/A.Ttf", bytesOf("Cousine-Regular.ttf")},
                                       {"fonts/A.ttf", bytesOf("Arimo-Regular.ttf")},
                                       {"fonts/B.TTF", bytesOf("Tinos-Bold.ttf")},
                                       {"fonts/sub/C.ttf", bytesOf("Cousine-Bold.ttf")},
                                       {"fonts/../D.ttf", bytesOf("Tinos-Regular.ttf")},
                                       {"fonts/..ttf", bytesOf("Tinos-Italic.ttf")},
                                       {"other/C.ttf", bytesOf("Cousine-Bold.ttf")},
                                       {"fonts/broken.ttf", "garbage"}});
    // The manager comes from the factory, as it does in the program, and is cast back to reach the
    // queries on embedded fonts.
    auto made = ZrtFxFactory().newFontManager();
    auto* manager = dynamic_cast<FX_FontManager*>(made.get());
    ASSERT_NE(manager, nullptr);
    ZrtReaderV100::loadEmbeddedFonts(ZipReader(z), *manager);
    EXPECT_EQ(manager->getEmbeddedFontNames(), (Names{"Arimo Regular", "Tinos Bold"}));
    // The four reports match the three names that are not one plain name inside the folder
    // (sub/C.ttf, ../D.ttf and ..ttf) and the garbage in broken.ttf. A.Ttf, with its mixed case,
    // and the entry under other/ are passed over without a report.
    EXPECT_EQ(log.reports(), (std::vector<Report>{kE047, kE047, kE047, kE047}));
    const auto b = manager->getExtFont("Tinos Bold");
    ASSERT_NE(b, nullptr);
    // An embedded record keeps the entry's whole name, folder included, and this same name is the
    // key for its bytes. A font read from disk has the bare file name instead.
    EXPECT_EQ(b->fileName, "fonts/B.TTF");
    EXPECT_EQ(b->fullPath, "Zip Stream");
    EXPECT_EQ(b->source, "EMBEDDED_FONT");
    EXPECT_TRUE(b->embedded);
    // Only embedded: the source answered is the user's, the record keeps its own.
    EXPECT_EQ(manager->getExtFontSource("Tinos Bold"), "USER_SUPPLIED_Font");
    // The bytes of each font loaded are kept for the next save, and only those.
    ASSERT_NE(manager->embeddedFontBytes("fonts/B.TTF"), nullptr);
    EXPECT_EQ(*manager->embeddedFontBytes("fonts/B.TTF"), bytesOf("Tinos-Bold.ttf"));
    EXPECT_EQ(manager->embeddedFontBytes("fonts/broken.ttf"), nullptr);
    // The total is the sum of the two loaded files, so bytes of a refused entry would show here
    // even if no name led to them.
    EXPECT_EQ(manager->embeddedFontBytesKept(), bytesOf("Tinos-Bold.ttf").size() + bytesOf("Arimo-Regular.ttf").size());
    // Another package's manager does not see them.
    EXPECT_EQ(FX_FontManager().getExtFont("Arimo Regular"), nullptr);
}

TEST_F(EmbeddedFontsTest, EmbeddedRecordComesBeforeTheUserFolders) {
    copyFont("Arimo-Regular.ttf", userFonts() / "arimo.ttf");
    FX_FontManager::loadUserFonts();
    const std::string z = openPackage({{"fonts/arimo.ttf", bytesOf("Arimo-Regular.ttf")}});
    FX_FontManager manager;
    ZrtReaderV100::loadEmbeddedFonts(ZipReader(z), manager);
    // Both the user folder and the package hold this face. The flag on the record tells which one
    // was answered, since the source query gives the user's in either case.
    ASSERT_NE(manager.getExtFont("Arimo Regular"), nullptr);
    EXPECT_TRUE(manager.getExtFont("Arimo Regular")->embedded);
    EXPECT_EQ(manager.getExtFontSource("Arimo Regular"), "USER_SUPPLIED_Font");
}

TEST_F(EmbeddedFontsTest, AnEntryAboveTheSizeCapFailsWithE047) {
    const std::string z = openPackage(
        {{"fonts/big.ttf", bytesOf("Tinos-Regular.ttf")}, {"fonts/small.ttf", bytesOf("Arimo-Regular.ttf")}});
    const size_t previous = ZrtLimits::fontBytes;
    // The cap is set to the exact size of the smaller font, so the test also shows that an entry
    // as large as the cap still loads while a larger one fails.
    ZrtLimits::fontBytes = fs::file_size(kCroscore / "Arimo-Regular.ttf");
    ASSERT_GT(fs::file_size(kCroscore / "Tinos-Regular.ttf"), ZrtLimits::fontBytes);
    FX_FontManager manager;
    ZrtReaderV100::loadEmbeddedFonts(ZipReader(z), manager);
    // The limit is static and is put back before the expectations, so later tests read packages
    // with the usual cap.
    ZrtLimits::fontBytes = previous;
    EXPECT_EQ(manager.getEmbeddedFontNames(), Names{"Arimo Regular"});
    EXPECT_EQ(log.reports(), std::vector<Report>{kE047});
}

// What a package measured before another package's font was registered is
// measured again: the name may now draw in that face.
TEST_F(EmbeddedFontsTest, AFontLoadedLaterDropsTheWidthsOtherManagersKept) {
    FX_FontManager open;
    const auto& unit = zarto::doc::core::Transform::measureTransform();
    // Two different texts leave two kept widths, which sets up the count checked at the end.
    open.widthMetrics("Arimo Regular", u"ab", unit, 12.0);
    open.widthMetrics("Arimo Regular", u"cd", unit, 12.0);
    ASSERT_EQ(open.widthsKept(), 2u);
    FX_FontManager later;
    ZrtReaderV100::loadEmbeddedFonts(ZipReader(openPackage({{"fonts/a.ttf", bytesOf("Arimo-Regular.ttf")}})), later);
    ASSERT_EQ(later.getEmbeddedFontNames(), Names{"Arimo Regular"});
    // Measuring "ab" again is what brings the drop to light: both old widths go and this one is
    // kept, giving 1. Had they stayed, the repeated text would leave the count at 2.
    open.widthMetrics("Arimo Regular", u"ab", unit, 12.0);
    EXPECT_EQ(open.widthsKept(), 1u);
}

TEST(FontMetrics, MeasureThroughTheToolkitWhateverTheMaps) {
    // Cousine: ascent 1705/2048 em, advance 1229/2048 em.
    EXPECT_NEAR(FX_FontManager::ascentMetrics("Cousine", u"x", 20.48), 17.05, 1.0);
    // (advances may be hinted to whole pixels: 12 instead of 12.29)
    EXPECT_NEAR(FX_FontManager::widthMetrics("Cousine", u"xxxxx", 20.48), 61.45, 2.0);
    EXPECT_EQ(FX_FontManager::widthMetricsTRUE("Cousine", u"xxxxx", 20.48),
              FX_FontManager::widthMetrics("Cousine", u"xxxxx", 20.48));
    // Empty text still has the height of its font, while its width is exactly 0.
    EXPECT_GT(FX_FontManager::heightMetrics("Cousine", u"", 20.48), 20.0);
    EXPECT_EQ(FX_FontManager::widthMetrics("Cousine", u"", 20.48), 0.0);
    // An unknown name measures in the fallback font.
    EXPECT_GT(FX_FontManager::widthMetrics("No Such Face", u"abc", 12.0), 0.0);
}

}  // namespace

TEST(ToolkitFactory, InstalledAsTheCoresProviderItMakesFontManagers) {
    using zarto::sys::central::AbsToolkitFactory;
    // The provider must be installed before newFactory is called, as the factory it returns is
    // expected to be the Qt one.
    ZrtFxFactory::install();
    auto factory = AbsToolkitFactory::newFactory();
    ASSERT_NE(dynamic_cast<ZrtFxFactory*>(factory.get()), nullptr);
    auto manager = factory->newFontManager();
    auto* fx = dynamic_cast<FX_FontManager*>(manager.get());
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->getEmbeddedFontNames().empty());
    // The core's metrics reach the toolkit through the manager it holds.
    const auto& tran = zarto::doc::core::Transform::measureTransform();
    // The call through the core's interface, with the measuring transform, must equal the static
    // one exactly, so text laid out by the core fits what the toolkit measures.
    EXPECT_EQ(manager->widthMetrics("Cousine", u"xxxxx", tran, 20.48),
              FX_FontManager::widthMetrics("Cousine", u"xxxxx", 20.48));
    EXPECT_GT(manager->ascentMetrics("Cousine", u"x", tran, 20.48), 15.0);
    // Each call makes a new factory.
    EXPECT_NE(AbsToolkitFactory::newFactory(), factory);
}
