#pragma once
// The UI event recorder: one line of comma-separated text per recorded
// event on standard output, while AbsLogger::eventLoggerOn is set. Nothing
// in the program sets it, so in use every call stays in place and writes
// nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/doc/events/ZrtAdjustmentEvent.h"
#include "zarto/sys/util/AbsLogger.h"

namespace zarto::app::core {

class EventLogger : public sys::util::AbsStreamLogger {
public:
    using AbsStreamLogger::AbsStreamLogger;
    bool isOn() const override { return eventLoggerOn; }
    // The record id written in every line.
    int32_t recordId() const { return recordId_; }

    // A command: "Action", first, second, id, its control code, text, the
    // record id, last. No line for Undo and Redo (31, 32).
    void printActionData(int32_t first, int64_t second, int32_t id, std::string_view text, int32_t last);
    // A list selection: as an action line with "List", then "clickCount"
    // and the count.
    void printListboxData(int32_t first, int64_t second, int32_t id, std::string_view text, int32_t last,
                          int32_t clickCount);
    // A key typed into a writable field. The text is not written: the line
    // holds "XXXX" in its place; the key shows as "CR", "ESC" or itself.
    void printKeyData(int32_t eventId, int64_t when, std::string_view text, int32_t modifiers, int32_t keyCode,
                      char16_t keyChar, int32_t controlId);
    // A mouse event of the drawing surface: "Mouse", its id, time, the
    // modifiers' text and bits, x and y (as "12.0"), the record id.
    void printMouseData(const doc::events::CoreMouseEvent& event);
    // A scroll-bar movement: the event's three numbers and the kind.
    void printScrollData(const doc::events::ZrtAdjustmentEvent& event, int32_t kind);
    // A book tab chosen in a package panel: "Tab", "Index", the tab's index.
    void printTabData(int32_t index);
    // The header of a recording, written when a package file is opened: the
    // id becomes the record id, then the window's and root panel's places
    // and sizes (cut to whole numbers) and the window's own layout fields.
    // While off, the record id stays as it is.
    void printWinData(int32_t id, const app::inter::AppMainWindow_I& window, std::string_view name);

    // The recorder's name of a control id; "XXXX:YYYY" for an id without one.
    static std::string_view controlCode(int32_t id);

private:
    int32_t recordId_ = 1;
};

}  // namespace zarto::app::core
