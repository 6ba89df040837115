#pragma once
// The program's toolkit with the shipped faces, started as the program starts
// it, for benchmarks that measure and draw through the real toolkit.
#include <memory>

#include "BenchApp.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zarto::bench {

inline const std::shared_ptr<zartofx::sys::fx::ZrtFxFactory>& programToolkit() {
    static const auto factory = [] {
        widgetsApp();
        sys::util::ZrtFileSystem::setLaunchDir(false);
        zartofx::sys::fx::FX_FontManager::loadZartoPackagedFonts();
        return std::make_shared<zartofx::sys::fx::ZrtFxFactory>();
    }();
    return factory;
}

}  // namespace zarto::bench
