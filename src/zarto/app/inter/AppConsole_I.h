#pragma once
// The console window as the core sees it: the editors it shows for the
// current tip. The toolkit implements it; a selection asks it through the
// main window when it takes or loses the focus.
#include "zarto/Forward.h"

namespace zarto::app::inter {

class AppConsole_I {
public:
    virtual ~AppConsole_I() = default;

    // The name editor in the first editor holder.
    virtual void loadNameEditor() = 0;
    // The relative move editor in the first editor holder.
    virtual void loadRelativeMoveEditor() = 0;
    // The absolute point editor in the second editor holder.
    virtual void loadAbsolutePointEditor2() = 0;
    // The expression editor of the field in the first editor holder; a
    // console without one shows nothing.
    virtual void loadExpEditor(doc::core::VisibleToken& field) {}
    // Hides the editor of the first, or of the second, holder.
    virtual void unloadEditor() = 0;
    virtual void unloadEditor2() = 0;
};

}  // namespace zarto::app::inter
