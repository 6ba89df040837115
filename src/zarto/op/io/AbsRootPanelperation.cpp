/*
 * Finds the window and the active book panel through the root panel at each call, so the answers
 * follow a package switch made by the operation itself.
 */
#include "zarto/op/io/AbsRootPanelperation.h"

#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"

namespace zarto::op::io {

zarto::app::inter::AppBookPanel_I* AbsRootPanelperation::bookPanel() const {
    auto* pack = root_->activePackPanel();
    return pack ? pack->activeBookPanel() : nullptr;
}

zarto::app::inter::AppMainWindow_I* AbsRootPanelperation::win() const { return root_->win(); }

}  // namespace zarto::op::io
