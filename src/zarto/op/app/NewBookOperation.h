#pragma once
// A new or pasted book with its book panel: the book goes to the end of the
// package's books, its tab to where the active panel stood, and it becomes
// the active book. Undo takes both out and shows the previous book again.
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/app/BookOperation.h"

namespace zarto::op::app {

// Book panels and their package: what the book operations share.
namespace bookpanels {
// The view mode a book is shown in: its style's, the whole book without one.
int32_t viewModeOf(const doc::core::CoreBook* book);
// The package of the package panel (its builder's package); none without.
doc::core::CorePackage* packageOf(const zarto::app::inter::AppPackagePanel_I& pack);
// The panel's position in the list, in the tabs; -1 when it is in neither.
int32_t listIndexOf(const zarto::app::inter::AppPackagePanel_I& pack, const zarto::app::inter::AppBookPanel_I& panel);
int32_t tabIndexOf(const zarto::app::inter::AppPackagePanel_I& pack, const zarto::app::inter::AppBookPanel_I& panel);
// Makes the panel active and shows it: list, window centre, tab; gives it
// the view of its book's mode when it has none yet, lays the view out.
void show(zarto::app::inter::AppPackagePanel_I& pack, zarto::app::inter::AppBookPanel_I& panel,
          zarto::app::inter::AppMainWindow_I* window);
// The book joins (leaves) the package: its named values with it.
void addBook(doc::core::CorePackage& package, int32_t index, doc::core::Ref<doc::core::CoreBook> book);
void removeBook(doc::core::CorePackage& package, doc::core::CoreBook& book);
}  // namespace bookpanels

class NewBookOperation : public BookOperation {
public:
    NewBookOperation(sys::actions::Tooltip& tip, zarto::app::inter::AppPackagePanel_I& pack,
                     zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> newPanel);

    zarto::app::inter::AppBookPanel_I* newPanel() const { return newPanel_.get(); }
    void midExec() override;
    void midUndo() override;

private:
    zarto::app::inter::AppPackagePanel_I* pack_;  // outlives its undo stack
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> newPanel_;
    doc::core::Ref<doc::core::CoreBook> book_;
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> previous_;
    int32_t previousIndex_ = 0;
};

// Deleting the active book and its panel; the most recently active book
// left is shown. Undo puts the book back at its place among the package's
// books and its tab back among the tabs.
class DeleteBookOperation : public BookOperation {
public:
    DeleteBookOperation(sys::actions::Tooltip& tip, zarto::app::inter::AppPackagePanel_I& pack);

    void drawFX() override;
    void midExec() override;
    void midUndo() override;
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

private:
    zarto::app::inter::AppPackagePanel_I* pack_;  // outlives its undo stack
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> deleted_;
    doc::core::Ref<doc::core::CoreBook> book_;
    zarto::app::inter::AppBookPanel_I* next_ = nullptr;     // in the package panel
    zarto::app::inter::AppBookPanel_I* painted_ = nullptr;  // the one shown now
    int32_t listIndex_ = 0, tabIndex_ = 0, bookIndex_ = 0;
};

}  // namespace zarto::op::app
