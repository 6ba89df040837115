#pragma once
// The toolkit's factory that every package is built with: a package's font
// manager comes from here.
#include <functional>
#include <memory>

#include "zarto/sys/central/AbsToolkitFactory.h"

namespace zartofx::sys::fx {

class ZrtFxFactory : public zarto::sys::central::AbsToolkitFactory {
public:
    std::unique_ptr<zarto::sys::central::AbsFontManager> newFontManager() override;
    // A picture that did not decode (no pixels) is none.
    zarto::doc::core::Ref<zarto::doc::core::AbsToolkitImage> newImage(std::span<const uint8_t> encoded) override;
    // The run-later call: a queued call on the application object.
    static bool runLaterOnUi(std::function<void()> task);
    // Makes this class the core's factory provider and its run-later call
    // the core's.
    static void install();
    std::string_view shortName() const override { return "ZrtFxFactory"; }
};

}  // namespace zartofx::sys::fx
