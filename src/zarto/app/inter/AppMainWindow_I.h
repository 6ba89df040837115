#pragma once
// The main window as the core sees it. The toolkit implements it. Members
// past the first answer neutral values here (a window that shows nothing).

namespace zarto::app::inter {

class AppRootPanel_I;
class UserActions_I;

class AppMainWindow_I {
public:
    virtual ~AppMainWindow_I() = default;

    // The design toggle that draws part outlines.
    virtual bool outline() const = 0;
    // The other three design toggles, all off when the window is made.
    virtual bool paragMarker() const { return false; }
    virtual bool partGuide() const { return false; }
    virtual bool paintChain() const { return false; }
    // The console's "Preserve Width and Height" switch.
    virtual bool preserveWidthHeight() const { return false; }
    // Whether the toolkit window is showing (read by the caret thread).
    virtual bool isShowing() const { return false; }
    // The root panel holds at least one package panel.
    virtual bool bookOpen() const { return false; }
    virtual AppRootPanel_I* rootPanel() const { return nullptr; }
    // The one facade through which every control reaches the core.
    virtual UserActions_I* userActions() const { return nullptr; }
    // Refreshes the title and every control from the facade's queries.
    virtual void updateUI() {}
    // While a book is open, the tick of the current tip of the active adapter.
    virtual void tick() {}
};

}  // namespace zarto::app::inter
