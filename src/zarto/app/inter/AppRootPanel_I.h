#pragma once
// The root panel as the core sees it: it holds the open package panels, one
// active, and the application's one clipboard.
#include <cstdint>
#include "zarto/Forward.h"

namespace zarto::app::inter {

class AppRootPanel_I {
public:
    virtual ~AppRootPanel_I() = default;

    virtual zarto::sys::central::AbsClipboard* clipboard() const = 0;
    // The number of open package panels.
    virtual int32_t packagePanelCount() const = 0;
};

}  // namespace zarto::app::inter
