#pragma once
// A jump to the page group that holds a page; undone by going back to the
// start page saved when it was made.
#include "zarto/op/app/BookViewOperation.h"

namespace zarto::op::app {

class PageGoToOperation : public BookViewOperation {
public:
    PageGoToOperation(sys::actions::Tooltip& tip, int32_t page);

    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PageGoToOperation"; }

private:
    int32_t saved_ = 0;
    int32_t target_ = 0;
};

}  // namespace zarto::op::app
