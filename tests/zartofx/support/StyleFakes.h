#pragma once
// Stand-ins for the property controls: a facade whose style queries answer
// what the test puts in and whose style commands are written into a journal,
// and a main window that serves it and journals each refresh-and-record
// (`updateWin`) and each opening of the font dialog.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "zarto/doc/core/value/DataType.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/support/FxFakes.h"

namespace zartofx::test {

// Values of the formula language as the style queries answer them.
zarto::doc::core::Ref<zarto::doc::core::DataType> number(double v);
zarto::doc::core::Ref<zarto::doc::core::DataType> unset();
zarto::doc::core::Ref<zarto::doc::core::DataType> name(const char* text);
zarto::doc::core::Ref<zarto::doc::core::DataType> colour(int red, int green, int blue);
// A set of the values; none gives the empty set.
zarto::doc::core::StyleValuesSet setOf(std::initializer_list<zarto::doc::core::Ref<zarto::doc::core::DataType>> v);

class RecordingStyleActions : public zarto::app::inter::UserActions_I {
public:
    bool book = true, cell = true, parag = true, span = true, part = true, page = true;
    // What a query answers, by its name ("fontSizeSet") and level; empty
    // where nothing was put in.
    std::map<std::pair<std::string, int>, zarto::doc::core::StyleValuesSet> sets;
    std::optional<zarto::doc::core::StyleValuesSet> zoom;
    zarto::doc::core::CorePackage* pack = nullptr;
    // "fontSizeAction 12 2": the command, its value (shortest digits,
    // "none" for no colour, "r,g,b,a" for a colour) and the level.
    Journal calls;

    void put(const std::string& query, int level, zarto::doc::core::StyleValuesSet set) {
        sets[{query, level}] = std::move(set);
    }

    bool bookOpen() const override { return book; }
    bool atLeastOneCellSelected() const override { return cell; }
    bool atLeastOneParagSelected() const override { return parag; }
    bool atLeastOneSpanSelected() const override { return span; }
    bool atLeastOnePartSelected() const override { return part; }
    bool atLeastOnePageSelected() const override { return page; }
    zarto::doc::core::CorePackage* activePack() const override { return pack; }

    void fontNameAction(const std::string& n, int32_t level) override { log("fontNameAction", n, level); }
    void fontSizeAction(double v, int32_t level) override { log("fontSizeAction", v, level); }
    void fontColorAction(const Color& c, int32_t level) override { log("fontColorAction", c, level); }
    void fontCharSpaceAction(double v, int32_t level) override { log("fontCharSpaceAction", v, level); }
    void wordSpaceAction(double v, int32_t level) override { log("wordSpaceAction", v, level); }
    void lineSpaceAction(double v, int32_t level) override { log("lineSpaceAction", v, level); }
    void alignTextHorzAction(int32_t code, int32_t level) override { log("alignTextHorzAction", code, level); }
    void alignTextVertAction(int32_t code, int32_t level) override { log("alignTextVertAction", code, level); }
    void lineThicknessAction(double v, int32_t level) override { log("lineThicknessAction", v, level); }
    void lineColorAction(const Color& c, int32_t level) override { log("lineColorAction", c, level); }
    void fillColorPartAction(const Color& c, int32_t level) override { log("fillColorPartAction", c, level); }
    void opacityPartAction(double v, int32_t level) override { log("opacityPartAction", v, level); }
    void fillColorPageAction(const Color& c, int32_t level) override { log("fillColorPageAction", c, level); }
    void opacityPageAction(double v, int32_t level) override { log("opacityPageAction", v, level); }
    void zoomAction(double v) override { log("zoomAction", v, -1); }

    zarto::doc::core::StyleValuesSet fontNameSet(int32_t l) const override { return at("fontNameSet", l); }
    zarto::doc::core::StyleValuesSet fontSizeSet(int32_t l) const override { return at("fontSizeSet", l); }
    zarto::doc::core::StyleValuesSet fontColorSet(int32_t l) const override { return at("fontColorSet", l); }
    zarto::doc::core::StyleValuesSet lineSpaceSet(int32_t l) const override { return at("lineSpaceSet", l); }
    zarto::doc::core::StyleValuesSet lineThicknessSet(int32_t l) const override { return at("lineThicknessSet", l); }
    zarto::doc::core::StyleValuesSet lineColorSet(int32_t l) const override { return at("lineColorSet", l); }
    zarto::doc::core::StyleValuesSet fillColorPartSet(int32_t l) const override { return at("fillColorPartSet", l); }
    zarto::doc::core::StyleValuesSet opacityPartSet(int32_t l) const override { return at("opacityPartSet", l); }
    zarto::doc::core::StyleValuesSet fillColorPageSet(int32_t l) const override { return at("fillColorPageSet", l); }
    zarto::doc::core::StyleValuesSet opacityPageSet(int32_t l) const override { return at("opacityPageSet", l); }
    zarto::doc::core::StyleValuesSet charSpaceSet(int32_t l) const override { return at("charSpaceSet", l); }
    zarto::doc::core::StyleValuesSet wordSpaceSet(int32_t l) const override { return at("wordSpaceSet", l); }
    zarto::doc::core::StyleValuesSet textAlignHorzSet(int32_t l) const override { return at("textAlignHorzSet", l); }
    zarto::doc::core::StyleValuesSet textAlignVertSet(int32_t l) const override { return at("textAlignVertSet", l); }
    std::optional<zarto::doc::core::StyleValuesSet> zoomSet() const override { return zoom; }

private:
    zarto::doc::core::StyleValuesSet at(const char* query, int level) const;
    void log(const char* what, const std::string& value, int level);
    void log(const char* what, double value, int level);
    void log(const char* what, const Color& value, int level);
};

class StyleWindow : public FakeMainWindow, public app::act::FX_FontDialogOpener {
public:
    RecordingStyleActions style;
    // "updateWin 99999 99999 397 12 2" per refresh-and-record.
    Journal wins;
    Journal openings;

    bool bookOpen() const override { return style.book; }
    zarto::app::inter::UserActions_I* userActions() const override {
        return const_cast<RecordingStyleActions*>(&style);
    }
    void updateWin(int32_t x, int32_t y, int32_t eventId, const std::string& text, int32_t level) override;
    void openFontDialog(int level) override { openings.push_back("open " + std::to_string(level)); }
};

// Presses the popup row of the entry with that text, as the user does; false
// when no entry has that text.
bool pick(app::act::FX_AbsComboBoxAction& combo, const std::string& text);
// The entries in order.
std::vector<std::string> entriesOf(const app::act::FX_AbsComboBoxAction& combo);

}  // namespace zartofx::test
