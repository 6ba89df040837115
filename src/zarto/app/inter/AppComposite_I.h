#pragma once
// A user-interface composite: an element that holds other elements.
#include "zarto/Forward.h"

namespace zarto::app::inter {

class AppComposite_I {
public:
    virtual ~AppComposite_I() = default;

    // Takes the element out of the composite's children.
    virtual void remove(zarto::app::core::AbsAppElement& element) = 0;
};

}  // namespace zarto::app::inter
