// A whole package opened from bytes, as the program opens a file. Input that
// starts as a zip does ("PK\3\4") is the file itself; any other input is the
// content.xml of a package the harness zips, so that the fuzzer mutates the
// document rather than fight the checksums.
//
// The oracle: a package that opens saves, opens again and saves the same
// content.xml (and manifest) as its first save.
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "support/FakeToolkit.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"

namespace {

namespace fs = std::filesystem;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zarto::io::zrt::ZipReader;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::util::FileDesc;
using zarto::test::TestLogger;
namespace fz = zarto::fuzz;

// No entry of a fuzzed file is worth more than this.
constexpr size_t kCap = size_t{1} << 20;

void zipContent(const fs::path& path, const std::string& content) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) fz::fail("libzip cannot make a zip");
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, "content.xml", source, ZIP_FL_ENC_UTF_8);
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0 ||
        zip_close(archive) != 0)
        fz::fail("libzip cannot write a zip");
}

struct Opening {
    Ref<PackageBuilder> builder;
    std::vector<TestLogger::Report> reports;
};

Opening open(const fs::path& path, const std::shared_ptr<zarto::test::FakeToolkitFactory>& factory) {
    TestLogger& log = fz::quietLogger();
    log.clear();
    Opening o{makeRef<PackageBuilder>(FileDesc::newDesc(path.string()), factory), {}};
    o.builder->buildPackageFromZRT();
    o.reports = log.reports();
    log.clear();
    return o;
}

std::string show(const std::vector<TestLogger::Report>& reports) {
    std::string out;
    for (const auto& r : reports) out += r.code + " " + r.message + "\n";
    return out;
}

// The entries a save wrote that say what the package is.
struct Saved {
    std::string content;
    std::string manifest;
};

std::optional<Saved> save(PackageBuilder& builder, const fs::path& path) {
    fz::quietLogger().clear();
    if (!builder.saveToFileZip(*FileDesc::newDesc(path.string()))) return std::nullopt;
    const ZipReader zip(path.string());
    if (!zip.isOpen()) fz::fail("a saved package is no zip");
    std::optional<std::string> content = zip.readEntry("content.xml", SIZE_MAX);
    std::optional<std::string> manifest = zip.readEntry("manifest.xml", SIZE_MAX);
    if (!content) fz::fail("a saved package has no content.xml");
    return Saved{std::move(*content), manifest.value_or("")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const fs::path& dir = fz::scratch();
    zarto::io::zrt::ZrtLimits::contentBytes = kCap;
    zarto::io::zrt::ZrtLimits::pictureBytes = kCap;
    const fs::path input = dir / "input.zrt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size >= 4 && std::memcmp(data, "PK\3\4", 4) == 0)
        fz::writeFile(input, bytes);
    else
        zipContent(input, bytes);

    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    const Opening whole = open(input, factory);
    if (whole.builder->package() == nullptr) return 0;

    const std::optional<Saved> first = save(*whole.builder, dir / "first.zrt");
    if (!first) fz::fail("a package that opened does not save", show(fz::quietLogger().reports()));

    const Opening again = open(dir / "first.zrt", factory);
    if (again.builder->package() == nullptr) fz::fail("a saved package does not open", show(again.reports));
    const std::optional<Saved> second = save(*again.builder, dir / "second.zrt");
    if (!second) fz::fail("a saved package, opened again, does not save");
    if (second->content != first->content)
        fz::fail("a saved package opened and saved again changed", second->content, first->content);
    if (second->manifest != first->manifest)
        fz::fail("a saved package's manifest changed on the next save", second->manifest, first->manifest);
    return 0;
}
