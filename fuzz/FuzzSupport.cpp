/*
 * Ends a run on a failed check and sets up, once per process, the logger and the scratch folder.
 * Both are function-local statics, so their setup runs at the first call: HOME changes only when
 * scratch() is first called, which must come before any code that looks it up. Setup and writes
 * that fail end in fail() too, so callers get no error to handle.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "zarto/sys/util/AbsLogger.h"

namespace zarto::fuzz {

void fail(std::string_view what, std::string_view got, std::string_view want) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    // One filled text is enough to print both, so an empty result shows as 0 bytes beside what was
    // expected.
    if (!got.empty() || !want.empty()) {
        std::fprintf(stderr, "--- got (%zu bytes):\n%.*s\n", got.size(), static_cast<int>(got.size()), got.data());
        std::fprintf(stderr, "--- expected (%zu bytes):\n%.*s\n", want.size(), static_cast<int>(want.size()),
                     want.data());
    }
    std::abort();
}

test::TestLogger& quietLogger() {
    static test::TestLogger* logger = [] {
        sys::util::AbsLogger::fileLoggerOn = false;
        sys::util::AbsLogger::streamLoggerOn = false;
        sys::util::AbsLogger::eventLoggerOn = false;
        auto* l = new test::TestLogger;  // lives as long as the process
        sys::util::AbsLogger::setUserLogger(l);
        return l;
    }();
    return *logger;
}

const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        // In memory where the system has it: the readers' saves sync their files.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        // mkdtemp replaces the six X in place, so the pattern must be a writable string and is
        // read as a path only afterwards.
        std::string pattern = (base / "zarto-fuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) fail("no scratch folder");
        const std::filesystem::path made(pattern);
        std::filesystem::create_directories(made / "home");
        setenv("HOME", (made / "home").c_str(), 1);
        // atexit takes a plain function, so the lambda cannot capture the path and reads this
        // static. It is built before the handler is registered, hence destroyed only after the
        // handler has run.
        static const std::filesystem::path kept = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(kept, ec);
        });
        return made;
    }();
    return folder;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write a scratch file");
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zarto::fuzz
