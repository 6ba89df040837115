#include "zartofx/app/core/FX_AbsAppDialog.h"

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/geom/Boundary.h"
#include "zartofx/app/core/FxScreenPlace.h"

namespace zartofx::app::core {

FX_AbsAppDialog::FX_AbsAppDialog(FX_AbsAppComposite* owner, QWidget* ownerWindow, int x, int y, int width, int height,
                                 const std::string& title) {
    label(title);
    parent(owner);
    boundary(
        zarto::doc::core::makeRef<zarto::doc::core::RectBoundary>(this, x, y, double(x) + width, double(y) + height));
    // A window of its own that stays above its owner.
    auto* w = new QWidget(ownerWindow, Qt::Window);
    fxObject(w);
    w->setWindowTitle(QString::fromStdString(title));
    // Frame position: the point the dialog is made with is its outer corner.
    w->move(x, y);
    w->resize(width, height);
    // Kept where it was made, unless that is off the screen it opens on.
    FxScreenPlace::keepOnScreenWhenShown(*w);
}

void FX_AbsAppDialog::setModal(bool flag) {
    if (auto* w = window()) w->setWindowModality(flag ? Qt::ApplicationModal : Qt::NonModal);
}

zarto::app::inter::AppMainWindow_I* FX_AbsAppDialog::win() const {
    return dynamic_cast<zarto::app::inter::AppMainWindow_I*>(parent());
}

}  // namespace zartofx::app::core
