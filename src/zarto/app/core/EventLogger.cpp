/*
 * Writes user interface events as comma-separated lines of text, one line per event, each opening
 * with a word for its kind. The print methods do nothing while logging is off; otherwise they
 * build the text with Line and pass it to logln. printWinData writes the header line and stores
 * the record id that the other lines repeat, so it has to come before the events that belong to
 * that window. The order of the fields is the format: a reader of the log can tell many of them
 * only by position.
 */
#include "zarto/app/core/EventLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/events/ZrtKeyEvent.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::app::core {

using sys::util::NumberText;

namespace {

// One control id with the text that stands for it in the log. The texts are literals, so the views
// of them stay valid for the whole run. A new row has to go in at its place by id, and each id may
// appear once, since the search stops at the first match.
struct Code {
    int32_t id;
    std::string_view code;
};

// In id order, for the binary search.
constexpr Code kCodes[] = {
    {11, "Button:NEW_PACKAGE"},
    {12, "Button:OPEN_PACKAGE"},
    {13, "Button:IMPORT_PDF"},
    {14, "Button:SAVE"},
    {15, "Button:SAVE_AS"},
    {16, "Button:CLOSE_PACKAGE"},
    {17, "Button:PRINT"},
    {18, "Button:EXIT"},
    {35, "Button:CUT"},
    {36, "Button:COPY"},
    {37, "Button:PASTE"},
    {38, "Button:DELETE"},
    {39, "Button:EXP"},
    {51, "Button:GROUP"},
    {52, "Button:UNGROUP"},
    {53, "Button:BRINGTOFRONT"},
    {54, "Button:SENDTOBACK"},
    {55, "Button:RADIO"},
    {71, "Button:MARQUEE"},
    {72, "Button:TEXT"},
    {75, "Button:RECTANGLE"},
    {76, "Button:ELLIPSE"},
    {79, "Button:EYEHELPER"},
    {81, "Button:PATH_CLOSE"},
    {82, "Button:PATH_OPEN"},
    {83, "Button:BEZIER"},
    {84, "Button:PATH_LINE"},
    {85, "Button:CUBIC"},
    {98, "Button:CHAIN"},
    {99, "Button:UNCHAIN"},
    {110, "COMBO:LINECOLOR"},
    {111, "COMBO:LINETHICKNESS"},
    {112, "COMBO:FILLCOLOR"},
    {113, "COMBO:LINECOLORDIALOG_OK"},
    {114, "COMBO:LINECOLORDIALOG_CANCEL"},
    {115, "COMBO:FILLCOLORDIALOG_OK"},
    {116, "COMBO:FILLCOLORDIALOG_CANCEL"},
    {117, "COMBO:OPACITY"},
    {119, "COMBO:FILLPAGECOLOR"},
    {120, "COMBO:OPACITYPAGE_ACTION"},
    {121, "COMBO:FILLCOLORPAGEDIALOG_OK"},
    {122, "COMBO:FILLCOLORPAGEDIALOG_CANCEL"},
    {131, "Button:ALIGNGRAPHLEFT"},
    {132, "Button:ALIGNHORZCENTER"},
    {133, "Button:ALIGNGRAPHRIGHT"},
    {134, "Button:ALIGNTOP"},
    {135, "Button:ALIGNVERTCENTER"},
    {136, "Button:ALIGNBOTTOM"},
    {137, "Button:CINCH_Y2"},
    {138, "Button:CINCH_X2"},
    {140, "COMBO:ROTATE"},
    {141, "Button:CINCH_X"},
    {142, "Button:EQUAL_WIDTH"},
    {143, "Button:EQUAL_HEIGHT"},
    {144, "Button:STACK_LEFT"},
    {145, "Button:STACK_TOP"},
    {146, "Button:STACK_BOTTOM"},
    {147, "Button:STACK_RIGHT"},
    {148, "Button:PRESERVE_DIMENSION"},
    {149, "Button:CINCH_Y"},
    {150, "Button:ADDPAGE"},
    {151, "Button:DELETEPAGE"},
    {152, "Button:VERTICALBOOKSTYLE"},
    {153, "Button:HORAZONTALBOOKSTYLE"},
    {154, "Button:GRIDBOOKSTYLE"},
    {155, "SPINNER:NumOfRowsSpinner"},
    {170, "Button:PAGE_SCROLL_DIRECTION"},
    {171, "Button:ZOOMIN"},
    {172, "Button:ZOOMOUT"},
    {173, "Button:FITSELECTION"},
    {174, "Button:FITONEPAGE"},
    {175, "Button:FITTWOPAGES"},
    {176, "Button:FITFOURPAGES"},
    {177, "Button:FITView"},
    {178, "COMBO:ZOOM"},
    {179, "Button:OUTLINE"},
    {180, "Button:TOSTRING"},
    {181, "Button:MODEPAGE"},
    {182, "Button:MODETWOPAGE"},
    {183, "Button:MODEBOOK"},
    {184, "Button:PAGELEFT"},
    {185, "Button:PAGERIGHT"},
    {186, "Button:PAGEFIRST"},
    {187, "Button:PAGELAST"},
    {188, "Button:MODEFOURPAGE"},
    {189, "Button:MODEEIGHTPAGE"},
    {190, "????:NEWWINDOW"},
    {191, "MENU:ACTIVATEPACKAGE"},
    {200, "Button:ADDBOOK"},
    {201, "Button:DELETEBOOK"},
    {202, "Button:CUTBOOK"},
    {203, "Button:COPYBOOK"},
    {204, "Button:PASTEBOOK"},
    {205, "Button:ADD_PAGES_FROM_BOOK"},
    {240, "Button:PAGEMINLEFT"},
    {241, "Button:PAGEMINRIGHT"},
    {244, "Button:PAINT_CHAIN"},
    {245, "Button:PART_GUIDE"},
    {247, "Button:Assert"},
    {248, "Button:Logger"},
    {249, "Button:PARAG_MARKER"},
    {260, "Button:CHAIN_HORZ"},
    {261, "Button:CHAIN_VERT"},
    {280, "MENU:PAGESETUP"},
    {281, "Button:PAGESETUP_OKAY"},
    {282, "Button:PAGESETUP_CANCEL"},
    {283, "RADIO:PAGESETUP_STANDARDRADIO"},
    {284, "RADIO:PAGESETUP_CUSTOMDRADIO"},
    {285, "COMBO:PAGESETUP_SIZECOMBO"},
    {286, "RADIO:PAGESETUP_PORTRAITRADIO"},
    {287, "RADIO:PAGESETUP_LANDSCAPERADIO"},
    {288, "TEXT:PAGESETUP_CUSTOM_WIDTHTEXT"},
    {289, "TEXT:PAGESETUP_CUSTOM_HEIGHTTEXT"},
    {290, "CHECK:PASTEBOOK"},
    {291, "TEXT:PAGESETUP_CUSTOM_WIDTHTEXT_CUSTOM"},
    {292, "TEXT:PAGESETUP_CUSTOM_HEIGHTTEXT_CUSTOM"},
    {340, "TEXT:POINTEDITOR_X"},
    {341, "TEXT:POINTEDITOR_Y"},
    {342, "TEXT:NAMEEDITOR_NAME"},
    {349, "TEXT:RELATIVEMOVEEDITOR_X"},
    {350, "TEXT:RELATIVEMOVEEDITOR_Y"},
    {351, "Button:RELATIVEMOVEEDITOR_APPLY"},
    {353, "Button:NAMEEDITOR_APPLY"},
    {354, "Button:APPLY_ABSOLUTE_POINT_MOVE"},
    {394, "COMBO:FITView"},
    {396, "Button:FONTNAME"},
    {397, "COMBO:FONTSIZE"},
    {400, "COMBO:ALIGNLEFT"},
    {404, "Button:FONTCOLORDIALOG_OK"},
    {405, "Button:FONTCOLORDIALOG_CANCEL"},
    {406, "COMBO:ALIGNTEXTVERTTOP"},
    {409, "COMBO:LineSpace"},
    {410, "COMBO:WORDSPACE"},
    {411, "COMBO:CHARSPACE"},
    {500, "ACTION:FONT_DIALOG_FONT_SELECT_ACTION"},
    {501, "LIST:FONT_DIALOG_ZARTO_PACKAGED_FONT_LIST"},
    {502, "LIST:FONT_DIALOG_NATIVE_OS_FONT_LIST"},
    {503, "LIST:FONT_DIALOG_EMBEDDED_FONT_LIST"},
    {504, "LIST:FONT_DIALOG_USER_SUPPLIED_FONT_LIST"},
    {505, "ACTION:FONT_DIALOG_OK"},
    {506, "ACTION:FONT_DIALOG_CANCEL"},
    {507, "TEXT:FONT_DIALOG_CURRENT_FONT"},
    {508, "TEXT:FONT_DIALOG_CURRENT_FONT_SOURCE"},
    {600, "LIST:FX_FileChooser_FileListBox"},
    {601, "LIST:FileChooser_RecentDirectoryList"},
    {602, "LIST:FileChooser_RecentFileList"},
    {603, "ACTION:FileChooser_Okay"},
    {604, "ACTION:FileChooser_Cancel"},
    {605, "CHECK:FileChooser_AutoOpen"},
    {606, "ACTION:FileChooser_UpFolder"},
};

// These two ids have no row in kCodes. Action and list lines for them are dropped entirely, while
// printKeyData writes its control id without this test.
bool undoOrRedo(int32_t id) { return id == 31 || id == 32; }

// Items joined by commas; every line ends with a comma and ";".
class Line {
public:
    // Starts with the kind and no comma; each later item puts its comma in front of itself, so no
    // item needs to know whether it is the last.
    explicit Line(std::string_view first) : text_(first) {}
    Line& add(std::string_view item) {
        text_ += ',';
        text_ += item;
        return *this;
    }
    // Takes the int32_t arguments too, by widening, so that ids, counts and times share one way of
    // being written.
    Line& add(int64_t n) { return add(NumberText::intText(n)); }
    // A measure cut toward zero; beyond the integers it saturates.
    Line& addTruncated(double v) {
        // Stays 0 for a value that is not a number. The limits are tested before the cast because
        // casting a double outside the integer's range is undefined; 9.2e18 lies just below the
        // largest int64_t. In between, 100.9 becomes 100 and -3.7 becomes -3.
        int64_t n = 0;
        if (v >= 9.2e18)
            n = INT64_MAX;
        else if (v <= -9.2e18)
            n = INT64_MIN;
        else if (!std::isnan(v))
            n = static_cast<int64_t>(v);
        return add(n);
    }
    // The text so far with a comma after it: the window's fields go on from there.
    std::string& open() {
        // The reference points into this Line, so the Line must live as long as the caller
        // appends. A line continued this way gets its ending from the caller and not from done().
        text_ += ',';
        return text_;
    }
    std::string done() {
        // Moves the text out, so this is the last call on a Line.
        text_ += ",;";
        return std::move(text_);
    }

private:
    std::string text_;
};

}  // namespace

std::string_view EventLogger::controlCode(int32_t id) {
    // Finds the first row whose id is not less than the one asked for, which need not be equal:
    // 100 lands on the row of 110.
    const auto* it =
        std::lower_bound(std::begin(kCodes), std::end(kCodes), id, [](const Code& c, int32_t v) { return c.id < v; });
    // The end is tested before the row is read, as an id above 606 has no row to land on. An
    // unknown id still gets a text, which keeps the number of fields the same.
    return it != std::end(kCodes) && it->id == id ? it->code : std::string_view("XXXX:YYYY");
}

// With record id 7, the arguments 1, 2, 35, "abc" and 0 give "Action,1,2,35,Button:CUT,abc,7,0,;".
void EventLogger::printActionData(int32_t first, int64_t second, int32_t id, std::string_view text, int32_t last) {
    if (!isOn() || undoOrRedo(id)) return;
    logln(Line("Action").add(first).add(second).add(id).add(controlCode(id)).add(text).add(recordId_).add(last).done());
}

// The fields of an action line in the same order, then the word clickCount and its number: a
// double click ends in "clickCount,2,;".
void EventLogger::printListboxData(int32_t first, int64_t second, int32_t id, std::string_view text, int32_t last,
                                   int32_t clickCount) {
    if (!isOn() || undoOrRedo(id)) return;
    logln(Line("List")
              .add(first)
              .add(second)
              .add(id)
              .add(controlCode(id))
              .add(text)
              .add(recordId_)
              .add(last)
              .add("clickCount")
              .add(clickCount)
              .done());
}

// The unnamed text argument is not written. The constant XXXX fills the field after the control
// id, the place where action and list lines have the control's code.
void EventLogger::printKeyData(int32_t eventId, int64_t when, std::string_view, int32_t modifiers, int32_t keyCode,
                               char16_t keyChar, int32_t controlId) {
    if (!isOn()) return;
    // The key code is tested before the character, so Enter and Escape appear as words and the
    // line break or control character they may carry does not get into the line.
    std::string key;
    if (keyCode == 10)
        key = "CR";
    else if (keyCode == 27)
        key = "ESC";
    else if (keyChar == 0)
        key.push_back('\0');  // a key without a character writes the character 0
    else
        key = sys::util::Utf::toUtf8(std::u16string(1, keyChar));
    logln(Line("Key")
              .add(eventId)
              .add(when)
              .add(controlId)
              .add("XXXX")
              .add(modifiers)
              .add(keyCode)
              .add(key)
              .add(recordId_)
              .done());
}

// The modifiers are written twice, first as text and then as the number that text was made from.
void EventLogger::printMouseData(const doc::events::CoreMouseEvent& event) {
    if (!isOn()) return;
    logln(Line("Mouse")
              .add(event.id)
              .add(event.time)
              .add(doc::events::ZrtKeyEvent::getKeyModifiersText(event.modifiers))
              .add(event.modifiers)
              .add(NumberText::shortest(event.x))
              .add(NumberText::shortest(event.y))
              .add(recordId_)
              .done());
}

// Two kinds are written: the event's own before the value and the caller's after it.
void EventLogger::printScrollData(const doc::events::ZrtAdjustmentEvent& event, int32_t kind) {
    if (!isOn()) return;
    logln(Line("Scroll").add(event.id).add(event.kind).add(event.value).add(kind).add(recordId_).done());
}

// Tab index 2 under record id 7 gives "Tab,Index,2,7,;".
void EventLogger::printTabData(int32_t index) {
    if (!isOn()) return;
    logln(Line("Tab").add("Index").add(index).add(recordId_).done());
}

void EventLogger::printWinData(int32_t id, const app::inter::AppMainWindow_I& window, std::string_view name) {
    if (!isOn()) return;
    // Stored only while logging is on; a call made while it is off leaves the earlier id in use.
    recordId_ = id;
    const doc::core::RectDouble w = window.windowBounds();
    const doc::core::RectDouble r = window.rootPanelBounds();
    // Every value here follows its own label. X, Y, W and H are the window's bounds, and the
    // labels with R in front are those of the root panel, all cut to whole numbers.
    Line line("Header");
    line.add("ID").add(id).add("book").add(name);
    line.add("X").addTruncated(w.x).add("Y").addTruncated(w.y).add("W").addTruncated(w.w).add("H").addTruncated(w.h);
    line.add("RX").addTruncated(r.x).add("RY").addTruncated(r.y).add("RW").addTruncated(r.w).add("RH").addTruncated(
        r.h);
    // The window appends its own fields straight to the line's text, after the comma that open()
    // has added.
    std::string& text = line.open();
    window.printFieldsForRecordedTests(text);
    // Closes the header in place of done(), so this line ends in "FX;" and not in the usual comma
    // and semicolon.
    text += "FX;";
    logln(text);
}

}  // namespace zarto::app::core
