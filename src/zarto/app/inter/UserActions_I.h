#pragma once
// What the enabling predicates ask of the user-actions facade. The facade
// implements it.
#include "zarto/Forward.h"

#include <cstdint>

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

    // A pan of the view by a scroll bar: `scroll` starts a recorded pan,
    // `scrollContinue` moves it on; axis 77 horizontal, any other vertical.
    virtual void scroll(int32_t value, int32_t axisCode) {}
    virtual void scrollContinue(int32_t value, int32_t axisCode) {}
    // The console's relative move: the selection moves by the distances.
    virtual void pointRelativeEditorApplyPressed(bool keepDimensions, double dx, double dy) {}
    // Mouse gestures from a drawing surface, at its own coordinates; the
    // facade hands them to the current tip.
    virtual void mousePressedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseDraggedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseReleasedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedDoubleUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedTripleUA(const doc::events::CoreMouseEvent&, double, double) {}
};

}  // namespace zarto::app::inter
