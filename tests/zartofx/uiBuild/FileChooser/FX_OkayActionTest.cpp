// The typed-name rule of the chooser's OK button.
#include "zartofx/uiBuild/FileChooser/FX_OkayAction.h"

#include <string>

#include <gtest/gtest.h>

namespace zartofx::uiBuild::FileChooser {
namespace {

// Runs a table of names through FX_OkayAction::isValidName and prints the offending name when an
// answer differs.
TEST(FX_OkayActionTest, TypedNamesFollowTheWindowsRule) {
    struct Case {
        std::string name;
        bool valid;
    };
    // Device names are refused in either case, alone or with one extension, so "Lpt3.txt" fails
    // but "CON.tar.gz" passes. COM0 and LPT10 lie outside the reserved numbers. The string holding
    // a NUL is built with its length, 3, as it would otherwise end after "a".
    const Case cases[] = {
        {"CON", false},    {"con", false},       {"Lpt3.txt", false},
        {"COM1.x", false}, {"nul", false},       {"aux.", false},
        {"PRN.a", false},  {"CONSOLE", true},    {"COM0", true},
        {"LPT10", true},   {"CON.tar.gz", true}, {"COM1x", true},
        {"report", true},  {"report.zrt", true}, {"Chapter 1 draft", true},
        {"name ", false},  {"name.", false},     {"", false},
        {"what?", false},  {"a\tb", false},      {std::string("a\0b", 3), false},
        {"a/b", false},    {"a\\b", false},      {"a:b", false},
        {"a|b", false},    {"a*b", false},       {"a<b", false},
        {"a>b", false},    {"a\"b", false},      {" lead", true},
        {".hidden", true}, {"Übersicht", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FX_OkayAction::isValidName(c.name), c.valid) << '"' << c.name << '"';
}

}  // namespace
}  // namespace zartofx::uiBuild::FileChooser
