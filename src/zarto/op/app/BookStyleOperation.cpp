#include "zarto/op/app/BookStyleOperation.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"

namespace zarto::op::app {

using doc::core::BookStyle;

BookStyleOperation::BookStyleOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book)
    : BookOperation(tip), book_(&book) {}

void BookStyleOperation::toggleState() {
    changeStyle();
    if (auto* a = adapter()) a->setView_XY_WH_Value();
}

void BookStyleOperation::reloadView() const {
    if (auto* v = viewOf(tip())) v->loadPages();
}

BookStyleColumnsOperation::BookStyleColumnsOperation(sys::actions::Tooltip& tip, doc::core::CoreBook& book,
                                                     int32_t columns)
    : BookStyleOperation(tip, book), columns_(columns) {}

void BookStyleColumnsOperation::changeStyle() {
    doc::core::Ref<const BookStyle> s = book().bookStyle;
    if (!s) return;
    book().bookStyle = BookStyle::newBookStyle(columns_, s->pageScrollDirection(), s->preferredView(), s->pageGap());
    reloadView();
    columns_ = s->numOfColumns();
}

void PageScrollDirectionOperation::changeStyle() {
    doc::core::Ref<const BookStyle> s = book().bookStyle;
    if (!s) return;
    book().bookStyle =
        BookStyle::newBookStyle(s->numOfColumns(), s->otherPageScrollDirection(), s->preferredView(), s->pageGap());
    reloadView();
}

}  // namespace zarto::op::app
