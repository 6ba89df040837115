#pragma once
// A step through the pages of a page view, undone by going back to the start
// page saved when the step was made. The whole-book view ignores the steps,
// but they are still recorded.
#include "zarto/op/app/BookViewOperation.h"

namespace zarto::op::app {

class AbsPageScrollOperation : public BookViewOperation {
public:
    // Saves the book panel's start page.
    explicit AbsPageScrollOperation(sys::actions::Tooltip& tip);

    int32_t savedPageNum() const { return saved_; }
    void midRedo() override { midExec(); }
    void midUndo() override;
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

protected:
    // The view's step, through the tip; nothing outside a view.
    void step(void (zarto::app::core::AbsBookView::*move)());

private:
    int32_t saved_ = 0;
};

class PageFirstOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageFirstOperation"; }
};

class PageLastOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageLastOperation"; }
};

class PageLeftOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageLeftOperation"; }
};

class PageRightOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageRightOperation"; }
};

class PageMinLeftOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageMinLeftOperation"; }
};

class PageMinRightOperation : public AbsPageScrollOperation {
public:
    using AbsPageScrollOperation::AbsPageScrollOperation;
    void midExec() override;
    std::string_view shortName() const override { return "PageMinRightOperation"; }
};

}  // namespace zarto::op::app
