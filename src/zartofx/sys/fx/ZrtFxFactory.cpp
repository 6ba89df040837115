#include "zartofx/sys/fx/ZrtFxFactory.h"

#include "zartofx/sys/fx/FX_FontManager.h"

namespace zartofx::sys::fx {

std::unique_ptr<zarto::sys::central::AbsFontManager> ZrtFxFactory::newFontManager() {
    return std::make_unique<FX_FontManager>();
}

void ZrtFxFactory::install() {
    zarto::sys::central::AbsToolkitFactory::installProvider(
        []() -> std::shared_ptr<zarto::sys::central::AbsToolkitFactory> { return std::make_shared<ZrtFxFactory>(); });
}

}  // namespace zartofx::sys::fx
