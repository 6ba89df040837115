#pragma once
// The text-frame part: it owns one text canvas and may flow its text on into
// the next cell of a chain. What the document tree needs of it: its canvas,
// its chain links, its name, cell style and editing rights, and the walks
// along its chain.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/part/SinglePart.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/value/ValueHolder.h"

namespace zarto::doc::core {

// Cells by identifier, the first one met in document order winning. The keys
// are the cells' own identifiers, so a table holds while its cells live and
// keep them.
using CellsById = std::unordered_map<std::string_view, Cell*>;

class Cell : public SinglePart, public ValueHolder {
public:
    Cell* asCell() override { return this; }
    Cell();
    // A cell and its one-child list share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;
    ~Cell() override;
    // A new cell over the corners, with a frame, an identifier, an empty
    // canvas and the all-unset styles.
    static Ref<Cell> brandNew(double x, double y, double x2, double y2);
    // The readers' cell: the identifier, both styles and an empty canvas (no
    // line: the reader adds the lines read); the reader sets the rest.
    static Ref<Cell> zrtNew(std::string_view identifier, Ref<const Style> graphStyle, Ref<const CellStyle> cellStyle);

    Cell* cell() const override { return const_cast<Cell*>(this); }
    bool clipChild() const override { return true; }
    bool isCell() const override { return true; }
    bool isChained() const override { return chainOut_ && chainOut_->to; }
    std::string_view idPrefix() const override { return "text"; }
    std::string_view shortName() const override { return "Cell"; }

    TextCanvas* textCanvas() const { return textCanvas_.get(); }
    void textCanvas(Ref<TextCanvas> canvas);
    Chain* chainIn() const { return chainIn_; }
    void chainIn(Chain* link) { chainIn_ = link; }
    Chain* chainOut() const { return chainOut_.get(); }
    // Installs the outgoing link, cutting the cell from its old target first
    // (the text stays where it is).
    void chainOut(Ref<Chain> link);
    // Makes this cell's text flow on into the other cell: a new link, the
    // other cell's first visible line removed, the line chain joined. No text
    // moves until the next reflow. A target that is this cell, already has an
    // incoming link or whose chain leads back here raises InvalidArgument, as
    // does a cell that already flows on.
    void chainTo(Cell& other);
    // Breaks the outgoing link, bringing every line that flowed on back into
    // this cell in order; the next cell gets an empty first line of its own
    // and keeps its own onward link. A cell with only an open link just drops it.
    void unchain();
    bool hasIncomingChain() const { return chainIn_ != nullptr; }
    // The next cell of the chain, or none.
    Cell* nextCell() const { return chainOut_ ? chainOut_->to : nullptr; }
    // The previous cell of the chain, or none.
    Cell* prevCell() const { return chainIn_ ? chainIn_->from : nullptr; }
    // The first cell of the chain (the cell itself when nothing flows into it).
    Cell* topCell() const;
    // This cell and the other one belong to one chain.
    bool inSameChain(const Cell& other) const;
    // Whether every cell of this cell's chain is among the parts.
    bool canDeleteWith(const std::vector<Part*>& parts) const;
    // The onward flag counts only while there is a next cell: a flag read or
    // copied without a target leaves the canvas unbounded, as in an unchained cell.
    bool chainedOnward() const { return chainedOnward_ && nextCell(); }
    bool chainedOnwardFlag() const { return chainedOnward_; }
    void chainedOnward(bool on) { chainedOnward_ = on; }

    const Ref<const CellStyle>& cellStyle() const { return cellStyle_; }
    void cellStyle(Ref<const CellStyle> style);
    void name(std::string n) { name_ = std::move(n); }
    // 0.0 in every cell; only cloning copies it.
    double textInset() const { return textInset_; }

    // Text values: the cell style's unless unset, else the book's default
    // cell style's. The forms with a cell answer that cell's resolution.
    int32_t alignmentHorzInherited() const;
    int32_t alignmentVertInherited() const;
    double charSpaceInherited() const override;
    std::optional<supp::ZrtColor> fontColorInherited() const override;
    std::string fontNameInherited() const override;
    std::string fontNameInherited(const Cell& cell) const override { return cell.fontNameInherited(); }
    double fontSizeInherited() const override;
    double fontSizeInherited(const Cell& cell) const override { return cell.fontSizeInherited(); }
    double lineSpaceInherited() const;
    double wordSpaceInherited() const override;
    Ref<const CellStyle> textStyle() const { return cellStyle_; }
    // Replaces the cell style; anything but a cell style raises TypeError.
    void textStyle33(Ref<const Style> style);
    // The editing rights; "CS1" unless the document says otherwise.
    const CellSecurity& rights() const { return *rights_; }
    // Raises InvalidArgument for none: a cell always has rights.
    void rights(Ref<const CellSecurity> rights);
    // The text values the cell's own cell style holds.
    StyleValuesSet alignmentHorzSet() const override;
    StyleValuesSet alignmentVertSet() const override;
    StyleValuesSet charSpaceSet() const override;
    StyleValuesSet fontColorSet() const override;
    StyleValuesSet fontNameSet() const override;
    StyleValuesSet fontSizeSet() const override;
    StyleValuesSet lineSpaceSet() const override;
    StyleValuesSet wordSpaceSet() const override;

    // Named value.
    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return eval(); }
    // A cell's value is its text evaluated, never a formula value.
    bool holdsExpression() const override { return false; }
    // The cell's text read as a formula, afresh on every call: 0.0 for an
    // empty text, -1.0 (and an E060 report) for one that does not evaluate.
    Ref<DataType> eval() const override;
    // Hands the change of the cell's name to the package's formula holders.
    void propagateUp();
    void addYourExp(CorePackage& package) override;
    // Its name only: its one child is its text.
    void addYourExpOutsideTexts(CorePackage& package) override;
    void removeYourExp(CorePackage& package) override;

    // The frame's height less the laid-out height of the text (negative when
    // the text is higher than the frame).
    double availableSpaceDyna() const;
    // Fit the frame to the text: the first line's width, or the text's
    // height, plus the line thickness once.
    void cinchX() override;
    void cinchX2() override;
    void cinchY() override;
    void cinchY2() override;
    // Puts the reference at the text position under a display point clamped
    // into the frame; answers true.
    bool confineAndTakeCursor(double x, double y, TokenRef& ref);

    // The inner rectangle filled unless the opacity is 0.0, then the frame.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // The repaint request of this cell alone; repaint asks it of every cell of the chain from here.
    void repaintText2();
    using SinglePart::repaint;
    void repaint() override;
    // The repaint after or before a text edit: this cell and each following
    // one up to `last`, where the edited text ends. The cells after it are
    // not asked: a reflow asks for the area of each cell whose canvas it
    // walks (the cell's, or each line's old and new one), so the cells it
    // left alone show what they showed.
    void repaintEdited(const Cell* last);
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;

    // "Cell "<name>" {<text>}", the text cut to 31 characters from 32 on.
    void printMid(sys::util::TabbedStream& s) const override;
    void printChildren(sys::util::TabbedStream& s) const override;
    void printPost(sys::util::TabbedStream& s) const override {}
    // The cell's print, then each following cell of the chain two levels deeper.
    void toString(sys::util::TabbedStream& s) const override;
    using SinglePart::toString;

    // The walks along the chain: this cell and every following one.
    void cachePropagate() override;
    void setMetricsPropagate() override;
    // Reflows the chain from its top cell in chain order: each canvas marked
    // as changed, this cell's canvas when it is marked or resized (a cell's
    // edit may let the cell before it take text back: the edit marks it),
    // and each canvas after one whose walk changed it (canvasChangedInChain).
    // Another cell's new size is reflowed by a reflow of that cell.
    void shift33(TwoTokenRef* selection) override;
    // Reflows the canvas from the line (from its top when none) when it is
    // marked or its size changed since its last walk; an unmarked canvas
    // stands where its last walk left it.
    // A chain's walk hands each canvas's reflow on to the next: the next
    // canvas's extent as that reflow measured it (a reflow resizes no cell).
    struct HandOn {
        const TextCanvas* canvas = nullptr;
        TextCanvas::Extent extent;
    };
    void reflowCanvas(AbsLine* from, TwoTokenRef* selection, HandOn* handOn = nullptr);
    // Marks every canvas of the chain, so the next reflow walks them all
    // (after a change the marks do not see, such as the book's defaults).
    void invalidateLayout();

    // Re-links the outgoing chain to the cell named by its recorded target,
    // looked up in the book.
    void buildChainsClone() override;
    void buildChainsClone(const CellsById& cells);
    // Every cell at the part level below the root, by identifier.
    static CellsById indexCells(DocComposite& root);

    // Painted only with its painted right.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;

    Ref<CoreComponent> newClone() const override { return makeRef<Cell>(); }
    void setCloneValues(const CoreComponent& source) override;
    void postSerialize() override;
    // Its chain links record the new identifier at this end.
    void renewIdentifiers() override;

    // The most cells a walk along a chain visits.
    static constexpr int32_t kMaxChainWalk = 1 << 20;

private:
    // Where the text ends below the line base, as the bottom line was last laid.
    double textEnd() const;

    // Cuts the outgoing link and its line link, keeping the link object.
    void cutOnward();
    // Cuts the line link from this cell's bottom line to the next canvas.
    void cutLineOnward();
    // Cuts the line link that runs into this cell's top line.
    void cutFromPrevious();
    // Whether the chain from this cell (itself included) reaches the target.
    bool leadsTo(const Cell& target) const;

    // What every paint reads of the cell's own, together in one cache line.
    Ref<const CellSecurity> rights_;
    bool chainedOnward_ = false;
    Ref<TextCanvas> textCanvas_;
    Chain* chainIn_ = nullptr;  // the previous cell's outgoing link; not owned
    Ref<Chain> chainOut_;
    std::string name_;
    Ref<const CellStyle> cellStyle_;
    double textInset_ = 0.0;
};

}  // namespace zarto::doc::core
