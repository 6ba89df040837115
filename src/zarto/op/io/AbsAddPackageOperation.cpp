/*
 * Brings a package into the root panel and makes it active, or switches to its panel when it is
 * open already. midExec asks alreadyOpen first and calls buildPackage when that finds none.
 * builder_ and panel_ hold the outcome for the caller to read after execution.
 */
#include "zarto/op/io/AbsAddPackageOperation.h"

#include <filesystem>
#include <system_error>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/op/app/BookOperation.h"
#include "zarto/op/io/SwitchPackageOperation.h"

namespace zarto::op::io {

void AbsAddPackageOperation::midExec() {
    if (zarto::app::inter::AppPackagePanel_I* open = alreadyOpen()) {
        // Saving one of two packages of one file would overwrite the other.
        builder_ = doc::core::Ref<sys::actions::PackageBuilder>(open->builder());
        panel_ = open;
        doc::core::makeRef<SwitchPackageOperation>(rootPanel(), *open)->exec();
        return;
    }
    builder_ = buildPackage();
    // builder_ stays set when the read gave no package, so the caller can still reach it; the root
    // panel has not been touched yet.
    if (!builder_ || !builder_->package()) return;
    auto& root = rootPanel();
    panel_ = root.newPackagePanel(*builder_);
    if (!panel_) return;
    root.add(*panel_);
    root.activatePackage(*panel_);
    const auto tabs = panel_->tabs();
    // The package is already added and active here, but the rest needs a first book: front() on an
    // empty list is undefined.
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

zarto::app::inter::AppPackagePanel_I* AddZrtPackageOperation::alreadyOpen() {
    // Without a description there is no path to compare, so the package counts as not open and
    // gets built.
    if (!desc_) return nullptr;
    const std::string wanted = desc_->fullPath();
    for (zarto::app::inter::AppPackagePanel_I* panel : rootPanel().packagePanels()) {
        const sys::actions::PackageBuilder* builder = panel ? panel->builder() : nullptr;
        if (!builder || !builder->package() || builder->isNew()) continue;
        // The same file by its canonical path; a file that is gone matches none.
        std::error_code ec;
        // The error_code overload reports a failure through ec instead of throwing, so one missing
        // file does not end the search through the remaining panels.
        if (std::filesystem::equivalent(wanted, builder->fileDesc().fullPath(), ec) && !ec) return panel;
    }
    return nullptr;
}

doc::core::Ref<sys::actions::PackageBuilder> AddZrtPackageOperation::buildPackage() {
    auto builder = doc::core::makeRef<sys::actions::PackageBuilder>(
        desc_, sys::central::AbsToolkitFactory::newFactory(), *format_);
    // The builder is returned whether or not the read produced a package; midExec tells the cases
    // apart by package().
    builder->buildPackageFromZRT();
    return builder;
}

}  // namespace zarto::op::io
