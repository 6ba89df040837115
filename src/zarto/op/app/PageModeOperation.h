#pragma once
// A switch of the page mode of a book panel (1 one page ... 5 the whole book,
// 6 eighteen pages). It keeps mode codes, not page numbers: undo returns to
// the old mode at the first page of the group that holds the current page.
#include "zarto/op/app/BookViewOperation.h"

namespace zarto::op::app {

class PageModeOperation : public BookViewOperation {
public:
    // Keeps the tip's book panel and, as old mode, the current view's type.
    PageModeOperation(sys::actions::Tooltip& tip, int32_t mode);

    int32_t newMode() const { return newMode_; }
    int32_t oldMode() const { return oldMode_; }
    // The active adapter loses the focus, the panel shows the mode, its view
    // reloads, is placed and takes the focus.
    void setupView(int32_t mode);

    void midExec() override { setupView(newMode_); }
    void midUndo() override { setupView(oldMode_); }
    void repaintFX_POST() override;
    void repaintFX_PRE() override;
    std::string_view shortName() const override { return "PageModeOperation"; }

private:
    zarto::app::inter::AppBookPanel_I* panel_ = nullptr;  // not owned
    int32_t newMode_ = 0;
    int32_t oldMode_ = 0;
};

}  // namespace zarto::op::app
