#include "zarto/op/io/AbsAddPackageOperation.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/op/app/BookOperation.h"

namespace zarto::op::io {

void AbsAddPackageOperation::midExec() {
    builder_ = buildPackage();
    if (!builder_ || !builder_->package()) return;
    auto& root = rootPanel();
    panel_ = root.newPackagePanel(*builder_);
    if (!panel_) return;
    root.add(*panel_);
    root.activatePackage(*panel_);
    const auto tabs = panel_->tabs();
    if (tabs.empty()) return;
    zarto::app::inter::AppBookPanel_I* first = tabs.front();
    panel_->activateBookPanel(*first);
    panel_->selectBookPanelTab(*first);
    panel_->hookToMainWinGridPane(root.win());
    panel_->takeFocus22();
    for (auto* book : tabs) book->zoomFitBookAll();
    op::app::refreshView(first->activeAdapter());
}

void AbsAddPackageOperation::repaintFX_POST() {
    if (auto* panel = bookPanel()) panel->repaint();
}

AddZrtPackageOperation::AddZrtPackageOperation(zarto::app::inter::AppRootPanel_I& root, std::optional<std::string> file,
                                               doc::core::Ref<sys::util::FileDesc> desc,
                                               zarto::io::zrt::ZrtFormat& format)
    : AbsAddPackageOperation(root), file_(std::move(file)), desc_(std::move(desc)), format_(&format) {}

doc::core::Ref<sys::actions::PackageBuilder> AddZrtPackageOperation::buildPackage() {
    auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
        desc_, sys::central::AbsToolkitFactory::newFactory(), *format_);
    builder->buildPackageFromZRT();
    return builder;
}

}  // namespace zarto::op::io
