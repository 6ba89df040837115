#pragma once
// The selection of one whole page: the page commands work at that page. A
// new or pasted page goes in before it; delete takes it out and the
// selection moves on to the page that took its number (or the new last
// page). The selected page is painted with a highlighted frame. Its press
// and its clipboard commands come with the press chain and the clipboard.
#include <vector>

#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/tool/sel/AbsPartSelection.h"

namespace zarto::tool::sel {

class PageSelection : public CompPartSelection {
public:
    explicit PageSelection(doc::core::CorePage* page = nullptr);

    doc::core::CorePage* page() const override { return page_.get(); }
    doc::core::CoreBook* book() const override;
    // The page operations move the selection (delete and its undo).
    void selectPage(doc::core::CorePage* page) override;

    std::vector<doc::core::Ref<doc::core::CoreBook>> books() const override;
    std::vector<doc::core::Ref<doc::core::CorePage>> pages() const;
    // The page's own top-level parts.
    std::vector<doc::core::Part*> parts() const;
    // No text frame of the page flows in from or out to a frame elsewhere.
    bool canCopyOrDeleteAllParts() const;

    // A new empty page before the selected one; the selection stays.
    void addPageAction() override;
    // The page goes; never the last one of its book.
    void deleteKey() override;
    bool canDelete() const override;
    // Copy needs the page's chains to stay on the page; cut also a page left.
    bool canCopy() const override;
    bool canCut() const override;
    void copyAction() override;
    // The copy, then the page deleted (one undo step).
    void cutAction() override;
    // Parts and images go onto the selected page; a page before it.
    void pastePartOperation() override;
    void pasteImageOperation() override;
    void pastePageOperation() override;
    // The page given (a copy read from the clipboard) goes in before the
    // selected one and is reflowed there; the selection stays.
    void pastePage(doc::core::Ref<doc::core::CorePage> copy);
    // The view zooms so that the page fits the panel.
    void fitSelectionAction() override;
    bool canFitSelection() const override { return page_ != nullptr; }

    // The outline of the page's frame in the highlight colour, then the page
    // with its parts, in the view's frame of the tool's adapter.
    static doc::supp::ZrtColor highlightColor() noexcept { return doc::supp::ZrtColor(0xC0F0F0); }
    void paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) override;
    // The page's frame, then the page.
    void repaint() override;
    void repaint(app::inter::AppBookPanel_I* panel) override;

    bool atLeastOnePageSelected() const override { return true; }
    // The book (1), the page's parts (2) and the page (5); none for the
    // paragraph and span levels or another code.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;
    bool isSelectionTool() const override { return true; }
    bool isPage() const override { return true; }
    bool canLeftKey() const override { return false; }
    bool canRightKey() const override { return false; }
    bool canUpKey() const override { return false; }
    bool canDownKey() const override { return false; }
    // A press inside the page keeps it selected and does nothing with the
    // gesture; any other goes down the default tip's press chain.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    // Escape goes back to the book selection.
    Tooltip* parentPrimaryTip() const override;
    std::string_view shortName() const override { return "PageSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PageSelection>(); }

private:
    void record(doc::core::Ref<op::core::Operation> operation);

    doc::core::Ref<doc::core::CorePage> page_;
};

}  // namespace zarto::tool::sel
