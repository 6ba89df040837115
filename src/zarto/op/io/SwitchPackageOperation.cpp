/*
 * Hands the focus from the panel active at construction to the target, then reloads the pages of
 * the target's active book, if it shows one.
 */
#include "zarto/op/io/SwitchPackageOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"

namespace zarto::op::io {

SwitchPackageOperation::SwitchPackageOperation(zarto::app::inter::AppRootPanel_I& root,
                                               zarto::app::inter::AppPackagePanel_I& target)
    : AbsRootPanelperation(root), target_(&target), previous_(root.activePackPanel()) {}

void SwitchPackageOperation::midExec() {
    auto& root = rootPanel();
    // The target may itself be the active panel, as when an open file is opened again; it then
    // gives up the focus and takes it straight back.
    if (previous_) previous_->loseFocus22();
    root.activatePackage(*target_);
    target_->takeFocus22();
    target_->hookToMainWinGridPane(root.win());
    auto* book = target_->activeBookPanel();
    if (auto* a = book ? book->activeAdapter() : nullptr) {
        if (auto* v = a->view()) v->loadPages();
        a->setView_XY_WH_Value();
    }
}

}  // namespace zarto::op::io
