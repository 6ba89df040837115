// The six-page fixture exported as EPUB 3 and KF8, with and without a
// settings file that sets every key, each checked by epubcheck, the
// validator of the EPUB standard's keepers: not one fatal, error or warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/EbookFixture.h"
#include "support/FakeToolkit.h"
#include "support/FileText.h"
#include "support/GeneratedPackages.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"

namespace zarto::io::zrt::epub {
namespace {

namespace fs = std::filesystem;
using sys::actions::PackageBuilder;

const char* const kEpubcheck = "/usr/share/java/epubcheck.jar";

// epubcheck's report of the file; empty when it could not run.
std::string epubcheck(const fs::path& file, const fs::path& report) {
    // Both paths are quoted so that a folder name with blanks stays one argument. The order of the
    // redirections matters: 2>&1 comes after the file, so messages from either stream land in the
    // report that is searched later.
    const std::string command =
        "java -jar " + std::string(kEpubcheck) + " \"" + file.string() + "\" > \"" + report.string() + "\" 2>&1";
    // On Linux this is a wait status rather than the plain exit code: a program that exits with 1
    // shows up here as 256. Zero means success in both forms, and zero is what the test looks for.
    const int status = std::system(command.c_str());
    std::string text = test::fileText(report);
    return text + "\nexit status " + std::to_string(status);
}

// What epubcheck is to look at: words, PNG pictures and every fixture face's file.
void expectTextPicturesAndFonts(const fs::path& file, const std::string& what) {
    // A book without pictures, words or fonts could satisfy the validator too, so these checks
    // keep its verdict from being about an empty shell.
    int pictures = 0;
    bool words = false;
    std::set<std::string> entries;
    for (const auto& [name, bytes] : test::zipEntries(file)) {
        entries.insert(name);
        // The extension proves nothing about the content, so an entry counts only if its bytes
        // also begin with the PNG signature.
        if (name.starts_with("images/") && name.ends_with(".png") && bytes.starts_with("\x89PNG\r\n\x1a\n")) ++pictures;
        if (name.starts_with("pages/") && bytes.find("<text ") != std::string::npos) words = true;
    }
    EXPECT_EQ(pictures, 2) << what;
    EXPECT_TRUE(words) << what;
    for (const test::FixtureFace& f : test::kFixtureFaces)
        EXPECT_TRUE(entries.count(std::string("fonts/") + f.file)) << what << " " << f.file;
}

TEST(Epubcheck, TheSixPageFixturePassesInBothFlavoursWithAndWithoutSettings) {
    // A missing validator fails the test instead of skipping it, so a machine without it cannot
    // report success.
    ASSERT_TRUE(fs::exists(kEpubcheck)) << "epubcheck is missing: make deps installs it";
    test::TempHome home;
    test::ScopedTestLogger log;
    const fs::path dir = home.path() / "docs";
    fs::create_directories(dir);
    ASSERT_TRUE(test::writeGeneratedPackage(dir / "fixture.zrt", test::sixPageFixture()));
    auto factory = std::make_shared<test::FakeToolkitFactory>();
    ZrtFormat format;
    auto builder = doc::core::makeRef<PackageBuilder>(sys::util::FileDesc::newDesc((dir / "fixture.zrt").string()),
                                                      factory, format);
    // The package file has to be on disk by now. If building fails, the next line stops the test
    // and prints the log, before the null package would be used.
    builder->buildPackageFromZRT();
    ASSERT_NE(builder->package(), nullptr) << ::testing::PrintToString(log.lines());
    // The cast holds because the builder was given the fake toolkit's factory. Faces are added
    // after the build, since the font manager belongs to the package, and before the first export.
    auto& fonts = static_cast<test::FakeFontManager&>(*builder->package()->fontManager());
    for (const test::FixtureFace& f : test::kFixtureFaces)
        fonts.addFont(f.face, f.file, std::string(test::kCroscoreFolder) + f.file,
                      sys::central::AbsExtFont::ZARTO_PACKAGED_FONT);
    auto& book = static_cast<doc::core::CoreBook&>(*builder->package()->children().first());
    ASSERT_EQ(book.pageCount(), 6);
    // The round without settings must come first: once written, the settings file stays in the
    // folder for later exports.
    for (bool withSettings : {false, true}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the exports below start.
        if (withSettings) std::ofstream(dir / "fixture.epubExport", std::ios::binary) << test::fullExportSettings();
        for (bool mobi : {false, true}) {
            ASSERT_TRUE(mobi ? PackageBuilder::saveCurrentBookAsMobi(book, *builder, false, 0.0f)
                             : PackageBuilder::saveCurrentBookAsEpub(book, *builder, false, 0.0f));
            const fs::path file = dir / (mobi ? "Fixture_Book-0.0-KF8.epub" : "Fixture_Book-0.0-EPUB3.epub");
            const std::string what = std::string(mobi ? "KF8" : "EPUB 3") + (withSettings ? " with settings" : "");
            expectTextPicturesAndFonts(file, what);
            const std::string report = epubcheck(file, dir / "report.txt");
            // The positive sentence is needed besides the three searches for bad words: an empty
            // report, as when Java does not start, contains none of those words and would satisfy
            // them.
            EXPECT_NE(report.find("No errors or warnings detected."), std::string::npos) << what << "\n" << report;
            EXPECT_EQ(report.find("WARNING"), std::string::npos) << what << "\n" << report;
            EXPECT_EQ(report.find("ERROR"), std::string::npos) << what << "\n" << report;
            EXPECT_EQ(report.find("FATAL"), std::string::npos) << what << "\n" << report;
            EXPECT_NE(report.find("exit status 0"), std::string::npos) << what << "\n" << report;
        }
    }
}

}  // namespace
}  // namespace zarto::io::zrt::epub
