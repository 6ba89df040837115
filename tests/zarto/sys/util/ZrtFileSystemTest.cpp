/*
 * Checks how ZrtFileSystem derives the program's paths from HOME and the current folder, builds
 * the folder tree under HOME and finds the resources. Tests on the TempHomeTest fixture compare
 * with home.path(), the folder that HOME names when they start. Those that change HOME call
 * resetForTesting before they ask for a path again.
 */
#include "zarto/sys/util/ZrtFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/FileText.h"
#include "support/TempHome.h"

namespace fs = std::filesystem;
using zarto::sys::util::ZrtFileSystem;
using zarto::test::TempHomeTest;

TEST(ZrtFileSystem, BuildPathJoinsWithTheSeparator) {
    EXPECT_EQ(ZrtFileSystem::buildPath("a", "b"), "a/b");
    EXPECT_EQ(ZrtFileSystem::buildPath("/a", "b", "c.xml"), "/a/b/c.xml");
    EXPECT_EQ(ZrtFileSystem::buildPath("a", "b", "c", "d", "e"), "a/b/c/d/e");
    // An empty first part still gets its separator, which turns the result into an absolute path.
    EXPECT_EQ(ZrtFileSystem::buildPath("", "b"), "/b");
}

using ZrtFileSystemHome = TempHomeTest;

TEST_F(ZrtFileSystemHome, PathsComeFromHomeAndTheCurrentFolder) {
    const std::string h = home.path().string();
    EXPECT_EQ(ZrtFileSystem::userHome(), h);
    EXPECT_EQ(ZrtFileSystem::zartoHome(), h + "/zarto");
    EXPECT_EQ(ZrtFileSystem::zrtFolder(), h + "/zarto/zrt");
    EXPECT_EQ(ZrtFileSystem::userFontsFolder(), h + "/zarto/fonts");
    EXPECT_EQ(ZrtFileSystem::exportsFolder(), h + "/zarto/exports");
    EXPECT_EQ(ZrtFileSystem::settingsFile(), h + "/zarto/brisvale.xml");
    EXPECT_EQ(ZrtFileSystem::logFile(), h + "/zarto/brisvaleLog.xml");
    EXPECT_EQ(ZrtFileSystem::userDir(), fs::current_path().string());
    EXPECT_EQ(ZrtFileSystem::newPackageFolder(), fs::current_path().string() + "/zrt/v100");
}

TEST_F(ZrtFileSystemHome, BuildsTheHomeTreeOnceAndRepairsIt) {
    const fs::path z = home.path() / "zarto";
    ZrtFileSystem::buildZrtFileStructure();
    // The empty name stands for the zarto folder itself, so the loop checks it and its three
    // subfolders.
    for (const char* sub : {"", "zrt", "fonts", "exports"}) EXPECT_TRUE(fs::is_directory(z / sub)) << sub;
    // No file is made here: settings and log appear when first written.
    size_t entries = 0;
    // Goes through all levels but does not list z itself, so the three entries are exactly the
    // subfolders.
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(z)) ++entries;
    EXPECT_EQ(entries, 3u);

    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next build.
    std::ofstream(z / "zrt" / "keep.zrt") << "x";
    ZrtFileSystem::buildZrtFileStructure();  // a second start changes nothing
    EXPECT_EQ(zarto::test::fileText(z / "zrt" / "keep.zrt"), "x");

    // This call removes a folder only when it is empty, as fonts is here.
    fs::remove(z / "fonts");
    ZrtFileSystem::buildZrtFileStructure();
    EXPECT_TRUE(fs::is_directory(z / "fonts"));
    EXPECT_EQ(zarto::test::fileText(z / "zrt" / "keep.zrt"), "x");
}

TEST_F(ZrtFileSystemHome, MissingHomeFolderCreatesNothing) {
    const fs::path missing = home.path() / "gone";
    // HOME names a folder that does not exist. The build must neither throw nor create it.
    setenv("HOME", missing.c_str(), 1);
    ZrtFileSystem::resetForTesting();
    EXPECT_NO_THROW(ZrtFileSystem::buildZrtFileStructure());
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ZrtFileSystemHome, UnsetHomeLeavesTheHomePathsEmpty) {
    unsetenv("HOME");
    ZrtFileSystem::resetForTesting();
    EXPECT_EQ(ZrtFileSystem::zartoHome(), "");
    EXPECT_EQ(ZrtFileSystem::logFile(), "");
    EXPECT_NO_THROW(ZrtFileSystem::buildZrtFileStructure());
    // An empty home joined with "zarto" by buildPath would give "/zarto", a folder at the root of
    // the disk.
    EXPECT_FALSE(fs::exists("/zarto"));
    // The environment belongs to the whole process, so HOME is set again for whatever runs after
    // this body.
    setenv("HOME", home.path().c_str(), 1);
}

TEST_F(ZrtFileSystemHome, LaunchDirFindsTheResourcesAndLogsThem) {
    // The log file lies inside this tree, so the tree has to exist before the resources are looked
    // up and logged.
    ZrtFileSystem::buildZrtFileStructure();
    ZrtFileSystem::setLaunchDir(false);
    const std::string dir = ZrtFileSystem::resourcesDir();
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
    // The build copies the resources beside the executable.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
    // Both outcomes are allowed: the folder beside the executable if there is one, otherwise the
    // current folder.
    EXPECT_EQ(dir, fs::is_directory(beside) ? beside.string() : fs::current_path().string());
    // Compares the whole file, so the line must have been written exactly once.
    EXPECT_EQ(zarto::test::fileText(ZrtFileSystem::logFile()), "_ResourcesDir " + dir + "\n");
}

TEST(ZrtFileSystem, NoWindowsFontFolderOnThisSystem) {
    // The test sets and removes this variable itself, so it stops here if one exists rather than
    // lose its value.
    ASSERT_EQ(std::getenv("SystemRoot"), nullptr);
    EXPECT_FALSE(ZrtFileSystem::systemRoot());
    setenv("SystemRoot", "C:\\Windows", 1);
    EXPECT_EQ(ZrtFileSystem::systemRoot(), "C:\\Windows");
    // A value alone is not enough: systemRoot returns the text as set, yet no fonts folder is
    // given.
    EXPECT_FALSE(ZrtFileSystem::systemFontsDir());
    unsetenv("SystemRoot");
}
