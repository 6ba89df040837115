/*
 * Checks how the reader gets from a zip file to the version of its content, and which report each
 * kind of failure ends in. The tests write real archives with libzip, then ask ZipReader and
 * ZrtVersionReader directly or let PackageBuilder run the whole reading and look at its package
 * and log. One test lowers the shared size cap in ZrtLimits for a while and has to put it back.
 */
#include "zarto/io/zrt/ZrtVersionReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "support/FakeToolkit.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;

// A zip made with libzip directly: one deflated entry per pair.
void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The ASSERT macros need a function returning void, and they leave only this function: the
    // calling test goes on after a failure here.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must stay alive and unchanged until then, which the reference
        // parameter grants.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Closing is what writes the file, and it releases the archive as well.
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
    // The limit is inclusive: 1000 bytes pass a limit of 1000, and the same entry gives no value
    // at 999. A missing name gives no value either, so the caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(zip.readEntry("content.xml", 1000), content);
    EXPECT_EQ(zip.readEntry("manifest.xml", 1000), "m");
    EXPECT_EQ(zip.readEntry("content.xml", 999), std::nullopt);
    EXPECT_EQ(zip.readEntry("missing.xml", 1000), std::nullopt);

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // reader opens the file.
    std::ofstream(file("text.zrt")) << "not a zip";
    EXPECT_FALSE(ZipReader(file("text.zrt").string()).isOpen());
    EXPECT_FALSE(ZipReader(file("none.zrt").string()).isOpen());
}

TEST_F(ZrtVersionReaderTest, InputOutputFailuresAreE004AndEveryOtherFailureReachesTheBuilderAsE011) {
    writeZip(file("nocontent.zrt"), {{"manifest.xml", "<zarto:manifest/>"}});
    writeZip(file("malformed.zrt"), {{"content.xml", "<zarto:document><zarto:book>"}});
    // The version 1.0 is refused although it equals 1.00 as a number, because the texts are
    // compared.
    writeZip(file("oldversion.zrt"), {{"content.xml",
                                       "<zarto:document><zarto:version zarto:zrt-version=\"1.0\"/>"
                                       "</zarto:document>"}});
    writeZip(file("noversiontext.zrt"), {{"content.xml", "<zarto:document><zarto:version/></zarto:document>"}});
    std::ofstream(file("text.zrt")) << "not a zip";
    auto factory = std::make_shared<test::FakeToolkitFactory>();
    const test::TestLogger::Report e004{"E004", "Build ZRT IO exception"};
    const test::TestLogger::Report e011{"E011", "Build ZRT package exception"};
    // The line runs between files that cannot be opened as a zip, which give E004, and archives
    // that open but hold unusable content, which give E011.
    for (const auto& [name, expected] :
         std::vector<std::pair<const char*, test::TestLogger::Report>>{{"missing.zrt", e004},
                                                                       {"text.zrt", e004},
                                                                       {"nocontent.zrt", e011},
                                                                       {"malformed.zrt", e011},
                                                                       {"oldversion.zrt", e011},
                                                                       {"noversiontext.zrt", e011}}) {
        SCOPED_TRACE(name);
        // A logger for each round keeps the reports of one file from counting for the next.
        test::ScopedTestLogger log;
        auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
            sys::util::FileDesc::newDesc(file(name).string()), factory);
        builder->buildPackageFromZRT();
        EXPECT_EQ(builder->package(), nullptr);
        EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{expected}));
    }
}

TEST_F(ZrtVersionReaderTest, TheVersionIsComparedExactly) {
    auto version = [](const char* xml) {
        // pugixml does not resolve namespaces, so these snippets can use the zarto prefix without
        // declaring it.
        pugi::xml_document d;
        d.load_string(xml);
        return ZrtVersionReader::versionOf(d.document_element());
    };
    // Without a version element the answer is a placeholder, not an exception; an element with an
    // empty version throws. The second case shows that the element is found at any depth tried
    // here and that its trailing blank is kept.
    EXPECT_EQ(version("<r><a><b/></a></r>"), "v000");
    EXPECT_EQ(version("<r><a><zarto:version zarto:zrt-version=\"1.00 \"/></a></r>"), "1.00 ");
    EXPECT_THROW(version("<r><zarto:version zarto:zrt-version=\"\"/></r>"), ZrtFormatError);
}

TEST_F(ZrtVersionReaderTest, AContentEntryOverItsCapIsNotInflated) {
    // The 4096 blanks alone exceed the cap of 1024 set below.
    const std::string content =
        "<zarto:document><zarto:version zarto:zrt-version=\"1.00\"/>" + std::string(4096, ' ') + "</zarto:document>";
    writeZip(file("big.zrt"), {{"content.xml", content}});
    const size_t saved = ZrtLimits::contentBytes;
    ZrtLimits::contentBytes = 1024;
    auto factory = std::make_shared<test::FakeToolkitFactory>();
    test::ScopedTestLogger log;
    auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
        sys::util::FileDesc::newDesc(file("big.zrt").string()), factory);
    builder->buildPackageFromZRT();
    // The cap is shared by everything in the process, so it goes back to its old value before the
    // results are checked.
    ZrtLimits::contentBytes = saved;
    EXPECT_EQ(builder->package(), nullptr);
    EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E011", "Build ZRT package exception"}}));
}

}  // namespace
}  // namespace zarto::io::zrt
