#pragma once
// The main window as the core sees it. The toolkit implements it.

namespace zarto::app::inter {

class AppMainWindow_I {
public:
    virtual ~AppMainWindow_I() = default;

    // The design toggle that draws part outlines.
    virtual bool outline() const = 0;
};

}  // namespace zarto::app::inter
