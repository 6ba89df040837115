// The file chooser listing a folder of 20,000 entries (15,000 packages,
// 3,000 other files, 2,000 folders), against the bare listing, filter and
// sort with std::filesystem.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/file/FileManager.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace {

namespace fs = std::filesystem;

struct BareWindow : zarto::app::inter::AppMainWindow_I {
    bool outline() const override { return false; }
};

// Made once per run, removed at exit; HOME points there so that the
// settings the file manager reads are not the user's.
const fs::path& bigFolder() {
    static const fs::path folder = [] {
        const fs::path home = zarto::bench::runFolder("brisvale-bench");
        setenv("HOME", home.c_str(), 1);
        zarto::sys::util::ZrtFileSystem::resetForTesting();
        const fs::path dir = home / "books";
        fs::create_directory(dir);
        for (int i = 0; i < 20000; ++i) {
            const std::string n = std::to_string(i);
            if (i % 10 == 0)
                fs::create_directory(dir / ("Folder " + n));
            else if (i % 20 == 1 || i % 20 == 3 || i % 20 == 5)
                std::ofstream(dir / ("notes " + n + ".txt")) << "x";
            else
                std::ofstream(dir / ("Chapter " + n + " draft.zrt")) << "x";
        }
        return dir;
    }();
    return folder;
}

void BM_FileManagerFileList(benchmark::State& state) {
    const fs::path& dir = bigFolder();
    BareWindow window;
    zarto::sys::actions::UserActions actions(window);
    zarto::sys::file::FileManager files(actions);
    files.recentDirListDoubleClicked(zarto::sys::file::ZrtFile(dir));
    size_t n = 0;
    for (auto _ : state) {
        std::vector<std::string> names = files.fileList();
        n = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_FileManagerFileList)->Unit(benchmark::kMillisecond);

void BM_BareFilesystemListing(benchmark::State& state) {
    const fs::path& dir = bigFolder();
    size_t n = 0;
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (e.is_directory() || name.ends_with("zrt")) names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end());
        n = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_BareFilesystemListing)->Unit(benchmark::kMillisecond);

}  // namespace
