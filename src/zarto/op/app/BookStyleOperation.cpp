/*
 * Changes a book's style or page size and brings the view up to date. The two style operations
 * replace the whole BookStyle object, copying the values they leave alone, and then reload the
 * pages. The page size operation can also shift each part by the change in size; it records these
 * moves on the first run, so that undo and redo replay them instead of computing them again.
 */
#include "zarto/op/app/BookStyleOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/MovePartOperation.h"

namespace zarto::op::app {

using doc::core::BookStyle;

BookStyleOperation::BookStyleOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book)
    : BookOperation(tip), book_(&book) {}

void BookStyleOperation::toggleState() {
    changeStyle();
    // The layout comes after changeStyle, which has already reloaded the pages for the new style.
    if (auto* a = adapter()) a->setView_XY_WH_Value();
}

void BookStyleOperation::reloadView() const {
    if (auto* v = viewOf(tip())) v->loadPages();
}

BookStyleColumnsOperation::BookStyleColumnsOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book,
                                                     int32_t columns)
    : BookStyleOperation(tip, book), columns_(columns) {}

void BookStyleColumnsOperation::changeStyle() {
    // This reference keeps the old style alive after the book's own is replaced, as it is read
    // again below.
    doc::core::Ref<const BookStyle> s = book().bookStyle;
    if (!s) return;
    book().bookStyle = BookStyle::newBookStyle(columns_, s->pageScrollDirection(), s->preferredView(), s->pageGap());
    reloadView();
    // Swaps the counts so that the next call reverses this one: with 1 column in the book and 2
    // here, the book gets 2 and this keeps 1.
    columns_ = s->numOfColumns();
}

void PageScrollDirectionOperation::changeStyle() {
    doc::core::Ref<const BookStyle> s = book().bookStyle;
    if (!s) return;
    // Nothing is stored for undo; each call derives the direction from the style the book has at
    // that moment.
    book().bookStyle =
        BookStyle::newBookStyle(s->numOfColumns(), s->otherPageScrollDirection(), s->preferredView(), s->pageGap());
    reloadView();
}

PageSizeStyleOperation::PageSizeStyleOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book,
                                               doc::core::Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts)
    : BookStyleOperation(tip, book),
      old_(book.pageSizeStyle),
      new_(std::move(size)),
      moves_(doc::core::makeRef<core::CompositeOperation>()),
      moveParts_(moveParts) {
    moves_->undoForward(false);
}

void PageSizeStyleOperation::install(const doc::core::Ref<const doc::core::AbsPageSizeStyle>& size) const {
    // Every page reads its size from the book.
    book().pageSizeStyle = size;
}

void PageSizeStyleOperation::placeView() const {
    if (auto* a = adapter()) {
        a->setView_XY_WH_Value();
        a->updateScrollBars();
    }
}

void PageSizeStyleOperation::midExec() {
    // A second run must not record again, or the parts would be shifted twice and moves_ would
    // hold each move double.
    if (done_) return midRedo();
    done_ = true;
    if (auto* a = adapter()) a->setView_XY_WH_Value();
    install(new_);
    if (moveParts_ && old_ && new_) {
        // Going from 600 by 800 to 700 by 900 shifts each part by 100 both ways. Without an old or
        // a new size there is no difference to apply, and only the size is set.
        const double dx = new_->pWidth() - old_->pWidth();
        const double dy = new_->pHeight() - old_->pHeight();
        for (int32_t i = 0; i < book().pageCount(); ++i) {
            doc::core::CorePage& page = book().pageFrameAt(i);
            // The list is taken first: a recorded move takes the part out of
            // the page and sorts it back in.
            std::vector<doc::core::Ref<doc::core::Part>> parts;
            page.forEachChild([&parts](doc::core::DocComposite& c) {
                if (c.isPart()) parts.emplace_back(&static_cast<doc::core::Part&>(c));
            });
            for (auto& part : parts) {
                auto move = doc::core::makeRef<core::MovePartOperation>(tip(), *part);
                // The same move runs before and after the shift, so it meets the part first at its
                // old place and then at its new one.
                move->midExec();
                part->boundary().moveBy(dx, dy);
                move->midExec();
                moves_->add(move);
            }
        }
    }
    placeView();
}

void PageSizeStyleOperation::midUndo() {
    // The old size is back before the parts return, just as the new one is installed before they
    // move in midExec and midRedo.
    install(old_);
    // Each move by its own step, last first: the panel paints once, after.
    const auto& moves = moves_->children();
    for (size_t i = moves.size(); i-- > 0;) moves[i]->midUndo();
    placeView();
}

void PageSizeStyleOperation::midRedo() {
    install(new_);
    for (const auto& move : moves_->children()) move->midRedo();
    placeView();
}

}  // namespace zarto::op::app
