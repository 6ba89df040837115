#pragma once
// A temporary home folder: tests never touch the real one.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace zarto::test {

// Makes a fresh folder, points HOME (and the home-folder paths) at it, and
// removes it again.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
};

// Fixture giving each test its own HOME.
class TempHomeTest : public ::testing::Test {
protected:
    TempHome home;
};

}  // namespace zarto::test
