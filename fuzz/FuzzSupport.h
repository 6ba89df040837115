#pragma once
// What the harnesses of the readers share: a failure that stops the run with
// its reason, a quiet logger that keeps what the reading reports, and a
// scratch folder of the process for the files a reader insists on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestLogger.h"

namespace zarto::fuzz {

// Prints the reason (and the two texts that differ, when given) and aborts,
// so that libFuzzer keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view got = {}, std::string_view want = {});

// Every logger of the library silenced but a test logger installed for the
// process, whose reports a harness reads and clears; the file and console
// loggers stay off, so no run writes below the home folder.
test::TestLogger& quietLogger();

// A folder of this process, made on first use and removed at its exit. HOME
// points into it, so nothing the readers do reaches the real home folder.
const std::filesystem::path& scratch();

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

}  // namespace zarto::fuzz
