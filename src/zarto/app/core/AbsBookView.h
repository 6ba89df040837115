#pragma once
// The base of the two book views (the whole book, a grid of pages): one page
// frame per page shown, the shadow pages that fill a grid behind the book's
// last page, the page under a point, the page range in view and the chain
// connectors between cells. A view is the only child of its book adapter and
// lays its pages out in points, from its own origin.
#include <cstdint>

#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::app::core {

class AbsBookView : public doc::core::BlockForm {
public:
    ~AbsBookView() override;

    // The adapter that shows the view; not owned (it owns its view).
    BookAdapter* adapter() const { return adapter_; }
    void adapter(BookAdapter* a) { adapter_ = a; }
    // The adapter's book, else the parent's.
    doc::core::CoreBook* book() const override;

    // Frames. Adds a frame showing page `index` of the book.
    void addPage(int32_t index);
    // Adds a frame showing a new blank page numbered `number`, flagged shadow.
    void addShadowPage(int32_t number);
    // Drops every frame; the pages they showed lose their display parent.
    void removeAllFrames();
    int32_t frameCount() const;
    // The frame at the index of the frame list (page order); IndexOutOfRange outside it.
    PageFrame& pageFrameAt(int32_t index) const;
    // The frame of this view that shows the page, or none.
    PageFrame* frameOf(const doc::core::CorePage& page) const;

    // The page of the first frame, in frame order, containing the view point.
    doc::core::CorePage* findPage(double x, double y) const;
    // lowerPageNum <= number < upperPageNum.
    bool isPageInView(int32_t number) const;
    // The connectors of the chains of the cells on the pages in view; the
    // area is not used.
    void paintChains(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area);

    // In slot order; the page navigation does nothing and answers false here.
    virtual bool canPageFirst() const { return false; }
    virtual bool canPageLast() const { return false; }
    virtual bool canPageLeft() const { return false; }
    virtual bool canPageLeftMin() const { return false; }
    virtual bool canPageRight() const { return false; }
    virtual bool isBookMode() const { return false; }
    virtual bool isFourMode() const { return false; }
    virtual bool isOnePageMode() const { return false; }
    virtual bool isPageMode() const { return false; }
    virtual bool isTwoMode() const { return false; }
    // Rebuilds the frames for the pages the view shows.
    virtual void loadPages() = 0;
    virtual int32_t lowerPageNum() const = 0;
    virtual void normalizePageNum() {}
    // The page of the frame at the index.
    virtual doc::core::CorePage& pageAt(int32_t index) const;
    virtual void pageFirst() {}
    virtual void pageGoTo(int32_t page) {}
    virtual void pageLast() {}
    virtual void pageLeft() {}
    virtual void pageLeftMin() {}
    virtual void pageRight() {}
    virtual void pageRightMin() {}
    virtual int32_t startPageNumForMaj(int32_t page) const { return 0; }
    virtual int32_t upperPageNum() const = 0;
    virtual int32_t viewType() const = 0;
    // The page gap of the book.
    double lineThicknessPartInherited() const override;
    // The view's background, opaque light grey.
    void paintSelf(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& clip) override;
    // Form stacks in the view start here, in points, without the adapter's mapping.
    doc::core::MatrixStack stackFormYesRotation() const override { return doc::core::MatrixStack(); }
    // The edges of the grid cell of a page the view shows.
    virtual double x2Page(const doc::core::CorePage& page) const = 0;
    virtual double xPage(const doc::core::CorePage& page) const = 0;
    virtual double y2Page(const doc::core::CorePage& page) const = 0;
    virtual double yPage(const doc::core::CorePage& page) const = 0;
    // All four edges, the view's layout read once.
    virtual doc::core::RectDouble pagePlace(const doc::core::CorePage& page) const {
        return doc::core::RectDouble(xPage(page), yPage(page), x2Page(page), y2Page(page));
    }

    // A clone shows nothing until its first loadPages.
    void setCloneValues(const doc::core::CoreComponent& source) override;

protected:
    AbsBookView();

    // The book's layout values: page size, gap, columns (at least one) and direction.
    double pageWidth() const;
    double pageHeight() const;
    double pageGap() const;
    int32_t columnsForLayout() const;
    bool directionIs(std::string_view direction) const;
    int32_t bookPageCount() const;
    // The book panel's start page; 0 (and writes ignored) without a panel.
    int32_t startPage() const;
    void startPage(int32_t page);

private:
    // A cell's centre in the view, through its page's frame in this view.
    doc::core::PointDouble centreOf(const doc::core::Cell& cell, const PageFrame& frame) const;

    BookAdapter* adapter_ = nullptr;  // not owned
};

// The boundary of a view: origin (0, 0), the size from the concrete view.
class AbsViewBoundary : public doc::core::DerivedRectBoundary {
public:
    using doc::core::DerivedRectBoundary::h;
    using doc::core::DerivedRectBoundary::w;
    using doc::core::DerivedRectBoundary::x;
    using doc::core::DerivedRectBoundary::x2;
    using doc::core::DerivedRectBoundary::y;
    using doc::core::DerivedRectBoundary::y2;
    double x() const override { return 0.0; }
    double y() const override { return 0.0; }
    double x2() const override { return w(); }
    double y2() const override { return h(); }
    double w() const override = 0;
    double h() const override = 0;

protected:
    // The owner view, or none.
    AbsBookView* view() const;
};

}  // namespace zarto::app::core
