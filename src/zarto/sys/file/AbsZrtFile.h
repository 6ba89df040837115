#pragma once
// Folders and files as the file chooser sees them: a platform path, the
// pseudo-folder of all file-system roots, and one root listed by it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::file {

class ZrtFile;

class AbsZrtFile : public doc::core::ZrtObj {
public:
    virtual bool canWrite() const = 0;
    virtual bool exists() const = 0;
    // None where the entry has no platform path (the roots folder).
    virtual std::unique_ptr<ZrtFile> getAbsoluteFile() const = 0;
    virtual std::optional<std::string> getAbsolutePath() const = 0;
    virtual std::string getName() const = 0;
    virtual std::unique_ptr<AbsZrtFile> getParentFile() const = 0;
    virtual bool isDirectory() const = 0;
    // An unlistable folder lists nothing.
    virtual std::vector<std::unique_ptr<AbsZrtFile>> listFiles() const = 0;
    // True only for a platform file that is a regular file.
    virtual bool isRegularFile() const { return false; }
    virtual std::unique_ptr<AbsZrtFile> copy() const = 0;
};

// One platform path.
class ZrtFile : public AbsZrtFile {
public:
    explicit ZrtFile(const std::filesystem::path& path) : path_(path.native()) {}
    // The entry named inside the parent folder.
    ZrtFile(const ZrtFile& parent, const std::string& name) : path_((parent.path() / name).native()) {}
    ZrtFile(const ZrtFile&) = default;
    ZrtFile& operator=(const ZrtFile&) = default;

    std::filesystem::path path() const { return path_; }

    bool canWrite() const override;
    bool exists() const override;
    std::unique_ptr<ZrtFile> getAbsoluteFile() const override;
    std::optional<std::string> getAbsolutePath() const override;
    std::string getName() const override;
    // At a root: the roots folder when the platform has two or more roots.
    std::unique_ptr<AbsZrtFile> getParentFile() const override;
    bool isDirectory() const override;
    std::vector<std::unique_ptr<AbsZrtFile>> listFiles() const override;
    bool isRegularFile() const override;
    std::unique_ptr<AbsZrtFile> copy() const override { return std::make_unique<ZrtFile>(*this); }
    // Creates the file empty when it does not exist yet; answers whether it did.
    bool createNewFile() const;

    void printMid(util::TabbedStream& s) const override;

private:
    friend class ZrtFileLister;
    // The kind the folder listing saw, so that a listing asks the disk once.
    ZrtFile(std::string path, std::filesystem::file_type type) : path_(std::move(path)), listed_(type) {}
    // The path's text: a listing of thousands of entries copies one string
    // each, not a parsed path.
    std::string path_;
    std::optional<std::filesystem::file_type> listed_;
};

// The pseudo-folder of the file-system roots.
class ZrtRootsDir : public AbsZrtFile {
public:
    // The platform's roots: "/" here. Tests put in a list of their own.
    static std::vector<std::string> roots();
    static void setRootsForTesting(std::optional<std::vector<std::string>> roots);

    bool canWrite() const override { return false; }
    bool exists() const override { return true; }
    std::unique_ptr<ZrtFile> getAbsoluteFile() const override { return nullptr; }
    std::optional<std::string> getAbsolutePath() const override { return std::nullopt; }
    std::string getName() const override { return "Roots"; }
    std::unique_ptr<AbsZrtFile> getParentFile() const override { return nullptr; }
    bool isDirectory() const override { return true; }
    std::vector<std::unique_ptr<AbsZrtFile>> listFiles() const override;
    std::unique_ptr<AbsZrtFile> copy() const override { return std::make_unique<ZrtRootsDir>(); }
    std::string toString() const override { return "Roots"; }
};

// One root as the roots folder lists it: its name is the root's path text.
// Entering it goes through a ZrtFile of that name.
class ZrtWinDrive : public AbsZrtFile {
public:
    explicit ZrtWinDrive(std::string name) : name_(std::move(name)) {}

    bool canWrite() const override { return false; }
    bool exists() const override { return true; }
    std::unique_ptr<ZrtFile> getAbsoluteFile() const override { return nullptr; }
    std::optional<std::string> getAbsolutePath() const override { return std::nullopt; }
    std::string getName() const override { return name_; }
    std::unique_ptr<AbsZrtFile> getParentFile() const override { return nullptr; }
    bool isDirectory() const override { return true; }
    std::vector<std::unique_ptr<AbsZrtFile>> listFiles() const override { return {}; }
    std::unique_ptr<AbsZrtFile> copy() const override { return std::make_unique<ZrtWinDrive>(name_); }

private:
    std::string name_;
};

}  // namespace zarto::sys::file
