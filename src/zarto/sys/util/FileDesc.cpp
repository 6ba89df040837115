/*
 * Splits a path into folder, name and extension and joins them again. Joining always puts a point,
 * so a path without an extension comes back with the default one added.
 */
#include "zarto/sys/util/FileDesc.h"

#include "zarto/sys/util/ZrtFileSystem.h"

namespace zarto::sys::util {

doc::core::Ref<FileDesc> FileDesc::newDesc(std::string_view path) {
    // A trailing separator names the folder itself, as "/a/b/" is "/a/b".
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::optional<std::string> dir;
    std::string_view element = path;
    if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) {
        // For "/x" the folder is "/" itself; cutting before the slash would leave it empty.
        dir = std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
        element = path.substr(slash + 1);
    }
    // Only the last element is searched, so a point in a folder name does not count:
    // "/a.b/c.tar.gz" gives "/a.b", "c.tar" and "gz".
    const size_t dot = element.rfind('.');
    if (dot == std::string_view::npos)
        return doc::core::makeRef<FileDesc>(std::move(dir), std::string(element),
                                            std::string(ZrtFileSystem::docExtension));
    return doc::core::makeRef<FileDesc>(std::move(dir), std::string(element.substr(0, dot)),
                                        std::string(element.substr(dot + 1)));
}

std::string FileDesc::fullPath() const { return dirAndSlashString() + fileNameAndExtString(); }

std::string FileDesc::dirAndSlashString() const {
    return dir_ ? *dir_ + std::string(ZrtFileSystem::fileSeparator) : std::string();
}

std::string FileDesc::fileNameAndExtString() const { return name_ + "." + ext_; }

std::string FileDesc::toString() const { return dir_.value_or("null") + "|" + name_ + "|" + ext_; }

}  // namespace zarto::sys::util
