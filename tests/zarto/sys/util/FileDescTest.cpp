/*
 * Checks how newDesc cuts a path text into folder, name and extension, and how those parts join up
 * again. A table of paths compares the cut parts and the rebuilt path; a second test reads the
 * parts one at a time and compares descriptors by value, letter case included.
 */
#include "zarto/sys/util/FileDesc.h"

#include <gtest/gtest.h>

using zarto::sys::util::FileDesc;

TEST(FileDesc, SplitsAPathIntoFolderNameAndExtension) {
    struct Case {
        const char* path;
        const char* text;
        const char* fullPath;
    };
    // The name ends at the last dot, so report.final.zrt keeps report.final as its name. Without a
    // dot the extension becomes zrt, while the leading dot of .hidden leaves an empty name.
    const Case cases[] = {
        {"/a/b/report.final.zrt", "/a/b|report.final|zrt", "/a/b/report.final.zrt"},
        {"/a/b/notes", "/a/b|notes|zrt", "/a/b/notes.zrt"},
        {"/a/b/.hidden", "/a/b||hidden", "/a/b/.hidden"},
        {"/a/b/book.epub", "/a/b|book|epub", "/a/b/book.epub"},
        {"/top.zrt", "/|top|zrt", "//top.zrt"},
        // No folder: the current one.
        {"report.zrt", "null|report|zrt", "report.zrt"},
    };
    for (const Case& c : cases) {
        auto d = FileDesc::newDesc(c.path);
        EXPECT_EQ(d->toString(), c.text) << c.path;
        EXPECT_EQ(d->fullPath(), c.fullPath) << c.path;
    }
    EXPECT_EQ(FileDesc::newDesc("/a/b/.hidden")->name(), "");
}

TEST(FileDesc, PathTextsAndEquality) {
    auto d = FileDesc::newDesc("/a/b/report.final.zrt");
    EXPECT_EQ(d->dir(), "/a/b");
    EXPECT_EQ(d->name(), "report.final");
    EXPECT_EQ(d->ext(), "zrt");
    EXPECT_EQ(d->dirAndSlashString(), "/a/b/");
    EXPECT_EQ(d->fileNameAndExtString(), "report.final.zrt");
    EXPECT_EQ(FileDesc::newDesc("x.zrt")->dirAndSlashString(), "");

    EXPECT_TRUE(d->equalsShallow(FileDesc("/a/b", "report.final", "zrt")));
    EXPECT_FALSE(d->equalsShallow(*FileDesc::newDesc("/a/B/report.final.zrt")));  // letter case counts
    EXPECT_FALSE(d->equalsShallow(*FileDesc::newDesc("/a/b/report.final.ZRT")));

    EXPECT_FALSE(d->cloneZRT());  // not copied through the clone protocol
}
