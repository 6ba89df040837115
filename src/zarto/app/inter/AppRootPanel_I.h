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
    // The active adapter of the active book panel of the active package
    // panel; none with no package open.
    virtual app::core::BookAdapter* activeAdapter() const { return nullptr; }
};

}  // namespace zarto::app::inter
