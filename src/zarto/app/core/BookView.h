#pragma once
// The whole-book view: every page of the book in a grid whose number of
// columns is the book style's column count, rows filled left to right.
#include "zarto/app/core/AbsBookView.h"

namespace zarto::app::core {

class BookView : public AbsBookView {
public:
    // The adapter keeps the view; pass none for a bare view (a clone).
    explicit BookView(BookAdapter* adapter = nullptr);

    // The number of pages the view shows: the book's page count.
    int32_t numOfAllPages() const;

    bool isBookMode() const override { return true; }
    void loadPages() override;
    int32_t lowerPageNum() const override { return 0; }
    int32_t upperPageNum() const override { return numOfAllPages(); }
    int32_t viewType() const override { return 5; }
    double xPage(const doc::core::CorePage& page) const override;
    doc::core::RectDouble pagePlace(const doc::core::CorePage& page) const override;
    double x2Page(const doc::core::CorePage& page) const override;
    double yPage(const doc::core::CorePage& page) const override;
    double y2Page(const doc::core::CorePage& page) const override;
    std::string_view shortName() const override { return "BookView"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
    // A page of the view's own book in one of its frames: its grid cell
    // moved by a whole gap (half for the frame, half for the page).
    bool pageOffset(const doc::core::Block& frame, const doc::core::Block& page, double& dx, double& dy) const override;

    // Width and height of the grid for the view's boundary.
    double widthOfGrid() const;
    double heightOfGrid() const;

private:
    // The grid's columns and cell size, looked up once per stretch of fixed
    // places: a reflow's repaint requests place a page frame for every cell.
    struct Grid {
        uint64_t walk = 0;
        int32_t columns = 1;
        double w = 0.0;
        double h = 0.0;
        double gap = 0.0;
        const doc::core::CoreBook* book = nullptr;
    };
    Grid grid() const;
    mutable Grid grid_;
    int32_t column(const doc::core::CorePage& page) const;
    int32_t row(const doc::core::CorePage& page) const;
};

class BookViewBoundary : public AbsViewBoundary {
public:
    using AbsViewBoundary::h;
    using AbsViewBoundary::w;
    // (pw + g) x min(N, K) + g by (ph + g) x ceil(N / K) + g.
    double w() const override;
    double h() const override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override;
};

}  // namespace zarto::app::core
