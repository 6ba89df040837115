#pragma once
// The page operations: a new page, a deleted (or cut) page, a pasted page.
// A removed page stays with its operation; undo and redo put back the very
// same page, with its named values.
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/BookOperation.h"

namespace zarto::op::app {

// The page joins (leaves) the book at the position, with its named values;
// a position past the end appends.
void insertPage(doc::core::CoreBook& book, int32_t position, doc::core::Ref<doc::core::CorePage> page);
void takePage(doc::core::CoreBook& book, doc::core::CorePage& page);

class NewPageOperation : public BookOperation {
public:
    // A position above the page count appends; otherwise the new page goes
    // before the page at the position.
    NewPageOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book, int32_t index);

    doc::core::CorePage* page() const { return page_.get(); }
    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    std::string_view shortName() const override { return "NewPageOperation"; }

private:
    doc::core::Ref<doc::core::CorePage> page_;  // made by the first execution
    doc::core::Ref<doc::core::CoreBook> book_;
    int32_t index_;
};

// Base of the operations on a selected page.
class PageOperation : public core::AbsTipOperation {
public:
    using AbsTipOperation::AbsTipOperation;
};

// Taking a page out of its book; the tip's page (a page selection) moves to
// the page now at its number, or the one before when it was the last.
class DeletePageOperation : public PageOperation {
public:
    DeletePageOperation(sys::actions::Tooltip& tip, doc::core::CorePage& page);

    void midExec() override;
    void midUndo() override;
    void repaintFX_POST() override;
    void repaintFX_PRE() override;
    std::string_view shortName() const override { return "DeletePageOperation"; }

private:
    void refresh() const;
    doc::core::Ref<doc::core::CorePage> page_;
    doc::core::Ref<doc::core::CoreBook> book_;
    int32_t number_;
};

// A page put into a book at a position (appended past the end) and reflowed there.
class PastePageOperation : public BookOperation {
public:
    // Without `reload` the view is left for the caller to reload once after
    // a run of pastes.
    PastePageOperation(sys::actions::Tooltip& tip, doc::core::Ref<doc::core::CorePage> page, doc::core::CoreBook& book,
                       int32_t index, bool reload = true);

    void midExec() override;
    void midUndo() override;
    void repaintFX_POST() override { repaintAdapter(); }
    void repaintFX_PRE() override { repaintAdapter(); }
    std::string_view shortName() const override { return "PastePageOperation"; }

private:
    doc::core::Ref<doc::core::CorePage> page_;
    doc::core::Ref<doc::core::CoreBook> book_;
    int32_t index_;
    bool reload_;
};

// Renaming a book or an expression field: the stored name and the
// element's swap at every step.
class NameOperation : public BookOperation {
public:
    NameOperation(sys::actions::Tooltip& tip, std::string name, doc::core::CoreBook& book);
    NameOperation(sys::actions::Tooltip& tip, std::string name, doc::core::ExpToken& field);

    void toggleState();
    void midExec() override { toggleState(); }
    void midUndo() override { toggleState(); }
    std::string_view shortName() const override { return "NameOperation"; }
    void toString(sys::util::TabbedStream& s) const override;
    using BookOperation::toString;

private:
    std::string name_;
    // Where the field's other name stood among the package's names (none
    // before the first renaming), so that each swap puts it back there.
    doc::core::ValueHolder::Place place_;
    // One of the two is set.
    doc::core::Ref<doc::core::CoreBook> book_;
    doc::core::Ref<doc::core::ExpToken> field_;
};

}  // namespace zarto::op::app
