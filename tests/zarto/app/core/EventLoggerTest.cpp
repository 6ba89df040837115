// The UI event recorder's lines for the controls' records, with the
// recorder switched on (nothing in the program does), and silence while
// it is off.
#include "zarto/app/core/EventLogger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "zarto/app/inter/AppMainWindow_I.h"

using zarto::app::core::EventLogger;
using zarto::doc::events::ZrtAdjustmentEvent;
using zarto::sys::util::AbsLogger;

namespace {

// Reads what the recorder wrote into a temporary file.
class TempStream {
public:
    TempStream() : f_(std::tmpfile()) {}
    // Closing a tmpfile() stream also removes the file, so no test leaves anything behind.
    ~TempStream() { std::fclose(f_); }
    // A copy would close the same FILE a second time.
    TempStream(const TempStream&) = delete;
    TempStream& operator=(const TempStream&) = delete;
    std::FILE* get() const { return f_; }
    std::string text() const {
        // The flush and the rewind are both needed between writing and reading on one stream.
        // Afterwards the position is at the end again.
        std::fflush(f_);
        std::rewind(f_);
        std::string s;
        // The result of fgetc is kept in an int so that EOF stays distinct from every byte value.
        // Zero bytes are kept too, which one of the key lines needs.
        for (int c; (c = std::fgetc(f_)) != EOF;) s.push_back(static_cast<char>(c));
        return s;
    }

private:
    std::FILE* f_;
};

// Switches the recorder on for one test.
class Recording {
public:
    Recording() { AbsLogger::eventLoggerOn = true; }
    // The switch is static and outlives the test. Resetting it in the destructor also covers a
    // test that returns early, so the tests that expect silence do not depend on the order of
    // running.
    ~Recording() { AbsLogger::eventLoggerOn = false; }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// Makes one call for each of the five control records. The header and tab lines are not among
// them; their silence is checked in the header's test.
void writeEveryKind(EventLogger& events) {
    events.printActionData(99999, 99999, 14, "", 0);
    events.printListboxData(5555, 5555, 601, "/home", 0, 2);
    events.printKeyData(7777, 0, "x", 0, 10, u'\r', 340);
    events.printScrollData({320, 1, 150}, 1);
    events.printMouseData({501, 1, 99, 12.0, 40.5});
}

}  // namespace

TEST(EventLogger, WritesNothingWhileOff) {
    TempStream out;
    EventLogger events(out.get());
    writeEveryKind(events);
    EXPECT_EQ(out.text(), "");
    // The record id is 1 until a header sets another, and it is the 1 near the end of the lines
    // expected below.
    EXPECT_EQ(events.recordId(), 1);
}

TEST(EventLogger, ActionAndListLinesNameTheControlAndSkipUndoAndRedo) {
    struct Case {
        int32_t id;
        std::string text;
        std::string action;  // empty: no line
    };
    // The ids are known one by one, not by range: 606 has a name and 607 next to it gets the
    // general XXXX:YYYY, as do 10, 30 and -1. Only 31 and 32 give no line at all.
    const Case cases[] = {
        {14, "", "Action,99999,99999,14,Button:SAVE,,1,0,;\n"},
        {351, "", "Action,99999,99999,351,Button:RELATIVEMOVEEDITOR_APPLY,,1,0,;\n"},
        {606, "", "Action,99999,99999,606,ACTION:FileChooser_UpFolder,,1,0,;\n"},
        {11, "Fit", "Action,99999,99999,11,Button:NEW_PACKAGE,Fit,1,0,;\n"},
        {10, "", "Action,99999,99999,10,XXXX:YYYY,,1,0,;\n"},
        {30, "", "Action,99999,99999,30,XXXX:YYYY,,1,0,;\n"},
        {607, "", "Action,99999,99999,607,XXXX:YYYY,,1,0,;\n"},
        {-1, "", "Action,99999,99999,-1,XXXX:YYYY,,1,0,;\n"},
        {31, "", ""},
        {32, "", ""},
    };
    const Recording on;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempStream out;
        EventLogger events(out.get());
        events.printActionData(99999, 99999, c.id, c.text, 0);
        EXPECT_EQ(out.text(), c.action);
    }
    TempStream out;
    EventLogger events(out.get());
    events.printListboxData(5555, 5555, 601, "/home/a b", -1, 2);
    // The same id 32 is skipped for lists as well, so the stream holds just the line of the call
    // before it.
    events.printListboxData(5555, 5555, 32, "x", 0, 1);
    EXPECT_EQ(out.text(), "List,5555,5555,601,LIST:FileChooser_RecentDirectoryList,/home/a b,1,-1,clickCount,2,;\n");
}

TEST(EventLogger, KeyLinesWriteXXXXForTheTextAndNameEnterAndEscape) {
    struct Case {
        int32_t keyCode;
        char16_t keyChar;
        std::string line;
    };
    // The character is written as UTF-8, so U+00E9 becomes two bytes. Character 0 is written as a
    // real zero byte, and the string needs its length of 33 because it would otherwise end at that
    // byte.
    const Case cases[] = {
        {10, u'\n', std::string("Key,7777,123,340,XXXX,0,10,CR,1,;\n")},
        {27, 0x1B, std::string("Key,7777,123,340,XXXX,0,27,ESC,1,;\n")},
        {65, u'a', std::string("Key,7777,123,340,XXXX,0,65,a,1,;\n")},
        {65, u'\u00e9', std::string("Key,7777,123,340,XXXX,0,65,\xc3\xa9,1,;\n")},
        {16, 0, std::string("Key,7777,123,340,XXXX,0,16,\0,1,;\n", 33)},
    };
    const Recording on;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyCode);
        TempStream out;
        EventLogger events(out.get());
        // The typed text must not appear in the line. The last argument, 340, is written ahead of
        // the key's fields.
        events.printKeyData(7777, 123, "typed text", 0, c.keyCode, c.keyChar, 340);
        EXPECT_EQ(out.text(), c.line);
    }
}

TEST(EventLogger, ScrollLinesCarryTheEventsNumbersAndTheKind) {
    const Recording on;
    TempStream out;
    EventLogger events(out.get());
    events.printScrollData(ZrtAdjustmentEvent{320, 1, 150}, 1);
    events.printScrollData(ZrtAdjustmentEvent{321, 4, -20}, 4);
    EXPECT_EQ(out.text(), "Scroll,320,1,150,1,1,;\nScroll,321,4,-20,4,1,;\n");
}

// The canvas hands every press, drag, release and click as it is; the
// coordinates are written as doubles that read back, with a fraction digit.
TEST(EventLogger, MouseLinesNameTheModifiersAndWriteThePointAsDoubles) {
    using zarto::doc::events::CoreMouseEvent;
    struct Case {
        CoreMouseEvent event;
        std::string line;
    };
    // The modifiers add up: 1 is Shift, 3 = 1 + 2 is Ctrl+Shift, 10 = 2 + 8 is Ctrl+Alt, and 0
    // leaves the name empty. The exponent form begins at 1e7 and is used for 0.0001, while 0.001
    // is still written plainly.
    const Case cases[] = {
        {{501, 1, 123, 12.0, 40.5}, "Mouse,501,123,Shift,1,12.0,40.5,1,;\n"},
        {{506, 3, 124, -0.25, 7.125}, "Mouse,506,124,Ctrl+Shift,3,-0.25,7.125,1,;\n"},
        {{502, 0, 125, 1e7, 0.0001}, "Mouse,502,125,,0,1.0E7,1.0E-4,1,;\n"},
        {{500, 10, 126, 300.1, 0.001}, "Mouse,500,126,Ctrl+Alt,10,300.1,0.001,1,;\n"},
    };
    const Recording on;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempStream out;
        EventLogger events(out.get());
        events.printMouseData(c.event);
        EXPECT_EQ(out.text(), c.line);
    }
}

namespace {

// A main window with fixed measures; its layout fields are the window's own text.
struct MeasuredWindow : zarto::app::inter::AppMainWindow_I {
    bool outline() const override { return false; }
    // The numbers are two corners. Cutting takes -3.75 to -3, where rounding down would give -4;
    // the width is 1196.25 + 3.75 = 1200 and the height 1000.25 becomes 1000.
    zarto::doc::core::RectDouble windowBounds() const override { return {-3.75, 150.5, 1196.25, 1150.75}; }
    // The height is subtracted first and cut afterwards: 962.25 - 0.5 = 961.75 gives 961, not 962.
    zarto::doc::core::RectDouble rootPanelBounds() const override { return {0, 0.5, 1184.5, 962.25}; }
    void printFieldsForRecordedTests(std::string& line) const override {
        // The text ends with its own comma, which is why the header can add "FX;" directly.
        line +=
            "CW,812,CH,590,tab_W,830,tab_H,612,bookPanel_W,830,bookPanel_H,612,xBar_W,812,xBar_H,16,yBar_W,16,"
            "yBar_H,590,";
    }
};

}  // namespace

// The header: whole numbers cut toward zero, the window's fields, then "FX;"
// with no comma before it; its id is the record id of the lines after it.
TEST(EventLogger, TheHeaderDescribesTheWindowAndSetsTheRecordId) {
    MeasuredWindow window;
    {
        // The recorder is still off in this block: a header then writes nothing and does not
        // change the record id either.
        TempStream out;
        EventLogger events(out.get());
        events.printWinData(7, window, "three.zrt");
        events.printTabData(2);
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(events.recordId(), 1);
    }
    Recording on;
    TempStream out;
    EventLogger events(out.get());
    // Written before the header, so it still carries id 1; the tab and action lines after the
    // header carry 7.
    events.printTabData(2);
    events.printWinData(7, window, "three.zrt");
    events.printTabData(0);
    events.printActionData(99999, 99999, 14, "", 0);
    EXPECT_EQ(out.text(),
              "Tab,Index,2,1,;\n"
              "Header,ID,7,book,three.zrt,X,-3,Y,150,W,1200,H,1000,RX,0,RY,0,RW,1184,RH,961,"
              "CW,812,CH,590,tab_W,830,tab_H,612,bookPanel_W,830,bookPanel_H,612,xBar_W,812,xBar_H,16,yBar_W,16,"
              "yBar_H,590,FX;\n"
              "Tab,Index,0,7,;\n"
              "Action,99999,99999,14,Button:SAVE,,7,0,;\n");
    EXPECT_EQ(events.recordId(), 7);
}
