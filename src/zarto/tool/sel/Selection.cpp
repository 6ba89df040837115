/*
 * Carries the mouse and style plumbing that selection tips share. A press not taken by a derived
 * tip switches the tool to its default tip and is passed on to it, while drags and releases go to
 * the stored handler. Window lookups fall back when there is no window, and the style level picks
 * which agent a command gets.
 */
#include "zarto/tool/sel/Selection.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/tool/sel/CheckBoxHandler.h"
#include "zarto/tool/sel/StyleBookActionAgent.h"
#include "zarto/tool/sel/StylePageActionAgent.h"
#include "zarto/tool/sel/StylePartActionAgent.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

Selection::Selection() = default;
Selection::~Selection() = default;

void Selection::mousePressed(const MouseEvent& e, double x, double y) {
    tip::Tool* t = tool();
    // Without a tool or a default tip the press is dropped and the current tip stays.
    if (!t || !t->defaultTip()) return;
    // Keeps this tip alive while the switch lets go of it.
    doc::core::Ref<Tooltip> self(this);
    t->changeTipDefaultTipOp(*this);
    // Read only after the switch, as the tool's current tip has changed by then.
    Tooltip* now = t->currentTip();
    // The default tip handles the press; never this tip again.
    if (now && now != this) now->mousePressed(e, x, y);
}

void Selection::mouseDragged(const MouseEvent& e, double x, double y) {
    if (handler_) handler_->mouseDragged(e, x, y);
}

void Selection::mouseReleased(const MouseEvent& e, double x, double y) {
    // The handler is not cleared on release; it stays until another replaces it or the tip is
    // destroyed.
    if (handler_) handler_->mouseReleased(e, x, y);
}

bool Selection::tryCheckBox(const MouseEvent&, double x, double y) {
    doc::core::CheckBox* box = CheckBoxHandler::toggleableAt(tool(), x, y);
    if (!box) return false;
    // Ends the hold of any earlier handler, so the coming drags and release reach the check box.
    mouseHandler(std::make_unique<CheckBoxHandler>(*this, *box));
    return true;
}

app::inter::AppConsole_I* Selection::console() const {
    app::inter::AppMainWindow_I* w = win();
    return w ? w->consoleWindow() : nullptr;
}

const doc::core::AppSecurity& Selection::appMode() const {
    app::inter::AppMainWindow_I* w = win();
    return w ? w->appSecurity() : *doc::core::AppSecurity::full();
}

bool Selection::canSelectParts() const { return appMode().rightB(); }

// The caller owns the agent and must expect null. Only the page level tests for an empty list;
// empty books or parts still get an agent.
std::unique_ptr<sys::actions::AbsActionAgent> Selection::partsStyleAgent(
    int32_t level, const std::vector<doc::core::Ref<doc::core::CoreBook>>& books,
    const std::vector<doc::core::Part*>& parts, const std::vector<doc::core::Ref<doc::core::CorePage>>& pages) {
    switch (level) {
        case 1:
            return std::make_unique<StyleBookActionAgent>(books);
        case 2:
            return std::make_unique<StylePartActionAgent>(parts);
        case 5:
            // A page command where no page is selected is not offered, so
            // it records nothing rather than an empty step.
            if (pages.empty()) return nullptr;
            return std::make_unique<StylePageActionAgent>(pages);
        default:
            return nullptr;
    }
}

}  // namespace zarto::tool::sel
