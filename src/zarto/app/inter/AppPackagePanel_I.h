#pragma once
// The package panel as the core sees it: the tab pane of one open package,
// which holds the package's undo stack for the panel's whole life.
#include "zarto/Forward.h"

namespace zarto::app::inter {

class AppPackagePanel_I {
public:
    virtual ~AppPackagePanel_I() = default;

    // The package's operations manager.
    virtual zarto::op::core::OperationsManager* opMan() const = 0;
};

}  // namespace zarto::app::inter
