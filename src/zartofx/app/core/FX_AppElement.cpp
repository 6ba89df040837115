#include "zartofx/app/core/FX_AppElement.h"

#include <QWidget>

namespace zartofx::app::core {

FX_AppElement::~FX_AppElement() { delete fxObject_.data(); }

QWidget* FX_AppElement::fxNode() const { return qobject_cast<QWidget*>(fxObject_.data()); }

void FX_AppElement::parent(zarto::doc::core::Node* p) {
    AbsAppElement::parent(p);
    castFor_ = nullptr;
    parentFx_ = nullptr;
}

const FX_AppElement* FX_AppElement::parentElementFx() const {
    // Every link goes through the setter above, which forgets the answer;
    // the comparison also catches a link set past it.
    const zarto::doc::core::Node* p = parent();
    if (p != castFor_) {
        parentFx_ = dynamic_cast<const FX_AppElement*>(p);
        castFor_ = p;
    }
    return parentFx_;
}

zarto::app::inter::AppMainWindow_I* FX_AppElement::win() const {
    const FX_AppElement* p = parentElementFx();
    return p ? p->win() : nullptr;
}

}  // namespace zartofx::app::core
