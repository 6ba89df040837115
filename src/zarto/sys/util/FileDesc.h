#pragma once
// A file passed around as folder, base name and extension.
#include <optional>
#include <string>
#include <string_view>

#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::sys::util {

class FileDesc : public doc::core::CoreComponent {
public:
    // dir without a trailing separator (none: the current folder), name
    // without the extension, ext without the point.
    FileDesc(std::optional<std::string> dir, std::string name, std::string ext)
        : dir_(std::move(dir)), name_(std::move(name)), ext_(std::move(ext)) {}

    // The parent folder, and the last element split at its last point; with
    // no point the whole element is the name and the extension is "zrt".
    static doc::core::Ref<FileDesc> newDesc(std::string_view path);

    const std::optional<std::string>& dir() const { return dir_; }
    const std::string& name() const { return name_; }
    const std::string& ext() const { return ext_; }

    // dir, separator, name, ".", ext; without a folder just name.ext, which
    // opens in the current folder.
    std::string fullPath() const;
    // dir and a separator; empty without a folder.
    std::string dirAndSlashString() const;
    std::string fileNameAndExtString() const;
    // Same full path text, letter case included.
    bool equalsShallow(const FileDesc& other) const { return fullPath() == other.fullPath(); }

    // dir "|" name "|" ext, "null" for no folder.
    std::string toString() const override;
    using CoreComponent::toString;
    // File descriptions are not copied through the clone protocol.
    doc::core::Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::optional<std::string> dir_;
    std::string name_;
    std::string ext_;
};

}  // namespace zarto::sys::util
