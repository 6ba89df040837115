#pragma once
// Changes of how a book is laid out (its column count, its page scroll
// direction): recorded, but the package does not count as modified. Each
// run swaps the book style, so execute, undo and redo are the same step.
#include "zarto/op/app/BookOperation.h"

namespace zarto::doc::core {
class CoreBook;
}

namespace zarto::op::app {

class BookStyleOperation : public BookOperation {
public:
    BookStyleOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book);

    // Installs the other style; nothing in the base.
    virtual void changeStyle() {}
    // changeStyle, then the adapter places the changed layout.
    void toggleState();

    void midExec() override { toggleState(); }
    void midUndo() override { toggleState(); }
    bool modifiesDocument() const override { return false; }
    void repaintFX_POST() override { repaintAdapter(); }
    void repaintFX_PRE() override { repaintAdapter(); }

protected:
    doc::core::CoreBook& book() const { return *book_; }
    void reloadView() const;

private:
    doc::core::Ref<doc::core::CoreBook> book_;
};

class BookStyleColumnsOperation : public BookStyleOperation {
public:
    BookStyleColumnsOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book, int32_t columns);

    // The count the next change installs.
    int32_t columns() const { return columns_; }
    void changeStyle() override;
    std::string_view shortName() const override { return "BookStyleColumnOperation"; }

private:
    int32_t columns_;
};

class PageScrollDirectionOperation : public BookStyleOperation {
public:
    using BookStyleOperation::BookStyleOperation;
    // "horz" becomes "vert" and back.
    void changeStyle() override;
    std::string_view shortName() const override { return "PageScrollDirectionOperation"; }
};

}  // namespace zarto::op::app
