#pragma once
// What the enabling predicates ask of the user-actions facade. The facade
// implements it.
#include <cstdint>
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::events {
class CoreMouseEvent;
}

namespace zarto::app::inter {

class UserActions_I {
public:
    virtual ~UserActions_I() = default;

    // The main window the facade was made for; none for a facade without one.
    virtual AppMainWindow_I* win() const { return nullptr; }

    // A book is open in the main window: the root panel exists and holds at
    // least one open package panel.
    virtual bool bookOpen() const = 0;
    // The current selection holds at least one element of the kind.
    virtual bool atLeastOneCellSelected() const = 0;
    virtual bool atLeastOneParagSelected() const = 0;
    virtual bool atLeastOneSpanSelected() const = 0;
    virtual bool atLeastOnePartSelected() const = 0;
    virtual bool atLeastOnePageSelected() const = 0;

    // A pan of the view by a scroll bar: `scroll` starts a recorded pan,
    // `scrollContinue` moves it on; axis 77 horizontal, any other vertical.
    virtual void scroll(int32_t value, int32_t axisCode) {}
    virtual void scrollContinue(int32_t value, int32_t axisCode) {}
    // The console's relative move: the selection moves by the distances.
    virtual void pointRelativeEditorApplyPressed(bool keepDimensions, double dx, double dy) {}
    // The console's absolute point editor: the focused handle goes to the
    // point; its values are the handle's place.
    virtual void pointAbsoluteEditorApplyPressed(bool keepDimensions, double x, double y) {}
    virtual double xPointValue() const { return 0.0; }
    virtual double yPointValue() const { return 0.0; }
    // The console's name editor: the selection's name (none for a selection
    // without one) and its renaming.
    virtual std::optional<std::string> nameOfSelection() const { return std::nullopt; }
    virtual void nameEnterPressed(const std::string& name) {}

    // The console's geometry buttons: the arrangement commands of the
    // current tip and the queries that enable them.
    virtual void graphAlignLeftButton() {}
    virtual void graphAlignRightButton() {}
    virtual void graphAlignTopButton() {}
    virtual void graphAlignBottomButton() {}
    virtual void graphAlignXCenterButton() {}
    virtual void graphAlignYCenterButton() {}
    virtual void graphStackLeftButton() {}
    virtual void graphStackRightButton() {}
    virtual void graphStackTopButton() {}
    virtual void graphStackBottomButton() {}
    virtual void equalWidthButton() {}
    virtual void equalHeightButton() {}
    virtual void cinchButtonX() {}
    virtual void cinchButtonX2() {}
    virtual void cinchButtonY() {}
    virtual void cinchButtonY2() {}
    virtual void bringToFrontAction() {}
    virtual void pushToBackAction() {}
    virtual void groupAction() {}
    virtual void ungroupAction() {}
    virtual bool canPerformGeometry() const { return false; }
    virtual bool canCinchX() const { return false; }
    virtual bool canCinchY() const { return false; }
    virtual bool canBringToFront() const { return false; }
    virtual bool canPushToBack() const { return false; }
    virtual bool canGroup() const { return false; }
    virtual bool canUngroup() const { return false; }
    virtual bool canRadio() const { return false; }
    // Mouse gestures from a drawing surface, at its own coordinates; the
    // facade hands them to the current tip.
    virtual void mousePressedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseDraggedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseReleasedUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedDoubleUA(const doc::events::CoreMouseEvent&, double, double) {}
    virtual void mouseClickedTripleUA(const doc::events::CoreMouseEvent&, double, double) {}

    // The style rows of the console and the style boxes: a value and the
    // cascade level (1 book, 2 parts, 3 paragraphs, 4 span, 5 pages) for the
    // current tip; the queries answer the values at the level, empty here.
    using Color = std::optional<doc::supp::ZrtColor>;  // none: the property unset
    virtual void fontNameAction(const std::string& name, int32_t level) {}
    virtual void fontSizeAction(double size, int32_t level) {}
    virtual void fontColorAction(const Color& color, int32_t level) {}
    virtual void fontCharSpaceAction(double space, int32_t level) {}
    virtual void wordSpaceAction(double space, int32_t level) {}
    virtual void lineSpaceAction(double space, int32_t level) {}
    virtual void alignTextHorzAction(int32_t code, int32_t level) {}
    virtual void alignTextVertAction(int32_t code, int32_t level) {}
    virtual void lineThicknessAction(double thickness, int32_t level) {}
    virtual void lineColorAction(const Color& color, int32_t level) {}
    virtual void fillColorPartAction(const Color& color, int32_t level) {}
    virtual void opacityPartAction(double opacity, int32_t level) {}
    virtual void fillColorPageAction(const Color& color, int32_t level) {}
    virtual void opacityPageAction(double opacity, int32_t level) {}
    virtual doc::core::StyleValuesSet fontNameSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet fontSizeSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet fontColorSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet lineSpaceSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet lineThicknessSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet lineColorSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet fillColorPartSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet opacityPartSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet fillColorPageSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet opacityPageSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet charSpaceSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet wordSpaceSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet textAlignHorzSet(int32_t level) const { return {}; }
    virtual doc::core::StyleValuesSet textAlignVertSet(int32_t level) const { return {}; }
    // The zoom of the active book view, and the zoom set on it; none and
    // nothing without a book.
    virtual std::optional<doc::core::StyleValuesSet> zoomSet() const { return std::nullopt; }
    virtual void zoomAction(double zoom) {}
    // The active package, whose font manager names the fonts a user can
    // choose; none while no package is open.
    virtual doc::core::CorePackage* activePack() const { return nullptr; }
};

}  // namespace zarto::app::inter
