/*
 * Moves the pages of another package file into the book that was active at construction, one paste
 * per page. prepare reads the file and fills pastes_, and midExec calls it too, so a caller may
 * prepare first or execute directly. Execution, redo and undo then work on those same pastes and
 * finish with a refresh of the active view.
 */
#include "zarto/op/io/AddPagesFromBookOperation.h"

#include <vector>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/BookOperation.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::op::io {

using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::makeRef;
using doc::core::Ref;

// The target book is fixed here, so activating another package before execution does not redirect
// the pages. It may be none, which prepare checks.
AddPagesFromBookOperation::AddPagesFromBookOperation(sys::actions::Tooltip& tip, const std::string& file,
                                                     zarto::app::inter::AppRootPanel_I& root,
                                                     zarto::io::zrt::ZrtFormat& format)
    : AbsRootPanelperation(root),
      tip_(&tip),
      desc_(sys::util::FileDesc::newDesc(file)),
      pastes_(makeRef<core::CompositeOperation>()),
      target_(root.activeBook()),
      format_(&format) {}

Ref<sys::actions::PackageBuilder> AddPagesFromBookOperation::buildPackage() {
    auto builder =
        makeRef<sys::actions::PackageBuilder>(desc_, sys::central::AbsToolkitFactory::newFactory(), *format_);
    builder->buildPackageFromZRT();
    return builder;
}

bool AddPagesFromBookOperation::prepare() {
    // A later call answers from the pastes already made. read_ is set before the reading, so a
    // file that gave no package is not tried again either.
    if (read_) return pastes_->count() > 0;
    read_ = true;
    builder_ = buildPackage();
    auto* package = builder_->package();
    if (!package || !target_) return false;
    // Positions count up from the end of the target: with 3 pages there and books of 2 and 1 pages
    // in the file, the pastes get 3, 4 and 5. They fit only when the pastes run first to last.
    int32_t index = target_->pageCount();
    // Pages leave the read package (and its names) before they join the book.
    std::vector<Ref<CoreBook>> books;
    package->forEachChild([&books](doc::core::DocComposite& c) {
        if (auto* b = dynamic_cast<CoreBook*>(&c)) books.emplace_back(b);
    });
    for (auto& book : books) {
        // The pages are collected before any is taken, since takePage changes the child list being
        // walked. The Ref keeps a page alive between leaving its book and joining its paste.
        std::vector<Ref<CorePage>> pages;
        book->forEachChild([&pages](doc::core::DocComposite& c) {
            if (auto* p = dynamic_cast<CorePage*>(&c)) pages.emplace_back(p);
        });
        for (auto& page : pages) {
            op::app::takePage(*book, *page);
            // Appending the same file twice must not bring the same
            // identifiers twice: a chain would find the wrong copy's cell.
            page->renewIdentifiers();
            pastes_->add(makeRef<op::app::PastePageOperation>(*tip_, page, *target_, index++, false));
        }
    }
    return pastes_->count() > 0;
}

void AddPagesFromBookOperation::refresh() const { op::app::refreshView(rootPanel().activeAdapter()); }

void AddPagesFromBookOperation::midExec() {
    // The answer can be ignored: without pages the composite is empty and has nothing to run.
    prepare();
    pastes_->midExec();
    refresh();
}

void AddPagesFromBookOperation::midRedo() {
    // Each paste's own change, first to last; the view reloads once.
    for (const auto& paste : pastes_->children()) paste->midRedo();
    refresh();
}

void AddPagesFromBookOperation::midUndo() {
    pastes_->midUndo();
    refresh();
}

void AddPagesFromBookOperation::repaintFX_POST() {
    if (auto* panel = bookPanel()) panel->repaint();
}

}  // namespace zarto::op::io
