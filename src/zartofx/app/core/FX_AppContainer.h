#pragma once
// A composite that finds the package and root panels above it and, asked of
// the root panel, the active package panel, book panel, adapter and book.
// Beside it the plain panels: the abstract panel base and the pane-backed
// panel of the about box and the page setup dialog.
#include "zartofx/app/core/FX_AbsAppComposite.h"

namespace zarto::app::core {
class BookAdapter;
}
namespace zarto::app::inter {
class AppBookPanel_I;
class AppPackagePanel_I;
class AppRootPanel_I;
}  // namespace zarto::app::inter
namespace zarto::doc::core {
class CoreBook;
}

namespace zartofx::app::core {

class FX_AppContainer : public FX_AbsAppComposite {
public:
    // Asked of the parent container; the panels answer for themselves.
    virtual zarto::app::inter::AppPackagePanel_I* packPanel() const;
    virtual zarto::app::inter::AppRootPanel_I* rootPanel() const;
    // The active package panel of the root panel's list; none here, the
    // root panel answers from its list.
    virtual FX_AppContainer* activePackPanel() const { return nullptr; }
    // The active package panel's active book panel; the package panel
    // answers from its own list.
    virtual zarto::app::inter::AppBookPanel_I* activeBookPanel() const;
    // The adapter active in the active book panel, and the book it shows.
    zarto::app::core::BookAdapter* activeAdapter() const;
    zarto::doc::core::CoreBook* activeBook() const;
    const FX_AppContainer* asContainer() const override { return this; }

protected:
    FX_AppContainer() = default;

private:
    const FX_AppContainer* parentContainer() const;
};

class FX_AbsAppPanel : public FX_AppContainer {
protected:
    FX_AbsAppPanel() = default;
};

// A plain pane the owner puts into a scene and fills with the placement
// operations.
class FX_AppPanel : public FX_AbsAppPanel {
public:
    FX_AppPanel(FX_AbsAppComposite* parent, std::string name);
    QWidget* pane() const;
    // None: the owner takes the pane itself.
    QWidget* fxNode() const override { return nullptr; }
};

}  // namespace zartofx::app::core
