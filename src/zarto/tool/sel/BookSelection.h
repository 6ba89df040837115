#pragma once
// The default tip of a view: the selection of the book as a whole. What
// the book commands need of it so far: renaming the book, deleting it while
// its package holds another, and the name the console's name editor shows.
//
// A press runs the press chain: the check box, text, page and marquee steps
// in this order; the first that takes the press gives the handler that gets
// the gesture's drags and release, and the later steps are not tried.
#include "zarto/tool/sel/Selection.h"

namespace zarto::tool::sel {

class BookSelection : public Selection {
public:
    BookSelection();
    ~BookSelection() override;

    // Any selection shows the selection tool as the chosen one.
    bool isSelectionTool() const override { return true; }
    // The press chain; a press no step takes leaves no handler.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    // The gesture's feedback (the rubber band), over the document.
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override;
    // While current, the console shows the book's name editor; leaving
    // hides both editor holders.
    void takeFocus() override { setExpEditor(); }
    void loseFocus() override { resetExpEditor(); }
    void setExpEditor();
    void resetExpEditor();
    // Renames the book; the same name records nothing.
    void nameEnterPressed(const std::string& name) override;
    // The whole book goes to the clipboard (the Copy Book command; the Copy
    // command stays off while only the book is selected).
    void copyAction() override;
    std::optional<std::string> nameOfSelection() const override;
    // The book's own value sets of its default text style; none outside a view.
    doc::core::StyleValuesSet alignmentHorzSet() const override;
    doc::core::StyleValuesSet alignmentVertSet() const override;
    doc::core::StyleValuesSet charSpaceSet() const override;
    doc::core::StyleValuesSet fontColorSet() const override;
    doc::core::StyleValuesSet fontNameSet() const override;
    doc::core::StyleValuesSet fontSizeSet() const override;
    doc::core::StyleValuesSet lineSpaceSet() const override;
    doc::core::StyleValuesSet wordSpaceSet() const override;
    // The band's area while a gesture draws one; nothing else.
    void repaint() override;
    using Tooltip::repaint;

    // The package holds two or more books.
    bool canDelete() const override;
    // The book's deletion, recorded; nothing for the package's only book.
    void deleteKey() override { deleteBookAction(); }
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "BookSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<BookSelection>(); }

private:
    // The later steps of the chain. The text step declines until text
    // editing has its mouse handler.
    bool tryText(const MouseEvent& e, double x, double y);
    bool tryPage(const MouseEvent& e, double x, double y);
    bool tryMarquee(const MouseEvent& e, double x, double y);
};

}  // namespace zarto::tool::sel
