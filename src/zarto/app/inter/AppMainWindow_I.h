#pragma once
// The main window as the core sees it. The toolkit implements it. Members
// past the first answer neutral values here (a window that shows nothing).
#include <cstdint>
#include <mutex>
#include <string>

#include "zarto/Forward.h"
#include "zarto/app/inter/RefreshKinds.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/part/Security.h"

namespace zarto::app::inter {

class AppMainWindow_I {
public:
    virtual ~AppMainWindow_I() = default;

    // The design toggles that painting and repaint requests read: part
    // outlines, paragraph markers, part guides and chain connectors.
    virtual bool outline() const = 0;
    virtual bool paragMarker() const { return false; }
    virtual bool partGuidline() const { return false; }
    virtual bool paintChains() const { return false; }
    // The design toggles set them; a window without the aids ignores it.
    virtual void setOutline(bool on) {}
    virtual void setParagMarker(bool on) {}
    virtual void setPartGuidline(bool on) {}
    virtual void setPaintChains(bool on) {}
    // The application's editing mode; "Full" from the window's making on.
    virtual const doc::core::AppSecurity& appSecurity() const { return *doc::core::AppSecurity::full(); }
    // The console's "Preserve Width and Height" switch.
    virtual bool preserveWidthHeight() const { return false; }
    // The console's toggle sets it; a window without the switch ignores it.
    virtual void setPreserveWidthHeight(bool on) {}
    // Whether the toolkit window is showing (read by the caret thread).
    virtual bool isShowing() const { return false; }
    // The root panel holds at least one package panel.
    virtual bool bookOpen() const { return false; }
    virtual AppRootPanel_I* rootPanel() const { return nullptr; }
    // The console window; none for a window without one.
    virtual AppConsole_I* consoleWindow() const { return nullptr; }
    // The one facade through which every control reaches the core.
    virtual UserActions_I* userActions() const { return nullptr; }
    // The window's one file manager: the file chooser, Save and export.
    virtual sys::file::FileManager* fileManager() const { return nullptr; }
    // Refreshes the title and every control from the facade's queries.
    virtual void updateUI() {}
    // The refresh after a step that changed only the kinds given: the
    // controls that read none of them keep what they show. While refreshes
    // are held the kinds asked add up, and a full refresh asked is full.
    virtual void updateUIFor(RefreshKinds changed) { updateUI(); }
    // The refresh, then the recorder's action line with the five values
    // (the property combos' road, which takes no lock).
    virtual void updateWin(int32_t x, int32_t y, int32_t eventId, const std::string& text, int32_t level) {
        updateUI();
    }
    // While held (holds nest), a refresh asked for waits for the last
    // release, which then refreshes once: a key whose step refreshes and
    // which refreshes after it shows the same controls from one refresh.
    virtual void holdRefresh() {}
    virtual void releaseRefresh() {}
    // The window's re-entrant lock, held by every command while it runs and
    // by the refresh; none for a window that takes no lock.
    virtual std::recursive_mutex* uiLock() const { return nullptr; }
    // While a book is open, the tick of the current tip of the active adapter.
    virtual void tick() {}
    // From the caret blinker: hands the selection's caret repaint to the UI
    // thread, where it runs only while a book is still open and the
    // selection still lives. Nothing for none.
    virtual void repaintAndPaintCaret(tool::sel::TextSelection* selection) {}
    // The size of the centre pane that shows the active package, which the
    // book panels answer as theirs; 0 for a window without one.
    virtual double centrePaneWidth() const { return 0.0; }
    virtual double centrePaneHeight() const { return 0.0; }

    // What the event recorder's window line reads: the toolkit window's
    // place and size, the root panel's place (its boundary) and size, and
    // the window's layout sizes appended as "CW,812,CH,590,...,yBar_H,590,"
    // (canvas, tab, book panel and scroll bars; a book panel is active).
    virtual doc::core::RectDouble windowBounds() const { return {}; }
    virtual doc::core::RectDouble rootPanelBounds() const { return {}; }
    virtual void printFieldsForRecordedTests(std::string& line) const {}
};

}  // namespace zarto::app::inter
