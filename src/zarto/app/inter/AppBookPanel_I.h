#pragma once
// The book panel as the core sees it: the panel of the main window that shows
// one book. The toolkit implements it.
#include "zarto/Forward.h"

namespace zarto::app::inter {

class AppBookPanel_I {
public:
    virtual ~AppBookPanel_I() = default;

    // The main window that holds the panel; none for a panel outside one.
    virtual AppMainWindow_I* win() const { return nullptr; }
    // Marks the whole panel for redrawing.
    virtual void repaint() {}

    // Merges a display rectangle into the panel's dirty area; painting happens later.
    virtual void repaint(const zarto::doc::core::RectDouble& rect) = 0;
    // The display transform of the panel's active view adapter.
    virtual const zarto::doc::core::Transform& tranDisp() const = 0;
    // The middle of the panel's boundary.
    virtual double xMid() const = 0;
    virtual double yMid() const = 0;
};

}  // namespace zarto::app::inter
