/*
 * Switches the tips of one view and carries its undo, redo, clipboard and paint requests to the
 * objects that serve them. push and pop change the current tip directly, while
 * execChangeTipOperation and changeTipDefaultTipOp hand a ChangeTipOperation to the package's
 * operations manager. Manager and clipboard are looked up anew at each call through the adapter's
 * book panel, and a missing link on that road turns the request into nothing. Every tool also
 * links itself into a per-thread list for as long as it lives.
 */
#include "zarto/tool/tip/Tool.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/op/app/ChangeTipOperation.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/core/CreatePartOperation.h"
#include "zarto/op/core/MarqueeMoveOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/sel/BookSelection.h"
#include "zarto/tool/tip/EllipseTooltip.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"
#include "zarto/tool/tip/LineTooltip.h"
#include "zarto/tool/tip/PathTooltip.h"
#include "zarto/tool/tip/RectangleTooltip.h"
#include "zarto/tool/tip/TextBoxTooltip.h"

namespace zarto::tool::tip {

using doc::core::makeRef;
using sys::actions::Tooltip;

namespace {
// Head of the list threaded through prevLive_ and nextLive_. It is per thread and the destructor
// relinks the head of the thread it runs on, so a tool must die on the thread that made it.
thread_local Tool* liveTools = nullptr;
}  // namespace

Tool* Tool::firstLive() { return liveTools; }

// The new tool goes to the front: after A and then B are made, the head is B, B's nextLive_ is A
// and A's prevLive_ is B.
Tool::Tool() : nextLive_(liveTools) {
    if (nextLive_) nextLive_->prevLive_ = this;
    liveTools = this;
}

Tool::Tool(app::core::BookAdapter* adapter, Tips tips) : Tool() {
    adapter_ = adapter;
    tips_ = std::move(tips);
    // A slot of the given tips may be empty and is then skipped.
    for (Tooltip* t : {tips_.defaultTip.get(), tips_.textBoxTip.get(), tips_.rectangleTip.get(), tips_.lineTip.get(),
                       tips_.ellipseTip.get(), tips_.eyeHelperTip.get(), tips_.pathTip.get()})
        if (t) t->ownTool(this);
    current_ = tips_.defaultTip;
}

namespace {
Tool::Tips ownTips() {
    Tool::Tips t;
    t.defaultTip = makeRef<sel::BookSelection>();
    t.textBoxTip = makeRef<TextBoxTooltip>();
    t.rectangleTip = makeRef<RectangleTooltip>();
    t.lineTip = makeRef<LineTooltip>();
    t.ellipseTip = makeRef<EllipseTooltip>();
    t.eyeHelperTip = makeRef<EyeHelperTooltip>();
    t.pathTip = makeRef<PathTooltip>();
    return t;
}
}  // namespace

Tool::Tool(app::core::BookAdapter* adapter, doc::core::CoreBook*) : Tool(adapter, ownTips()) {}

Tool::~Tool() {
    // The tips outlive the tool when an operation still holds them: they must
    // not keep pointing at it.
    for (Tooltip* t : {tips_.defaultTip.get(), tips_.textBoxTip.get(), tips_.rectangleTip.get(), tips_.lineTip.get(),
                       tips_.ellipseTip.get(), tips_.eyeHelperTip.get(), tips_.pathTip.get(), current_.get()})
        if (t && t->ownTool() == this) t->ownTool(nullptr);
    (prevLive_ ? prevLive_->nextLive_ : liveTools) = nextLive_;
    // With no predecessor the tool was the head, so the line above moves the head itself on to the
    // next tool.
    if (nextLive_) nextLive_->prevLive_ = prevLive_;
}

// The reference is taken and the owner set before the tip hears anything, so its handlers already
// find this tool and themselves as current. The tip that was current is not told; replaceWith pops
// first for that reason.
void Tool::push(Tooltip& tip) {
    current_ = TipRef(&tip);
    tip.ownTool(this);
    tip.takeFocus();
    current_->activate();
    current_->repaint();
}

void Tool::pop() {
    if (current_) {
        // This reference keeps the tip alive until the end of the block; current_ still names it
        // during the three calls and changes only afterwards.
        TipRef leaving = current_;
        leaving->repaint();
        leaving->loseFocus();
        leaving->deactivate();
    }
    current_ = tips_.defaultTip;
}

void Tool::replaceWith(Tooltip& tip) {
    // Without this test the current tip would be left and entered again for nothing.
    if (current_.get() == &tip) return;
    pop();
    push(tip);
}

void Tool::execChangeTipOperation(Tooltip& tip) {
    auto* manager = opMan();
    if (!manager || !current_) return;
    manager->exec(makeRef<op::app::ChangeTipOperation>(*current_, tip));
}

void Tool::changeTipDefaultTipOp(Tooltip& tip) {
    auto* manager = opMan();
    if (!manager || !tips_.defaultTip) return;
    manager->exec(makeRef<op::app::ChangeTipOperation>(tip, *tips_.defaultTip));
}

// Setting a new operation releases the one held before; an empty reference clears the slot.
void Tool::xPanOp(doc::core::Ref<op::app::PanXOperation> op) { xPanOp_ = std::move(op); }
void Tool::yPanOp(doc::core::Ref<op::app::PanYOperation> op) { yPanOp_ = std::move(op); }
void Tool::pendingCreate(doc::core::Ref<op::core::CreatePartOperation> op) { pendingCreate_ = std::move(op); }

void Tool::pendingMove(doc::core::Ref<op::core::MarqueeMoveOperation> op) { pendingMove_ = std::move(op); }

void Tool::undoAction() {
    if (auto* manager = opMan()) manager->undo();
}

void Tool::redoAction() {
    if (auto* manager = opMan()) manager->redo();
}

// A step that fails stays where it is: going on would try it for ever.
void Tool::undoAllAction() {
    if (auto* manager = opMan())
        while (manager->undo()) {
        }
}

void Tool::redoAllAction() {
    if (auto* manager = opMan())
        while (manager->redo()) {
        }
}

bool Tool::needSave() const {
    auto* manager = opMan();
    return manager && manager->isModified();
}

bool Tool::opManAtTop() const {
    auto* manager = opMan();
    return !manager || !manager->canRedo();
}

op::core::OperationsManager* Tool::opMan() const {
    app::inter::AppBookPanel_I* panel = adapter_ ? adapter_->bookPanel() : nullptr;
    app::inter::AppPackagePanel_I* pack = panel ? panel->packPanel() : nullptr;
    return pack ? pack->opMan() : nullptr;
}

sys::central::AbsClipboard* Tool::clipboard() const {
    app::inter::AppBookPanel_I* panel = adapter_ ? adapter_->bookPanel() : nullptr;
    app::inter::AppRootPanel_I* root = panel ? panel->rootPanel() : nullptr;
    return root ? root->clipboard() : nullptr;
}

void Tool::paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) {
    if (current_) current_->rootTip().paint(gc, area);
}

doc::core::Ref<doc::core::CoreComponent> Tool::newClone() const { return makeRef<Tool>(); }

}  // namespace zarto::tool::tip
