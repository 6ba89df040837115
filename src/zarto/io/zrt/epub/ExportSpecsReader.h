#pragma once
// The reader of a package's export settings file ("<package>.epubExport"
// beside it): a common section and one section per flavour, whose keys
// override the built-in export record, and the table of contents and the
// landmarks of the navigation document. The file is only ever read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/tree/ExportSpec.h"
#include "zarto/io/zrt/AbsZRT.h"
#include "zarto/sys/util/FileDesc.h"

namespace zarto::io::zrt::epub {

// Finds the settings file of a package: its folder, its base name, the
// settings extension.
class AbsSpecReader : public AbsZRT {
public:
    explicit AbsSpecReader(const sys::util::FileDesc& packageFile)
        : packageFile_(packageFile.dir(), packageFile.name(), packageFile.ext()) {}
    std::string getSettingsFile() const;

protected:
    sys::util::FileDesc packageFile_;
};

class ExportSpecsReader : public AbsSpecReader {
public:
    // The flavour kinds; any kind but 2 reads the KF8 section.
    static constexpr int32_t kEpub3 = 2;
    static constexpr int32_t kKf8 = 3;
    // A settings file is a few kilobytes; a larger one is not read.
    static constexpr size_t maxFileBytes = size_t{16} << 20;
    // Decimals of written coordinates, as far as they mean anything.
    static constexpr int32_t maxPrecision = 20;

    ExportSpecsReader(const sys::util::FileDesc& packageFile, int32_t kind);

    // The record: the built-in one with the flavour's format and scale,
    // overridden by the file as far as it could be read. A missing file
    // ("W117"), a malformed one ("E118"), one that cannot be read ("E119")
    // and one without a table of contents or landmarks ("E120") are reported;
    // the record then keeps what was read before the failure.
    doc::core::ExportSpec readFromFile();
    // The same over a text already in memory (also what the file's bytes go through).
    doc::core::ExportSpec readFromText(std::string_view text);

    // One of the twelve structural types a landmark may carry, or nothing.
    static std::optional<std::string> validateEpubType(const std::optional<std::string>& type);

private:
    int32_t kind_;
    doc::core::ExportSpec spec_;
};

}  // namespace zarto::io::zrt::epub
