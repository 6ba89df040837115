#pragma once
// The tip: the base of every interaction state of a book view (the book
// selection, the marquee, the part and text selections, the handles, the
// creation tools). The facade hands every user command, query and input
// event to the current tip; a command a tip does not override does nothing
// and a query answers its neutral value. The base also gives every tip its
// roads to its tool, book, window, undo stack, clipboard and style agent,
// and the tool switches shared by all tips.
//
// A tip that works inside another tip hangs under it through its parent link
// and finds its tool through it. Outside a view every road answers none and
// every command that needs one does nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/app/inter/RefreshKinds.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::sys::actions {

class Tooltip : public doc::core::DocElement {
public:
    using KeyEvent = doc::events::CoreKeyEvent;
    using MouseEvent = doc::events::CoreMouseEvent;
    using GraphicContext = sys::central::AbsGraphicContext;

    ~Tooltip() override;

    // The tool that holds the tip: set by the tool on the tips it makes and on
    // every tip it makes current. Not owned (the tool owns its tips).
    tool::tip::Tool* ownTool() const { return ownTool_; }
    void ownTool(tool::tip::Tool* tool) { ownTool_ = tool; }
    // The enclosing tip, or none.
    Tooltip* parentTip() const;

    // Roads.
    // The outermost tip up the parent links.
    Tooltip& rootTip();
    // The book of the tool's book adapter.
    doc::core::CoreBook* book() const override;
    // The main window, the package's undo stack and the clipboard.
    app::inter::AppMainWindow_I* win() const;
    op::core::OperationsManager* opMan() const;
    sys::central::AbsClipboard* clipboard() const;
    // Nothing to undo (also without an undo stack).
    bool opManIsEmpty() const;

    // Switching tips. Records a switch from this tip to the tip.
    void changeTipToOp(Tooltip& to);
    // Escape: a recorded switch to the parent primary tip; nothing without one.
    void escapeAction();
    // Recorded switches to the tool's own tips, also to the one that is current.
    void activateSelectionTool();
    void activateTextTool();
    void activateRectangleTool();
    void activateLineTool();
    void activateEllipseTool();
    void activateEyeHelperTool();

    // Undo and redo on the package's stack through the tool; nothing outside a view.
    void undoAction();
    void redoAction();
    void undoAllAction();
    void redoAllAction();
    bool needSave() const;
    bool opManAtTop() const;

    // The view commands, the same for every tip. Each records one operation;
    // outside a view they do nothing and the queries answer false or 0.
    void pageModeAction();
    void twoPageModeAction();
    void fourPageModeAction();
    void eightPageModeAction();
    void bookModeAction();
    void eighteenPageModeAction();
    bool isBookMode() const;
    bool isPageMode() const;
    bool isOnePageMode() const;
    bool isTwoPageMode() const;
    bool isFourPageMode() const;
    // A zoom that is not finite or not above 0 records nothing.
    void zoomAction(double zoom);
    void zoomInAction();
    void zoomOutAction();
    void fitBookAction();
    // The active adapter's zoom as one value; none with no book open.
    std::optional<doc::core::StyleValuesSet> zoomSet() const;
    void pageFirstAction();
    void pageLastAction();
    void pageLeftAction();
    void pageRightAction();
    void pageMinLeftAction();
    void pageMinRightAction();
    bool canPageFirst() const;
    bool canPageLast() const;
    bool canPageLeft() const;
    bool canPageRight() const;
    bool canPageLeftMin() const;
    int32_t pageFrom() const;
    int32_t pageTo() const;
    int32_t pageTotal() const;
    // The first value of a scroll-bar gesture: one recorded pan.
    void scrollX(double x);
    void scrollY(double y);
    // The book's column count; 0 outside a view.
    int32_t numOfRowsUI() const;
    // Nothing for the current count or a count below 1.
    void numOfRowsAction(int32_t count);
    std::string pageScrollDirection() const;
    void pageScrollDirectionAction();
    // Page setup: the book takes the size; with the flag the space gained or
    // lost goes to the left and top sides of every page. Made for the tool's
    // current tip; nothing outside a view or without a size.
    void pageSetupAction(doc::core::Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts);

    // The book and package commands. Each records one operation; outside a
    // view they do nothing.
    // Selecting a book's tab of the package panel that holds the tip's view.
    void activateBookAction(app::inter::AppBookPanel_I& panel);
    // A brand-new book of one page, appended; its tab goes to the front.
    void addBookAction();
    // Deletes the active book; nothing with fewer than two books.
    void deleteBookAction();
    // Appends the pages of the books of the file to the active book; a file
    // that yields no pages records nothing.
    void addPagesFromBookAction(const std::string& file, io::zrt::ZrtFormat& format);
    void addPagesFromBookAction(const std::string& file);

    // The unset line thickness.
    double lineThicknessPartInherited() const override { return -88.0; }

    // The user actions and queries, in slot order.
    virtual void activate() {}
    // Switch to the path tip, then let it choose its drawing mode.
    virtual void activateBezier();
    virtual void activatePoly();
    virtual void activateQuad();
    // Appends a page to the book (the book and page commands).
    virtual void addPageAction();
    virtual bool atLeastOneCellSelected() const { return false; }
    virtual bool atLeastOnePageSelected() const { return false; }
    virtual bool atLeastOnePargSelected() const { return false; }
    virtual bool atLeastOnePartSelected() const { return false; }
    virtual bool atLeastOneSpanSelected() const { return false; }
    virtual void backspace(const KeyEvent& e) {}
    // The book, once; none outside a view.
    virtual std::vector<doc::core::Ref<doc::core::CoreBook>> books() const;
    virtual void bringToFrontAction() {}
    virtual bool canBackspace() const { return canDelete(); }
    virtual bool canBringToFront() const { return false; }
    virtual bool canChain() const { return false; }
    virtual bool canChainVert() const { return false; }
    virtual bool canCinchX() const { return false; }
    virtual bool canCinchY() const { return false; }
    virtual bool canCopy() const { return false; }
    virtual bool canCut() const { return false; }
    virtual bool canDelete() const { return false; }
    virtual bool canDownKey() const { return false; }
    // The kinds of shown state the Up and Down keys can change here: all,
    // unless the tip's keys are known to change fewer.
    virtual app::inter::RefreshKinds upDownKeyReach() const { return app::inter::refresh::kAll; }
    virtual bool canFitSelection() const { return false; }
    virtual bool canGroup() const { return false; }
    // The clipboard holds a book.
    virtual bool canInputBook() const;
    virtual bool canLeftKey() const { return false; }
    // The clipboard holds parts, a page, a book or an image.
    virtual bool canPaste() const;
    virtual bool canPathFinish() const { return false; }
    virtual bool canPerformGeometry() const { return false; }
    virtual bool canPushToBack() const { return false; }
    virtual bool canRadio() const { return false; }
    virtual bool canRightKey() const { return false; }
    virtual bool canType() const { return false; }
    virtual bool canUnchain() const { return false; }
    virtual bool canUngroup() const { return false; }
    virtual bool canUpKey() const { return false; }
    virtual void chainAction() {}
    virtual void cinchButtonX() {}
    virtual void cinchButtonX2() {}
    virtual void cinchButtonY() {}
    virtual void cinchButtonY2() {}
    virtual void copyAction() {}
    // The tool's default tip copies the whole book.
    virtual void copyBookAction();
    virtual void cutAction() {}
    virtual void deactivate() {}
    virtual void deleteKey() {}
    virtual void downKey(const KeyEvent& e) {}
    virtual void enter(const KeyEvent& e) {}
    virtual void equalHeightButton() {}
    virtual void equalWidthButton() {}
    virtual void finishAndLeaveOpenAction() {}
    virtual void finishAndcloseAction() {}
    virtual void fitSelectionAction() {}
    virtual void graphAlignBottomButton() {}
    virtual void graphAlignLeftButton() {}
    virtual void graphAlignRightButton() {}
    virtual void graphAlignTopButton() {}
    virtual void graphAlignXCenterButton() {}
    virtual void graphAlignYCenterButton() {}
    virtual void graphStackBottomButton() {}
    virtual void graphStackLeftButton() {}
    virtual void graphStackRightButton() {}
    virtual void graphStackTopButton() {}
    virtual void groupAction() {}
    virtual bool isEllipseTool() const { return false; }
    virtual bool isEyeHelperTool() const { return false; }
    virtual bool isLineTool() const { return false; }
    virtual bool isPathBezierTool() const { return false; }
    virtual bool isPathLineTool() const { return false; }
    virtual bool isPathQuadTool() const { return false; }
    virtual bool isPathTool() const { return false; }
    virtual bool isRectTool() const { return false; }
    virtual bool isSelText() const { return false; }
    virtual bool isSelectionTool() const { return false; }
    virtual bool isTextTool() const { return false; }
    virtual void keyPressed(char16_t typed, const KeyEvent& e) {}
    virtual void leftKey(const KeyEvent& e) {}
    virtual void loseFocus() {}
    virtual void mouseClickedDouble(const MouseEvent& e, double x, double y) {}
    virtual void mouseClickedTriple(const MouseEvent& e, double x, double y) {}
    virtual void mouseDragged(const MouseEvent& e, double x, double y) = 0;
    virtual void mousePressed(const MouseEvent& e, double x, double y) = 0;
    virtual void mouseReleased(const MouseEvent& e, double x, double y) = 0;
    // The flag is the main window's preserve-width-and-height switch.
    virtual void moveByForm(bool preserve, double dx, double dy) {}
    virtual void moveToForm(bool preserve, double x, double y) {}
    virtual void nameEnterPressed(const std::string& name) {}
    virtual std::optional<std::string> nameOfSelection() const { return std::nullopt; }
    virtual void pageDownKey(const KeyEvent& e) {}
    virtual void pageUpKey(const KeyEvent& e) {}
    // The tip that Escape returns to, or none.
    virtual Tooltip* parentPrimaryTip() const = 0;
    // Pasting from the clipboard, one recorded operation each: the first of
    // parts, an image, a page, a book that the clipboard holds. Nothing when
    // the clipboard holds none, or what it holds is gone or unreadable.
    virtual void pasteAction();
    // The clipboard's book as a new book of the package, its tab in front.
    virtual void pasteBookOperation();
    // The book paste of the Book menu.
    void pasteBookAction() { pasteBookOperation(); }
    // Onto the target page (pasteTargetPage).
    virtual void pasteImageOperation();
    // Appended to the book.
    virtual void pastePageOperation();
    virtual void pastePartOperation();
    // The parts of the marquee onto the page; the marquee becomes current.
    void pastePartOperation(doc::core::CorePage& page, doc::core::Ref<tool::sel::Marquee> parts);
    // The page under the middle of the view, else the first page the view
    // shows, never a shadow page: then the book's last page; none without one.
    doc::core::CorePage* pasteTargetPage() const;
    virtual void postPaint(GraphicContext& gc) {}
    virtual void prePaint(GraphicContext& gc, const doc::core::RectDouble& area) {}
    virtual void pushToBackAction() {}
    virtual void rightKey(const KeyEvent& e) {}
    // A page operation moved the selection to the page (a page selection
    // follows it; other tips ignore it).
    virtual void selectPage(doc::core::CorePage* page) {}
    // The agent through which style commands and queries reach the selection;
    // the base answers one over its books, whatever the cascade level. None
    // where the tip selects nothing at the level.
    virtual std::unique_ptr<AbsActionAgent> styleAgent(int32_t level) const;
    virtual void takeFocus() {}
    // Called from the caret thread; a tip that paints hands the painting over.
    virtual void tick() {}
    // The own tool, else the enclosing tip's; none for a tip with neither.
    virtual tool::tip::Tool* tool() const;
    virtual void unchainAction() {}
    virtual void ungroupAction() {}
    virtual void unselectActiveAction() {}
    virtual void upKey(const KeyEvent& e) {}
    virtual double xPointValue() const { return -1.0; }
    virtual double yPointValue() const { return -1.0; }

    // Style commands: the value on the elements of the cascade level (1 the
    // book, 2 the parts, 3 the paragraphs, 4 the selected run, 5 the pages)
    // through the level's style agent, as one undo step, also for a value the
    // elements have already. Nothing without an agent for the level or
    // without a package.
    using Color = std::optional<doc::supp::ZrtColor>;  // none: the property unset
    void alignTextHorzAction(int32_t code, int32_t level);
    void alignTextVertAction(int32_t code, int32_t level);
    void charSpaceAction(double space, int32_t level);
    void fontColorAction(const Color& color, int32_t level);
    void fontNameAction(const std::string& name, int32_t level);
    void fontSizeAction(double size, int32_t level);
    void lineSpaceAction(double space, int32_t level);
    void wordSpaceAction(double space, int32_t level);
    void fillColorPartAction(const Color& color, int32_t level);
    void lineColorAction(const Color& color, int32_t level);
    void lineThicknessAction(double thickness, int32_t level);
    void opacityPartAction(double opacity, int32_t level);
    void fillColorPageAction(const Color& color, int32_t level);
    void opacityPageAction(double opacity, int32_t level);
    // Style queries: the property's values over the elements of the level,
    // one per distinct value (Undefined where unset); empty without an agent.
    // Six share their names with the element's own queries, which stay.
    using DocElement::alignmentHorzSet;
    using DocElement::alignmentVertSet;
    using DocElement::fontColorSet;
    using DocElement::fontNameSet;
    using DocElement::fontSizeSet;
    using DocElement::lineSpaceSet;
    doc::core::StyleValuesSet alignmentHorzSet(int32_t level) const;
    doc::core::StyleValuesSet alignmentVertSet(int32_t level) const;
    doc::core::StyleValuesSet fontCharSpaceSet(int32_t level) const;
    doc::core::StyleValuesSet fontColorSet(int32_t level) const;
    doc::core::StyleValuesSet fontNameSet(int32_t level) const;
    doc::core::StyleValuesSet fontSizeSet(int32_t level) const;
    doc::core::StyleValuesSet fontWordSpaceSet(int32_t level) const;
    doc::core::StyleValuesSet lineSpaceSet(int32_t level) const;
    doc::core::StyleValuesSet lineColorSet(int32_t level) const;
    doc::core::StyleValuesSet lineThicknessSet(int32_t level) const;
    doc::core::StyleValuesSet fillColorPartSet(int32_t level) const;
    doc::core::StyleValuesSet opacityPartSet(int32_t level) const;
    doc::core::StyleValuesSet fillColorPageSet(int32_t level) const;
    doc::core::StyleValuesSet opacityPageSet(int32_t level) const;

protected:
    Tooltip() = default;

private:
    // The tool's tip of one kind, given by the tool's accessor.
    void activateToolTip(sys::actions::Tooltip* (tool::tip::Tool::*tipOf)() const);
    // The path tip, then `mode` on the tool's new current tip.
    void activatePathMode(void (Tooltip::*mode)());
    // Records the operation on the package's stack; nothing without one.
    void record(doc::core::Ref<op::core::Operation> operation);
    void pageMode(int32_t code);

    tool::tip::Tool* ownTool_ = nullptr;  // not owned
};

}  // namespace zarto::sys::actions
