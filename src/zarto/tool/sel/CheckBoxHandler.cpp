/*
 * Toggles a check box in two stages. toggleableAt decides at the press whether a box can be
 * toggled there, and a handler made for that box then waits for the release, where the box is
 * looked up again and the change is passed to the operations manager.
 */
#include "zarto/tool/sel/CheckBoxHandler.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/search/Search.h"
#include "zarto/op/core/CheckBoxOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/RadioGroupOperation.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/util/ExactType.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::CheckBox;
using doc::core::makeRef;

// The handler keeps a Ref to the box, since it is needed again at the release.
CheckBoxHandler::CheckBoxHandler(sys::actions::Tooltip& owner, CheckBox& box) : MouseHandler(owner), box_(&box) {}

CheckBox* CheckBoxHandler::toggleableAt(tool::tip::Tool* tool, double x, double y) {
    // Each link from tool to view may be missing, and the result is then no box.
    app::core::BookAdapter* adapter = tool ? tool->adapter() : nullptr;
    app::core::AbsBookView* view = adapter ? adapter->view() : nullptr;
    CheckBox* box = view ? doc::core::Search::findCheckBox(*view, x, y) : nullptr;
    return box && box->rights().rightA() ? box : nullptr;
}

void CheckBoxHandler::releasedAt(const MouseEvent&, double x, double y) {
    app::core::AbsBookView* v = view();
    // Compares the objects themselves: a release over empty space finds null, one over another box
    // finds a different pointer, and both leave everything unchanged.
    if (!v || doc::core::Search::findCheckBox(*v, x, y) != box_.get()) return;
    op::core::OperationsManager* manager = owner().opMan();
    if (!manager) return;
    // Exactly a radio group: only its members exclude each other.
    const doc::core::Node* parent = box_->parent();
    if (parent && sys::util::isExactly<doc::core::RadioGroup>(*parent))
        manager->exec(makeRef<op::core::RadioGroupOperation>(owner(), *box_));
    else
        manager->exec(makeRef<op::core::CheckBoxOperation>(owner(), *box_));
}

}  // namespace zarto::tool::sel
