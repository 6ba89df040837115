#pragma once
// An ordered sequence of pages of one page size, with the styles that end
// every style inheritance and the two export records.
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/GraphStyleI.h"
#include "zarto/doc/core/style/StyleInterfaces.h"
#include "zarto/doc/core/tree/ExportSpec.h"
#include "zarto/doc/core/tree/Logical.h"

namespace zarto::doc::core {

class CoreBook : public Logical,
                 public TextStyleI,
                 public ParagStyleI,
                 public CellStyleI,
                 public GraphPageStyleI,
                 public GraphStyleI {
public:
    CoreBook();
    // Pages that outlive the book lose their book link.
    ~CoreBook() override;
    // A book with the default styles and no page.
    static Ref<CoreBook> brandNew();

    // Read and replaced directly by the page boundary, the views and the
    // book-layout operations.
    Ref<const AbsPageSizeStyle> pageSizeStyle;
    Ref<const BookStyle> bookStyle;
    ExportSpec epubSpec;
    ExportSpec kf8Spec;

    // Pages. The page must be a CorePage (TypeError otherwise); these two set
    // the page's book and leave its tree parent alone.
    void add(Ref<DocComposite> page) override;
    void add(int32_t position, Ref<DocComposite> page) override;
    CorePage& addNewPage();
    CorePage& addNewPageAt(int32_t position);
    void addPage(int32_t position, Ref<CorePage> page);
    void removePage(CorePage& page);
    // Numbers the pages 0, 1, 2 ... in order.
    void paginate();
    // The page at the index; IndexOutOfRange outside 0..count-1.
    CorePage& pageFrameAt(int32_t index) const;
    int32_t pageCount() const { return children().count(); }
    int32_t numOfRows() const;

    // Styles and name.
    Ref<const CellStyle> textStyle() const override { return textStyle_; }
    // The same without a copy of the handle, for the look-ups a cell makes
    // of its book's style at every canvas a reflow passes.
    const CellStyle* textStyleHeld() const noexcept { return textStyle_.get(); }
    void textStyle33(Ref<const Style> style) override;
    Ref<const Style> graphStyle() const override { return graphStyle_; }
    void graphStyle(Ref<const Style> style) override;
    // The book's default graphic style for parts, as a graphic style.
    const Ref<const GraphStyle>& partGraphStyle() const { return graphStyle_; }
    Ref<const GraphStyle> graphPageStyle() const override { return graphPageStyle_; }
    void graphPageStyle(Ref<const GraphStyle> style) override { graphPageStyle_ = std::move(style); }
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }

    // One-member value sets of the book's styles.
    StyleValuesSet alignmentHorzSet() const override;
    StyleValuesSet alignmentVertSet() const override;
    StyleValuesSet charSpaceSet() const override;
    StyleValuesSet fontColorSet() const override;
    StyleValuesSet fontNameSet() const override;
    StyleValuesSet fontSizeSet() const override;
    StyleValuesSet lineSpaceSet() const override;
    StyleValuesSet wordSpaceSet() const override;
    StyleValuesSet fillColorPageSet() const override;
    StyleValuesSet fillColorPartSet() const override;
    StyleValuesSet lineColorPartSet() const override;
    StyleValuesSet lineThicknessPartSet() const override;
    StyleValuesSet opacityPageSet() const override;
    StyleValuesSet opacityPartSet() const override;

    // The end of the inheritance: the book's own values, unchecked.
    double charSpaceInherited() const override;
    std::optional<supp::ZrtColor> fontColorInherited() const override;
    std::string fontNameInherited() const override;
    double fontSizeInherited() const override;
    double wordSpaceInherited() const override;
    double lineThicknessPartInherited() const override;

    CoreBook* book() const override { return const_cast<CoreBook*>(this); }
    CorePackage* pack() const override;
    int32_t depth() const override { return 2; }
    std::string_view shortName() const override { return "Book"; }
    void printChildren(sys::util::TabbedStream& s) const override;
    using Logical::repaint;
    void repaint() override;
    void shift33(TwoTokenRef* selection) override;
    // Re-links the chains of the book's cells among its own cells.
    void buildChainsClone();
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;

    Ref<CoreComponent> newClone() const override { return makeRef<CoreBook>(); }
    void setCloneValues(const CoreComponent& source) override;
    void postSerialize() override;

private:
    CorePage& checkedPage(DocComposite* element) const;

    Ref<const CellStyle> textStyle_;
    Ref<const GraphStyle> graphStyle_;
    Ref<const GraphStyle> graphPageStyle_;
    std::string name_ = "New Book";
};

}  // namespace zarto::doc::core
