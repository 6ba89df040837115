#pragma once
// The holder of one view's tips: the default tip, one tip per creation tool,
// and the current tip that receives all input of the view. What the tip base
// needs of it so far: the tips, switching them (recorded or not), and the
// roads to the package's undo stack and the clipboard, undo and redo.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::tool::tip {

class Tool : public doc::core::CoreComponent {
public:
    using TipRef = doc::core::Ref<sys::actions::Tooltip>;
    // The tips a tool holds for its whole life, the default tip first.
    struct Tips {
        TipRef defaultTip;  // the book selection
        TipRef textBoxTip;
        TipRef rectangleTip;
        TipRef lineTip;
        TipRef ellipseTip;
        TipRef eyeHelperTip;
        TipRef pathTip;
    };

    Tool();
    // Keeps the adapter (not owned: it owns the tool), sets this tool as the
    // own tool of every tip and makes the default tip current without telling it.
    Tool(app::core::BookAdapter* adapter, Tips tips);
    // The tool of a view mode: creates its seven tips for the book.
    Tool(app::core::BookAdapter* adapter, doc::core::CoreBook* book);
    ~Tool() override;

    app::core::BookAdapter* adapter() const { return adapter_; }
    sys::actions::Tooltip* currentTip() const { return current_.get(); }
    sys::actions::Tooltip* defaultTip() const { return tips_.defaultTip.get(); }
    sys::actions::Tooltip* textBoxTip() const { return tips_.textBoxTip.get(); }
    sys::actions::Tooltip* rectangleTip() const { return tips_.rectangleTip.get(); }
    sys::actions::Tooltip* lineTip() const { return tips_.lineTip.get(); }
    sys::actions::Tooltip* ellipseTip() const { return tips_.ellipseTip.get(); }
    sys::actions::Tooltip* eyeHelperTip() const { return tips_.eyeHelperTip.get(); }
    sys::actions::Tooltip* pathTip() const { return tips_.pathTip.get(); }

    // Makes the tip current: own tool, takeFocus, activate, repaint. Records nothing.
    void push(sys::actions::Tooltip& tip);
    // Leaves the current tip (repaint, loseFocus, deactivate); the default tip
    // becomes current without being told. Records nothing.
    void pop();
    // Pop then push, unless the tip is already current.
    void replaceWith(sys::actions::Tooltip& tip);
    // Records and executes a switch from the current tip to the tip, also
    // when it is the current one. Nothing without an operations manager.
    void execChangeTipOperation(sys::actions::Tooltip& tip);
    // Records and executes a switch from the tip to the default tip.
    void changeTipDefaultTipOp(sys::actions::Tooltip& tip);

    // The undo and redo commands on the package's undo stack; nothing when
    // there is nothing to undo or redo, or no stack.
    void undoAction();
    void redoAction();
    void undoAllAction();
    void redoAllAction();
    // Whether the package has unsaved changes.
    bool needSave() const;
    // Nothing to redo (also without a stack).
    bool opManAtTop() const;

    // Through the adapter's book panel; none outside a window.
    op::core::OperationsManager* opMan() const;
    sys::central::AbsClipboard* clipboard() const;
    // Paints the root tip of the current tip.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area);

    // The pan operation of the scroll-bar gesture going on, one per direction.
    // Kept here rather than in the tip: the operation holds its tip, and the
    // tip holding it back would keep both alive for ever.
    op::app::PanXOperation* xPanOp() const { return xPanOp_.get(); }
    void xPanOp(doc::core::Ref<op::app::PanXOperation> op);
    op::app::PanYOperation* yPanOp() const { return yPanOp_.get(); }
    void yPanOp(doc::core::Ref<op::app::PanYOperation> op);
    // The part creation a drag tool's press began, kept here for the same
    // reason until the release.
    op::core::CreatePartOperation* pendingCreate() const { return pendingCreate_.get(); }
    void pendingCreate(doc::core::Ref<op::core::CreatePartOperation> op);
    // The move a handle drag's press began, kept here for the same reason
    // until its release.
    op::core::MarqueeMoveOperation* pendingMove() const { return pendingMove_.get(); }
    void pendingMove(doc::core::Ref<op::core::MarqueeMoveOperation> op);

    // The tools alive on this thread (the UI thread), for the steps that must
    // reach every current tip; the last one made first.
    static Tool* firstLive();
    Tool* nextLive() const { return nextLive_; }

    std::string_view shortName() const override { return "Tool"; }
    // A tool with no adapter and no tips.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;

private:
    app::core::BookAdapter* adapter_ = nullptr;  // not owned
    Tips tips_;
    TipRef current_;
    doc::core::Ref<op::app::PanXOperation> xPanOp_;
    doc::core::Ref<op::app::PanYOperation> yPanOp_;
    doc::core::Ref<op::core::CreatePartOperation> pendingCreate_;
    doc::core::Ref<op::core::MarqueeMoveOperation> pendingMove_;
    Tool* prevLive_ = nullptr;
    Tool* nextLive_ = nullptr;
};

}  // namespace zarto::tool::tip
