#include "zartofx/app/core/FX_AppElement.h"

#include <QWidget>

namespace zartofx::app::core {

FX_AppElement::~FX_AppElement() { delete fxObject_.data(); }

QWidget* FX_AppElement::fxNode() const { return qobject_cast<QWidget*>(fxObject_.data()); }

zarto::app::inter::AppMainWindow_I* FX_AppElement::win() const {
    auto* p = dynamic_cast<const FX_AppElement*>(parent());
    return p ? p->win() : nullptr;
}

}  // namespace zartofx::app::core
