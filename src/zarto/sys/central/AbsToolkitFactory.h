#pragma once
// The toolkit's factory handed to package building: it makes the objects the
// core needs but may not name, such as a package's font manager.
#include <memory>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/central/AbsFontManager.h"

namespace zarto::sys::central {

class AbsToolkitFactory : public doc::core::ZrtObj {
public:
    // A new font manager with no embedded fonts.
    virtual std::unique_ptr<AbsFontManager> newFontManager() = 0;
};

}  // namespace zarto::sys::central
