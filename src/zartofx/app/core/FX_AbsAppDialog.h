#pragma once
// The dialog shell: a top-level window owned by the main window, placed and
// sized from its constructor. Each dialog builds its content and shows it.
#include <QWidget>
#include <string>

#include "zartofx/app/core/FX_AbsAppComposite.h"

namespace zartofx::app::core {

class FX_AbsAppDialog : public FX_AbsAppComposite {
public:
    // `ownerWindow` is the main window's toolkit window; it may be none.
    FX_AbsAppDialog(FX_AbsAppComposite* owner, QWidget* ownerWindow, int x, int y, int width, int height,
                    const std::string& title);

    QWidget* window() const { return qobject_cast<QWidget*>(fxObject()); }
    // Application-modal while shown, or modeless.
    void setModal(bool flag);
    // The owner main window.
    zarto::app::inter::AppMainWindow_I* win() const override;
    // None: a dialog is a window of its own.
    QWidget* fxNode() const override { return nullptr; }
};

}  // namespace zartofx::app::core
