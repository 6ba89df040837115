#include "zarto/sys/actions/Tooltip.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/app/ChangeTipOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/StyleBookActionAgent.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::sys::actions {

using doc::core::CoreBook;
using doc::core::makeRef;
using doc::core::Ref;
using tool::tip::Tool;

Tooltip::~Tooltip() = default;

Tooltip* Tooltip::parentTip() const { return dynamic_cast<Tooltip*>(parent()); }

Tool* Tooltip::tool() const {
    if (ownTool_) return ownTool_;
    // Parent links between tips never loop: a tip hangs only under a tip that
    // encloses it.
    Tooltip* p = parentTip();
    return p ? p->tool() : nullptr;
}

Tooltip& Tooltip::rootTip() {
    Tooltip* t = this;
    while (Tooltip* p = t->parentTip()) t = p;
    return *t;
}

CoreBook* Tooltip::book() const {
    Tool* t = tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    return adapter ? adapter->book() : nullptr;
}

app::inter::AppMainWindow_I* Tooltip::win() const {
    Tool* t = tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    app::inter::AppBookPanel_I* panel = adapter ? adapter->bookPanel() : nullptr;
    return panel ? panel->win() : nullptr;
}

bool Tooltip::opManIsEmpty() const {
    op::core::OperationsManager* manager = opMan();
    return !manager || !manager->canUndo();
}

op::core::OperationsManager* Tooltip::opMan() const {
    Tool* t = tool();
    return t ? t->opMan() : nullptr;
}

sys::central::AbsClipboard* Tooltip::clipboard() const {
    Tool* t = tool();
    return t ? t->clipboard() : nullptr;
}

void Tooltip::changeTipToOp(Tooltip& to) {
    if (auto* manager = opMan()) manager->exec(makeRef<op::app::ChangeTipOperation>(*this, to));
}

void Tooltip::escapeAction() {
    if (Tooltip* primary = parentPrimaryTip()) changeTipToOp(*primary);
}

void Tooltip::activateToolTip(Tooltip* (Tool::*tipOf)() const) {
    Tool* t = tool();
    if (!t) return;
    if (Tooltip* target = (t->*tipOf)()) t->execChangeTipOperation(*target);
}

void Tooltip::activateSelectionTool() { activateToolTip(&Tool::defaultTip); }
void Tooltip::activateTextTool() { activateToolTip(&Tool::textBoxTip); }
void Tooltip::activateRectangleTool() { activateToolTip(&Tool::rectangleTip); }
void Tooltip::activateLineTool() { activateToolTip(&Tool::lineTip); }
void Tooltip::activateEllipseTool() { activateToolTip(&Tool::ellipseTip); }
void Tooltip::activateEyeHelperTool() { activateToolTip(&Tool::eyeHelperTip); }

void Tooltip::activatePathMode(void (Tooltip::*mode)()) {
    Tool* t = tool();
    if (!t || !t->pathTip()) return;
    t->execChangeTipOperation(*t->pathTip());
    // The path tip chooses the mode in its own override; a current tip that
    // is this very tip (a path tip without one) would only call itself again.
    Tooltip* current = t->currentTip();
    if (current && current != this) (current->*mode)();
}

void Tooltip::activateBezier() { activatePathMode(&Tooltip::activateBezier); }
void Tooltip::activatePoly() { activatePathMode(&Tooltip::activatePoly); }
void Tooltip::activateQuad() { activatePathMode(&Tooltip::activateQuad); }

std::vector<Ref<CoreBook>> Tooltip::books() const {
    std::vector<Ref<CoreBook>> list;
    if (CoreBook* b = book()) list.emplace_back(b);
    return list;
}

bool Tooltip::canPaste() const {
    const sys::central::AbsClipboard* c = clipboard();
    return c && (c->canInputPart() || c->canInputPage() || c->canInputBook() || c->canInputImage());
}

void Tooltip::copyBookAction() {
    if (ownTool_ && ownTool_->defaultTip()) ownTool_->defaultTip()->copyAction();
}

std::unique_ptr<AbsActionAgent> Tooltip::styleAgent(int32_t) const {
    return std::make_unique<tool::sel::StyleBookActionAgent>(books());
}

}  // namespace zarto::sys::actions
