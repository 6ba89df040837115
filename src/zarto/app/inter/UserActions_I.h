#pragma once
// What the enabling predicates ask of the user-actions facade. The facade
// implements it.
#include "zarto/Forward.h"

namespace zarto::doc::events {
class CoreMouseEvent;
}

namespace zarto::app::inter {

class UserActions_I {
public:
    virtual ~UserActions_I() = default;

    // The main window the facade was made for; none for a facade without one.
    virtual AppMainWindow_I* win() const { return nullptr; }

    // A book is open in the main window: the root panel exists and holds at
    // least one open package panel.
    virtual bool bookOpen() const = 0;
    // The current selection holds at least one element of the kind.
    virtual bool atLeastOneCellSelected() const = 0;
    virtual bool atLeastOneParagSelected() const = 0;
    virtual bool atLeastOneSpanSelected() const = 0;
    virtual bool atLeastOnePartSelected() const = 0;
    virtual bool atLeastOnePageSelected() const = 0;

    // Mouse gestures from a drawing surface, at its own coordinates; the
    // facade hands them to the current tip.
    virtual void mousePressedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseDraggedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseReleasedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedDoubleUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedTripleUA(const doc::events::CoreMouseEvent&, double, double) {}
};

}  // namespace zarto::app::inter
