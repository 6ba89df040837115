#pragma once
// The base of the gesture handlers. A selection tip picks one handler on a
// press, by its press chain, and hands it that gesture's drags and its
// release. A handler serves that one gesture: once its release has come,
// drags and releases that still reach it before the tip's next press (a
// synthetic or repeated release, a drag without a button) are ignored, so
// a release never acts twice.
//
// The handler does not own its tips or tool: its owner tip owns it and
// dies after it.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/events/CoreMouseEvent.h"

namespace zarto::tool::sel {

class MouseHandler : public doc::core::ZrtObj {
public:
    using MouseEvent = doc::events::CoreMouseEvent;

    // The tool is the owner's at the making.
    explicit MouseHandler(sys::actions::Tooltip& owner);

    sys::actions::Tooltip& owner() const { return *owner_; }
    tool::tip::Tool* tool() const { return tool_; }
    // The tip that was current when the gesture began; only the text
    // handler sets it.
    sys::actions::Tooltip* startTip() const { return startTip_; }
    void startTip(sys::actions::Tooltip* tip) { startTip_ = tip; }
    // Whether the gesture's release has come.
    bool released() const { return released_; }

    // The gesture's steps, ignored once it was released.
    void mouseDragged(const MouseEvent& e, double x, double y);
    void mouseReleased(const MouseEvent& e, double x, double y);
    // The handler's feedback over the document; none in the base.
    virtual void paintSelf(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) {}
    std::string_view shortName() const override { return "MouseHandler"; }

protected:
    // What each kind does with a drag and with the release.
    virtual void dragged(const MouseEvent& e, double x, double y) {}
    virtual void releasedAt(const MouseEvent& e, double x, double y) {}
    // The view of the tool's book adapter, in which presses are hit-tested.
    app::core::AbsBookView* view() const;
    // The book panel of the tool's adapter, or none.
    app::inter::AppBookPanel_I* bookPanel() const;
    // The application's editing mode; "Full" outside a window.
    const doc::core::AppSecurity& appMode() const;

private:
    sys::actions::Tooltip* owner_;  // not owned: the owner holds the handler
    sys::actions::Tooltip* startTip_ = nullptr;
    tool::tip::Tool* tool_;  // not owned
    bool released_ = false;
};

}  // namespace zarto::tool::sel
