#pragma once
// The whole program started as it ships, on a home folder of this run's
// own, with a new package open: for benchmarks of a command's whole path
// through the window. The caret's thread is stopped, so that nothing ticks
// into the figures. Answers the home folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QWidget>

#include "BenchApp.h"
#include "BenchFolder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

namespace zarto::bench {

inline std::filesystem::path startProgram(zartofx::uiBuild::BrisVale::ZartoFX& app, const std::string& name) {
    namespace fs = std::filesystem;
    widgetsApp();
    const fs::path home = runFolder(name);
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    sys::util::ZrtFileSystem::resetForTesting();
    zartofx::sys::fx::ZrtFxFactory::install();
    app.start(new QWidget);  // the window takes the stage over
    auto& w = *app.mainWindow();
    w.stopCaretThread();
    w.ua().newPackageAction();
    return home;
}

}  // namespace zarto::bench
