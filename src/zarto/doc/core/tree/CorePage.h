#pragma once
// One sheet of a book: its parts in z order, its number, and the page
// background it takes from its book. Its tree parent is the page frame that
// shows it; its book is a separate reference.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/StyleInterfaces.h"
#include "zarto/doc/core/tree/CompPart.h"
#include "zarto/doc/core/tree/PartBoxes.h"

namespace zarto::doc::core {

class CorePage : public CompPart, public GraphPageStyleI {
public:
    // A page, its list of parts and its boundary share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    CorePage();
    // A new page with an identifier.
    static Ref<CorePage> brandNew();

    using CompPart::add;
    // Places the part by its key and has it recompute its text metrics.
    void add(Ref<DocComposite> part) override;
    void shift33(TwoTokenRef* selection) override;
    void buildChainsClone() override;
    void buildChainsClone(const CellsById& cells);

    // The page background: the own fill colour or the book's page colour,
    // darkened on a shadow page.
    std::optional<supp::ZrtColor> fillColorPage() const;
    double opacityPage() const;
    std::optional<supp::ZrtColor> fillColor() const override { return fillColorPage(); }
    Ref<const GraphStyle> graphPageStyle() const override;
    void graphPageStyle(Ref<const GraphStyle> style) override { graphStyle(std::move(style)); }
    StyleValuesSet fillColorPageSet() const override;
    StyleValuesSet opacityPageSet() const override;
    double lineThicknessPartInherited() const override;

    CoreBook* book() const override { return book_; }
    // Its words inherit through its own book, never through what frames it:
    // a view framing it anew leaves every measure as it was.
    using Part::parent;
    void parent(Node* p) override { BlockForm::parent(p); }
    // Its text may now inherit from another book's style.
    void book(CoreBook* b);
    CorePackage* pack() const override;
    CorePage* page() const override { return const_cast<CorePage*>(this); }
    bool isPage() const override { return true; }
    int32_t depth() const override { return 4; }
    bool clipChild() const override { return true; }
    // Its parts ask it for their page and book's style once for all of them.
    void paintChildren(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    MatrixStack stackPage() const override { return MatrixStack(); }
    std::string_view idPrefix() const override { return "page"; }
    std::string_view shortName() const override { return "Page"; }
    bool shadow() const { return shadow_; }
    void shadow(bool s) { shadow_ = s; }

    void printPre(sys::util::TabbedStream& s) const override;
    void printChildren(sys::util::TabbedStream& s) const override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;

    Ref<CoreComponent> newClone() const override { return makeRef<CorePage>(); }
    void setCloneValues(const CoreComponent& source) override;
    void postSerialize() override;

protected:
    PartBoxes* keptPartBoxes() override { return &partBoxes_; }

private:
    CoreBook* book_ = nullptr;  // not owned
    bool shadow_ = false;
    PartBoxes partBoxes_;  // where the parts paint, between paints and searches
};

// The page rectangle, computed on every read from the page size and page gap
// of the page's book: half a page gap in from the frame's origin.
class PageBoundary : public DerivedRectBoundary {
public:
    double x() const override;
    double y() const override;
    double x2() const override;
    double y2() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<PageBoundary>(); }

private:
    double gap() const;
    const AbsPageSizeStyle& size() const;
};

}  // namespace zarto::doc::core
