#include "zartofx/sys/fx/ZrtFxFactory.h"

#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::sys::fx {

std::unique_ptr<zarto::sys::central::AbsFontManager> ZrtFxFactory::newFontManager() {
    return std::make_unique<FX_FontManager>();
}

zarto::doc::core::Ref<zarto::doc::core::AbsToolkitImage> ZrtFxFactory::newImage(std::span<const uint8_t> encoded) {
    auto image = zarto::doc::core::makeRef<ZrtFxImage>(encoded);
    if (image->image().isNull()) return nullptr;
    return image;
}

void ZrtFxFactory::install() {
    zarto::sys::central::AbsToolkitFactory::installProvider(
        []() -> std::shared_ptr<zarto::sys::central::AbsToolkitFactory> { return std::make_shared<ZrtFxFactory>(); });
}

}  // namespace zartofx::sys::fx
