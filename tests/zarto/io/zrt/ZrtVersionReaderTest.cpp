#include "zarto/io/zrt/ZrtVersionReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "support/FakeToolkit.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;

// A zip made with libzip directly: one deflated entry per pair.
void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

class ZrtVersionReaderTest : public test::TempHomeTest {
protected:
    fs::path file(const char* name) const { return home.path() / name; }
};

TEST_F(ZrtVersionReaderTest, ZipEntriesAreReadUpToALimit) {
    const std::string content(1000, 'x');
    writeZip(file("a.zrt"), {{"content.xml", content}, {"manifest.xml", "m"}});
    const ZipReader zip(file("a.zrt").string());
    ASSERT_TRUE(zip.isOpen());
    EXPECT_EQ(zip.readEntry("content.xml", 1000), content);
    EXPECT_EQ(zip.readEntry("manifest.xml", 1000), "m");
    EXPECT_EQ(zip.readEntry("content.xml", 999), std::nullopt);
    EXPECT_EQ(zip.readEntry("missing.xml", 1000), std::nullopt);

    std::ofstream(file("text.zrt")) << "not a zip";
    EXPECT_FALSE(ZipReader(file("text.zrt").string()).isOpen());
    EXPECT_FALSE(ZipReader(file("none.zrt").string()).isOpen());
}

TEST_F(ZrtVersionReaderTest, EveryUnreadableFileIsReportedOnceAndGivesNoPackage) {
    writeZip(file("nocontent.zrt"), {{"manifest.xml", "<zarto:manifest/>"}});
    writeZip(file("malformed.zrt"), {{"content.xml", "<zarto:document><zarto:book>"}});
    writeZip(file("good.zrt"), {{"content.xml", "<zarto:document zarto:zrt-version=\"1.0\"/>"}});
    std::ofstream(file("text.zrt")) << "not a zip";
    auto factory = std::make_shared<test::FakeToolkitFactory>();
    // A well-formed document too: no reader of a format version is built in yet.
    for (const char* name : {"missing.zrt", "text.zrt", "nocontent.zrt", "malformed.zrt", "good.zrt"}) {
        SCOPED_TRACE(name);
        test::ScopedTestLogger log;
        auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
            sys::util::FileDesc::newDesc(file(name).string()), factory);
        ZrtVersionReader reader(*builder);
        EXPECT_EQ(reader.buildPackage(*factory), nullptr);
        EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E004", "Build ZRT IO exception"}}));
    }
}

}  // namespace
}  // namespace zarto::io::zrt
