#pragma once
// The main window as the core sees it. The toolkit implements it.
#include "zarto/doc/core/part/Security.h"

namespace zarto::app::inter {

class AppMainWindow_I {
public:
    virtual ~AppMainWindow_I() = default;

    // The design toggles that painting and repaint requests read: part
    // outlines, paragraph markers, part guides and chain connectors.
    virtual bool outline() const = 0;
    virtual bool paragMarker() const { return false; }
    virtual bool partGuidline() const { return false; }
    virtual bool paintChains() const { return false; }
    // The application's editing mode; "Full" from the window's making on.
    virtual const doc::core::AppSecurity& appSecurity() const { return *doc::core::AppSecurity::full(); }
};

}  // namespace zarto::app::inter
