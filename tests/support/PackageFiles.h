#pragma once
// Package files made by hand for the reader tests: a zip of named entries,
// opened through a package builder as the program opens files.
#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeToolkit.h"
#include "support/TestLogger.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::test {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// A zip made with libzip directly: one deflated entry per pair, deflated
// however short, as the program writes them.
inline void writeZip(const std::filesystem::path& path, const ZipEntries& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// What opening a file gave: the builder (holding the package or none) and
// the entries reported while it was read.
struct Opened {
    doc::core::Ref<sys::actions::PackageBuilder> builder;
    std::vector<TestLogger::Report> reports;
    doc::core::CorePackage* package() const { return builder->package(); }
};

inline Opened openPackage(const std::filesystem::path& path, const std::shared_ptr<FakeToolkitFactory>& factory) {
    ScopedTestLogger log;
    auto builder =
        doc::core::makeRef<sys::actions::PackageBuilder>(sys::util::FileDesc::newDesc(path.string()), factory);
    builder->buildPackageFromZRT();
    return {builder, log.reports()};
}

}  // namespace zarto::test
