#pragma once
// What the file chooser has chosen: the folder it lists, an existing file
// picked in a list, or a typed name, and which of these OK acts on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/file/AbsZrtFile.h"

namespace zarto::sys::file {

class FileSelectionModel : public doc::core::ZrtObj {
public:
    static constexpr int32_t browsing = 11;
    static constexpr int32_t fileSelected = 12;
    static constexpr int32_t nameTyped = 13;

    explicit FileSelectionModel(FileManager& owner) : owner_(&owner) {}

    // The path OK acts on: the selected file (state 12), or the typed name
    // with ".zrt" in the current folder (state 13; only the path, nothing is
    // created on disk); none while browsing or without a usable name.
    std::optional<std::string> existingOrTypedInFile() const;
    // P becomes the current folder when it exists; otherwise nothing changes.
    void upFolder(std::unique_ptr<AbsZrtFile> parent);

    const AbsZrtFile* currentFolder() const { return currentFolder_.get(); }
    void setCurrentFolder(std::unique_ptr<AbsZrtFile> folder) { currentFolder_ = std::move(folder); }
    const std::optional<ZrtFile>& selectedFile() const { return selectedFile_; }
    void setSelectedFile(std::optional<ZrtFile> file) { selectedFile_ = std::move(file); }
    const std::string& typedName() const { return typedName_; }
    void setTypedName(std::string name) { typedName_ = std::move(name); }
    int32_t state() const { return state_; }
    void setState(int32_t state) { state_ = state; }
    FileManager& owner() const { return *owner_; }

    void printMid(util::TabbedStream& s) const override;

private:
    std::unique_ptr<AbsZrtFile> currentFolder_;
    std::optional<ZrtFile> selectedFile_;
    std::string typedName_;
    FileManager* owner_;
    int32_t state_ = browsing;
};

}  // namespace zarto::sys::file
