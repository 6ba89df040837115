#pragma once
// The one road from the user interface into the core. Every call walks
// main window, root panel, active package panel, active book panel, active
// adapter, its tool and the current tip anew, and hands the command or
// query to that tip unchanged. Without an open package the tip commands do
// nothing and the queries answer neutrally (false, -1.0, none, an empty
// text). The package commands (new, open, close, switch) and the window
// title need no tip; they run their operations directly, never recorded.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/app/inter/RefreshKinds.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/op/io/AbsAddPackageOperation.h"

namespace zarto::sys::actions {

class UserActions : public doc::core::ZrtObj, public app::inter::UserActions_I {
public:
    // The format reads the files that open and add-pages name.
    explicit UserActions(app::inter::AppMainWindow_I& window,
                         io::zrt::ZrtFormat& format = io::zrt::ZrtFormat::standard());

    app::inter::AppMainWindow_I* win() const override { return window_; }

    // Lookups; none with no package open.
    app::inter::AppRootPanel_I* rootPanel() const;
    app::core::BookAdapter* activeAdapter() const;
    tool::tip::Tool* tool() const;
    Tooltip* tooltip() const;
    doc::core::CoreBook* activeBook() const;
    app::inter::AppPackagePanel_I* activePackPanel() const;
    doc::core::CorePackage* activePack() const override;
    // The active package's builder; none when no package is active.
    PackageBuilder* packBuilder() const;
    bool isRootPanelEmpty() const;
    PackageBuilder* firstNeedToSaveBuilder() const;

    // Packages.
    void newPackageAction();
    doc::core::Ref<op::io::AddZrtPackageOperation> openFileAction(const std::string& file);
    doc::core::Ref<op::io::AddZrtPackageOperation> openFileAction(doc::core::Ref<util::FileDesc> desc);
    // Closes the active package with all its books.
    void closeCurrentBook();
    void activatePackPanelAction(app::inter::AppPackagePanel_I& panel);
    // Saving and exporting through the main window's file manager; nothing
    // without one. Save of a package without a file shows the save-as chooser.
    void saveFileAction();
    void saveAsFileActionZRT();
    void addPagesFromBook();
    void saveBookAsEPUB3();
    void saveBookAsKF8();
    // The design aids of the main window, flipped directly and never
    // recorded; they work with no package open too.
    void toggleOutline();
    void togglePaintChains();
    void toggleParagMarker();
    void togglePartGuide();
    // "Brisvale Publisher", with " - NEW" or " - " and the file's path for the active package.
    std::string windowTitle() const;

    // Tool switching.
    void activateSelectionTool();
    void activateTextTool();
    void activateRectangleTool();
    void activateEllipseTool();
    void activateLineTool();
    void activateEyeHelperTool();
    void activatePoly();
    void activateBezier();
    void activateQuad();
    // The selected parts.
    void graphAlignLeftButton() override;
    void graphAlignRightButton() override;
    void graphAlignTopButton() override;
    void graphAlignBottomButton() override;
    void graphAlignXCenterButton() override;
    void graphAlignYCenterButton() override;
    void graphStackLeftButton() override;
    void graphStackRightButton() override;
    void graphStackTopButton() override;
    void graphStackBottomButton() override;
    void equalWidthButton() override;
    void equalHeightButton() override;
    void cinchButtonX() override;
    void cinchButtonX2() override;
    void cinchButtonY() override;
    void cinchButtonY2() override;
    void bringToFrontAction() override;
    void pushToBackAction() override;
    void groupAction() override;
    void ungroupAction() override;
    void chainAction();
    void unchainAction();
    void fitSelectionAction();
    void finishAndLeaveOpenAction();
    void finishAndcloseAction();
    // Clipboard and structure.
    void copyAction();
    void cutAction();
    void pasteAction();
    void copyBookAction();
    void pasteBookAction();
    void deleteKey();
    void addPageAction();
    void addBookAction();
    void deleteBookAction();
    // Undo.
    void undoAction();
    void redoAction();
    void undoAllAction();
    void redoAllAction();
    // View.
    void pageModeAction();
    void twoPageModeAction();
    void fourPageModeAction();
    void eightPageModeAction();
    void eighteenPageModeAction();
    void bookModeAction();
    void zoomInAction();
    void zoomOutAction();
    void fitBookAction();
    void pageFirstAction();
    void pageLastAction();
    void pageLeftAction();
    void pageRightAction();
    void pageMinLeftAction();
    void pageMinRightAction();
    void pageScrollDirectionAction();
    void zoomAction(double zoom) override;
    void numOfRowsAction(int32_t columns);
    // The page setup dialog's OK: the size and its "add to the left" flag.
    void pageSetupAction(doc::core::Ref<const doc::core::AbsPageSizeStyle> size, bool moveParts);
    void addPagesFromBookAction(const std::string& file);
    // The tab of a book was selected in the package panel: its own tip, even
    // when another package is active.
    void activateBookAction(app::inter::AppPackagePanel_I& pack, app::inter::AppBookPanel_I& panel);
    void nameEnterPressed(const std::string& name) override;
    void pointAbsoluteEditorApplyPressed(bool preserve, double x, double y) override;
    void pointRelativeEditorApplyPressed(bool preserve, double dx, double dy) override;

    // Style commands and queries: the current tip's, with the value and level
    // unchanged (three facade names differ from the tip's); nothing and empty
    // sets without a package.
    void fontNameAction(const std::string& name, int32_t level) override;
    void fontSizeAction(double size, int32_t level) override;
    void fontColorAction(const Color& color, int32_t level) override;
    void fontCharSpaceAction(double space, int32_t level) override;
    void wordSpaceAction(double space, int32_t level) override;
    void lineSpaceAction(double space, int32_t level) override;
    void alignTextHorzAction(int32_t code, int32_t level) override;
    void alignTextVertAction(int32_t code, int32_t level) override;
    void lineThicknessAction(double thickness, int32_t level) override;
    void lineColorAction(const Color& color, int32_t level) override;
    void fillColorPartAction(const Color& color, int32_t level) override;
    void opacityPartAction(double opacity, int32_t level) override;
    void fillColorPageAction(const Color& color, int32_t level) override;
    void opacityPageAction(double opacity, int32_t level) override;
    doc::core::StyleValuesSet fontNameSet(int32_t level) const override;
    doc::core::StyleValuesSet fontSizeSet(int32_t level) const override;
    doc::core::StyleValuesSet fontColorSet(int32_t level) const override;
    doc::core::StyleValuesSet lineSpaceSet(int32_t level) const override;
    doc::core::StyleValuesSet lineThicknessSet(int32_t level) const override;
    doc::core::StyleValuesSet lineColorSet(int32_t level) const override;
    doc::core::StyleValuesSet fillColorPartSet(int32_t level) const override;
    doc::core::StyleValuesSet opacityPartSet(int32_t level) const override;
    doc::core::StyleValuesSet fillColorPageSet(int32_t level) const override;
    doc::core::StyleValuesSet opacityPageSet(int32_t level) const override;
    doc::core::StyleValuesSet charSpaceSet(int32_t level) const override;
    doc::core::StyleValuesSet wordSpaceSet(int32_t level) const override;
    doc::core::StyleValuesSet textAlignHorzSet(int32_t level) const override;
    doc::core::StyleValuesSet textAlignVertSet(int32_t level) const override;
    // Input.
    void mousePressedUA(const doc::events::CoreMouseEvent& e, double x, double y) override;
    void mouseDraggedUA(const doc::events::CoreMouseEvent& e, double x, double y) override;
    void mouseReleasedUA(const doc::events::CoreMouseEvent& e, double x, double y) override;
    void mouseClickedDoubleUA(const doc::events::CoreMouseEvent& e, double x, double y) override;
    void mouseClickedTripleUA(const doc::events::CoreMouseEvent& e, double x, double y) override;
    // The one road of keys into the core, under the facade's lock; nothing
    // with no package open. With the control bit the control table, else
    // the main table; a key that did something refreshes the main window.
    void keyPressedUA(const doc::events::CoreKeyEvent& e);
    // 77 the horizontal bar, any other code the vertical one. A continuation
    // without a pan of that bar on the current tip starts one.
    void scroll(int32_t value, int32_t axisCode) override;
    void scrollContinue(int32_t value, int32_t axisCode) override;
    // Lays the view out for the new window size; not recorded.
    void windowResizedWidth();
    void windowResizedHeight();

    // Queries.
    bool bookOpen() const override;
    bool atLeastOneCellSelected() const override;
    bool atLeastOneParagSelected() const override;
    bool atLeastOneSpanSelected() const override;
    bool atLeastOnePartSelected() const override;
    bool atLeastOnePageSelected() const override;
    bool canBringToFront() const override;
    bool canChain() const;
    bool canCinchX() const override;
    bool canCinchY() const override;
    bool canCopy() const;
    bool canCut() const;
    bool canDelete() const;
    bool canFitSelection() const;
    bool canGroup() const override;
    bool canInputBook() const;
    bool canPaste() const;
    bool canPathFinish() const;
    bool canPerformGeometry() const override;
    bool canPushToBack() const override;
    bool canRadio() const override;
    bool canUnchain() const;
    bool canUngroup() const override;
    bool canPageFirst() const;
    bool canPageLast() const;
    bool canPageLeft() const;
    bool canPageLeftMin() const;
    bool canPageRight() const;
    bool isSelText() const;
    bool isSelectionTool() const;
    bool isTextTool() const;
    bool isRectTool() const;
    bool isEllipseTool() const;
    bool isLineTool() const;
    bool isEyeHelperTool() const;
    bool isPathTool() const;
    bool isPathBezierTool() const;
    bool isPathLineTool() const;
    bool isPathQuadTool() const;
    bool isOnePageMode() const;
    bool isTwoPageMode() const;
    bool isFourPageMode() const;
    bool isEightPageMode() const;
    bool isEighteenPageMode() const;
    bool isBookMode() const;
    bool isPageMode() const;
    bool needSave() const;
    bool opManIsEmpty() const;
    bool opManAtTop() const;
    // 0 with no package open; the point values -1.0.
    int32_t pageFrom() const;
    int32_t pageTo() const;
    int32_t pageTotal() const;
    double xPointValue() const override;
    double yPointValue() const override;
    std::string pageScrollDirection() const;
    std::optional<std::string> nameOfSelection() const override;
    std::optional<doc::core::StyleValuesSet> zoomSet() const override;

    std::string_view shortName() const override { return "UserActions"; }

private:
    // The two key tables; only keyPressedUA calls them.
    void processKeyPressedControl(const doc::events::CoreKeyEvent& e);
    void processKeyPressed(const doc::events::CoreKeyEvent& e);
    void refresh(app::inter::RefreshKinds changed = app::inter::refresh::kAll);
    // The event recorder's header for an opened file.
    void recordWindow(const std::string& name) const;
    sys::file::FileManager* fileManager() const;
    // Whether the active adapter shows a page grid of rows by columns.
    bool isGrid(int32_t rows, int32_t columns) const;

    app::inter::AppMainWindow_I* window_;  // not owned; owns the facade
    io::zrt::ZrtFormat* format_;
    std::recursive_mutex keyLock_;
};

}  // namespace zarto::sys::actions
