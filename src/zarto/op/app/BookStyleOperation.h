#pragma once
// Changes of how a book is laid out (its column count, its page scroll
// direction, its page size): recorded; columns and direction leave the
// package unmodified, a new page size is a change that must be saved. The first two swap the book style at each run, so
// execute, undo and redo are the same step.
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/op/app/BookOperation.h"
#include "zarto/op/core/CompositeOperation.h"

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

// Page setup: every page of the book takes the new size at once. With the
// move flag the space gained or lost goes to the left and top sides: every
// top-level part moves by the difference, recorded at the first run and
// replayed afterwards.
class PageSizeStyleOperation : public BookStyleOperation {
public:
    PageSizeStyleOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book,
                           doc::core::Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts);

    const core::CompositeOperation& partMoves() const { return *moves_; }
    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    // The pages' size and the parts' places are the document's: kept only by a save.
    bool modifiesDocument() const override { return true; }
    std::string_view shortName() const override { return "PageSizeStyleOperation"; }

private:
    void install(const doc::core::Ref<const doc::core::AbsPageSizeStyle>& size) const;
    void placeView() const;

    doc::core::Ref<const doc::core::AbsPageSizeStyle> old_;
    doc::core::Ref<const doc::core::AbsPageSizeStyle> new_;
    doc::core::Ref<core::CompositeOperation> moves_;
    bool moveParts_;
    bool done_ = false;
};

}  // namespace zarto::op::app
