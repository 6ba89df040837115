/*
 * Removes the panel that was active at construction and activates the first one left. closed_
 * keeps that panel alive through its own removal.
 */
#include "zarto/op/io/ClosePackageOperation.h"

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"

namespace zarto::op::io {

ClosePackageOperation::ClosePackageOperation(zarto::app::inter::AppRootPanel_I& root)
    : AbsRootPanelperation(root), closed_(root.activePackPanel()) {}

void ClosePackageOperation::midExec() {
    if (!closed_) return;
    auto& root = rootPanel();
    closed_->loseFocus22();
    root.remove(*closed_);
    // Read after the removal, so the closed panel is not picked as its own successor.
    const auto left = root.packagePanels();
    next_ = left.empty() ? nullptr : left.front();
    if (next_) {
        root.activatePackage(*next_);
        next_->takeFocus22();
        next_->hookToMainWinGridPane(root.win());
    }
}

void ClosePackageOperation::drawFX() {
    if (next_) AbsRootPanelperation::drawFX();
}

}  // namespace zarto::op::io
