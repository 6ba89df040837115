#pragma once
// Stand-ins for the view chain above a page (book panel, book adapter, book
// view, page frame) and simple parts, for tests of the document tree.
#include <map>
#include <string>
#include <vector>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/Part.h"

namespace zarto::test {

using namespace zarto::doc::core;

// The main window: its design toggles, all off, and the mode "Full".
class StubMainWindow : public app::inter::AppMainWindow_I {
public:
    bool outlineOn = false, paragMarkerOn = false, partGuidesOn = false, paintChainsOn = false;
    bool outline() const override { return outlineOn; }
    bool paragMarker() const override { return paragMarkerOn; }
    bool partGuidline() const override { return partGuidesOn; }
    bool paintChains() const override { return paintChainsOn; }
};

// The book panel: collects repaint requests.
class StubPanel : public Node, public app::inter::AppBookPanel_I {
public:
    explicit StubPanel(const Transform& tran = Transform::viewTransform()) : tran_(tran) {}
    std::vector<RectDouble> repaints;
    int wholeRepaints = 0;
    app::inter::AppMainWindow_I* window = nullptr;
    app::inter::AppMainWindow_I* win() const override { return window; }
    void repaint() override { ++wholeRepaints; }
    void repaint(const RectDouble& r) override;
    using Node::repaint;
    const Transform& tranDisp() const override { return tran_; }
    double xMid() const override { return xMid_; }
    double yMid() const override { return yMid_; }
    void setMid(double x, double y) { xMid_ = x, yMid_ = y; }
    Transform& transform() { return tran_; }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    Transform tran_;
    double xMid_ = 0, yMid_ = 0;
};

// The view adapter: top of every display stack; pushes scroll and scale.
class StubAdapter : public BlockForm {
public:
    StubAdapter();
    double scrollX = 0, scrollY = 0;
    int32_t depth() const override { return 1; }
    app::inter::AppBookPanel_I* viewRoot() const override;
    MatrixStack stackDispYesRotation() const override { return MatrixStack(); }
    void setTransformChild(MatrixStack& s) const override;
    void resetTransformChild(MatrixStack& s) const override;
    const Transform& tranDisp() const override;
    Ref<CoreComponent> newClone() const override { return nullptr; }
    // Installs the view as the adapter's only child.
    void view(Ref<DocComposite> v);
};

// The book view: top of every form stack; holds page frames in view order.
class StubView : public BlockForm {
public:
    StubView();
    MatrixStack stackFormYesRotation() const override { return MatrixStack(); }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

// A view that places each page's grid cell where the test says, for fixtures
// that need frames at chosen places rather than in a grid. Its book is the
// one given; it shows the pages whose cells were set.
class PlacedPagesView : public app::core::AbsBookView {
public:
    explicit PlacedPagesView(CoreBook* book);
    // Page n's grid cell in view coordinates; its frame lies half a gap inside.
    void placeCell(int32_t n, const RectDouble& cell) { cells_[n] = cell; }
    CoreBook* book() const override { return book_; }
    void loadPages() override {}
    int32_t lowerPageNum() const override { return 0; }
    int32_t upperPageNum() const override { return static_cast<int32_t>(cells_.size()); }
    int32_t viewType() const override { return 0; }
    double xPage(const CorePage& p) const override { return cellOf(p).x; }
    double x2Page(const CorePage& p) const override { return cellOf(p).x2; }
    double yPage(const CorePage& p) const override { return cellOf(p).y; }
    double y2Page(const CorePage& p) const override { return cellOf(p).y2; }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    RectDouble cellOf(const CorePage& p) const;
    CoreBook* book_;  // not owned
    std::map<int64_t, RectDouble> cells_;
};

// A page frame: places one page in the view.
class StubFrame : public BlockForm {
public:
    StubFrame(double x, double y, double x2, double y2);
    int32_t depth() const override { return 3; }
    Ref<CoreComponent> newClone() const override { return nullptr; }
    using BlockForm::page;  // the page it belongs to stays askable
    void page(Ref<DocComposite> p);
};

// A page: clips its parts and starts the page stack.
class StubPage : public Part {
public:
    explicit StubPage(double x = 9, double y = 9, double x2 = 621, double y2 = 801);
    bool isPage() const override { return true; }
    int32_t depth() const override { return 4; }
    bool clipChild() const override { return true; }
    MatrixStack stackPage() const override { return MatrixStack(); }
    std::string_view idPrefix() const override { return "page"; }
    std::string_view shortName() const override { return "Page"; }
    Ref<CoreComponent> newClone() const override { return makeRef<StubPage>(); }
};

// A plain rectangle-like part that notes its own painting.
class TestPart : public Part {
public:
    explicit TestPart(double x = 0, double y = 0, double x2 = 10, double y2 = 10, std::string name = "part");
    std::string name;
    std::string_view idPrefix() const override { return "rect"; }
    void paintSelf(zarto::sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    Ref<CoreComponent> newClone() const override { return makeRef<TestPart>(); }
    void setCloneValues(const CoreComponent& source) override;
    // Lets the part hold children (for nesting tests).
    void holdChildren();
};

// The chain panel > adapter > view > frame > page, with the page frame at
// (fx, fy) in the view and the page boundary of the real page kind.
struct ViewChain {
    explicit ViewChain(double zoom = 1.0, double fx = 0, double fy = 0);
    Ref<StubPanel> panel;
    Ref<StubAdapter> adapter;
    Ref<StubView> view;
    Ref<StubFrame> frame;
    Ref<StubPage> page;
    ~ViewChain();
};

}  // namespace zarto::test
