#pragma once
// A fixed grid of rows by columns pages from a movable start page (one, two,
// four, eight or eighteen pages). Places behind the book's last page show
// shadow pages. The start page belongs to the book panel, shared by its
// adapters; only the page views write it.
#include "zarto/app/core/AbsBookView.h"

namespace zarto::app::core {

class PageView : public AbsBookView {
public:
    // A bare view (a clone's start) has no adapter and a 0 by 0 grid.
    PageView();
    PageView(BookAdapter* adapter, int32_t rows, int32_t columns, int32_t viewType);

    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    // rows x columns, the pages of a full view.
    int32_t pagesShown() const;
    // The minor step: the rows with direction "horz", the columns with "vert", else 0.
    int32_t basis() const;
    // The start page brought down to whole rows within its full view.
    int32_t startPageNumMinView() const;
    bool canPageRightMin() const;

    bool canPageFirst() const override;
    bool canPageLast() const override;
    bool canPageLeft() const override;
    bool canPageLeftMin() const override;
    bool canPageRight() const override;
    bool isFourMode() const override { return pagesShown() == 4; }
    bool isOnePageMode() const override { return pagesShown() == 1; }
    bool isPageMode() const override { return true; }
    bool isTwoMode() const override { return pagesShown() == 2; }
    void loadPages() override;
    int32_t lowerPageNum() const override;
    void normalizePageNum() override;
    void pageFirst() override;
    void pageGoTo(int32_t page) override;
    void pageLast() override;
    void pageLeft() override;
    void pageLeftMin() override;
    void pageRight() override;
    void pageRightMin() override;
    int32_t startPageNumForMaj(int32_t page) const override;
    int32_t upperPageNum() const override;
    int32_t viewType() const override { return viewType_; }
    double xPage(const doc::core::CorePage& page) const override;
    double x2Page(const doc::core::CorePage& page) const override;
    double yPage(const doc::core::CorePage& page) const override;
    double y2Page(const doc::core::CorePage& page) const override;
    // "1 Page View", "2 Page View", "4 Page View", "8 Page View", "Book View  ", else "XXX View".
    std::string_view shortName() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
    // The grid and the view type come along with the block copy.
    void setCloneValues(const doc::core::CoreComponent& source) override;

    double widthOfGrid() const;
    double heightOfGrid() const;

private:
    // The grid as the layout divides by it: at least one row and column.
    int32_t gridRows() const;
    int32_t gridColumns() const;
    int32_t column(const doc::core::CorePage& page) const;
    int32_t row(const doc::core::CorePage& page) const;

    int32_t rows_ = 0;
    int32_t columns_ = 0;
    int32_t viewType_ = 0;
};

class PageViewBoundaryNew : public AbsViewBoundary {
public:
    using AbsViewBoundary::h;
    using AbsViewBoundary::w;
    // C x (pw + g) + g by R x (ph + g) + g, shadow places included.
    double w() const override;
    double h() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
};

}  // namespace zarto::app::core
