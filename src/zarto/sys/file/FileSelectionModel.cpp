/*
 * Works out the one path the chooser's state stands for, moves the chooser to a parent folder and
 * prints it for debugging. The state alone decides whether the selected file or the typed name
 * counts; a value left over from another state is ignored.
 */
#include "zarto/sys/file/FileSelectionModel.h"

#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::file {

std::optional<std::string> FileSelectionModel::existingOrTypedInFile() const {
    if (state_ == fileSelected) {
        if (!selectedFile_) return std::nullopt;
        return selectedFile_->path().string();
    }
    if (state_ == nameTyped) {
        if (typedName_.empty() || !currentFolder_) return std::nullopt;
        const std::optional<std::string> folder = currentFolder_->getAbsolutePath();
        if (!folder) return std::nullopt;
        // A typed name is one name in the folder, never a way out of it.
        if (typedName_.find('/') != std::string::npos || typedName_ == "." || typedName_ == "..") return std::nullopt;
        // The extension is always appended: "plan" typed in /home/docs gives /home/docs/plan.zrt.
        return (std::filesystem::path(*folder) / (typedName_ + "." + std::string(util::ZrtFileSystem::docExtension)))
            .string();
    }
    return std::nullopt;
}

void FileSelectionModel::upFolder(std::unique_ptr<AbsZrtFile> parent) {
    if (!parent || !parent->exists()) return;
    currentFolder_ = std::move(parent);
    // The selected file and typed name stay stored, but while browsing existingOrTypedInFile
    // answers none.
    state_ = browsing;
}

void FileSelectionModel::printMid(util::TabbedStream& s) const {
    s.write(" state ");
    s.write(util::NumberText::intText(state_));
    if (currentFolder_) {
        s.write(" in ");
        s.write(currentFolder_->getName());
    }
}

}  // namespace zarto::sys::file
