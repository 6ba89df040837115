// File descriptions: a description's full path reads back as the same
// description, and a path that already has the full shape comes back as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zarto/sys/util/FileDesc.h"

using zarto::sys::util::FileDesc;

namespace {

[[noreturn]] void fail(const char* what, std::string_view path, const std::string& got) {
    std::fprintf(stderr, "%s: path \"%.*s\": got \"%s\"\n", what, static_cast<int>(path.size()), path.data(),
                 got.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return 0;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    auto d = FileDesc::newDesc(path);
    if (d->name().find('/') != std::string::npos) fail("a name holds a separator", path, d->name());
    if (d->ext().find('/') != std::string::npos || d->ext().find('.') != std::string::npos)
        fail("an extension holds a separator or a point", path, d->ext());
    if (d->dir() && d->dir()->empty()) fail("an empty folder", path, "");

    // Round trip through the full path.
    const std::string full = d->fullPath();
    auto again = FileDesc::newDesc(full);
    if (again->dir() != d->dir() || again->name() != d->name() || again->ext() != d->ext())
        fail("the full path reads back differently", path, again->toString() + " vs " + d->toString());
    if (!again->equalsShallow(*d)) fail("equalsShallow of a round trip", path, full);
    if (d->fullPath() != d->dirAndSlashString() + d->fileNameAndExtString()) fail("fullPath parts", path, full);

    // A path "folder/name.ext" (folder not the root, no trailing separator)
    // or "name.ext" is its own full path.
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const bool rootDir = slash == 0;
    if (!path.empty() && path.back() != '/' && last.find('.') != std::string_view::npos && !rootDir &&
        (slash == std::string_view::npos || slash > 0) && full != path)
        fail("a full-shaped path changed", path, full);
    return 0;
}
