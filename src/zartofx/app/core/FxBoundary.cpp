/*
 * Answers an element's position and size by reading its toolkit node at each call, with nothing
 * cached. The owner is kept as the boundary's parent, and a missing owner or node makes every
 * value 0.
 */
#include "zartofx/app/core/FxBoundary.h"

#include <QWidget>

#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/core/FX_AppElement.h"

namespace zartofx::app::core {

FxBoundary::FxBoundary(FX_AppElement* owner) { parent(owner); }

FX_AppElement* FxBoundary::ownerElement() const { return dynamic_cast<FX_AppElement*>(parent()); }

QWidget* FxBoundary::node() const {
    auto* owner = ownerElement();
    return owner ? owner->fxNode() : nullptr;
}

double FxBoundary::h() const {
    auto* n = node();
    return n ? n->height() : 0.0;
}

double FxBoundary::w() const {
    auto* n = node();
    return n ? n->width() : 0.0;
}

double FxBoundary::x() const {
    auto* n = node();
    return n ? n->geometry().x() : 0.0;
}

double FxBoundary::y() const {
    auto* n = node();
    return n ? n->geometry().y() : 0.0;
}

// The virtual getters supply the corners: a 300 by 200 node at (10, 20) gives (10, 20, 310, 220),
// while the root panel's kind gives (0, 0, 300, 200).
void FxBoundary::printBoundary(zarto::sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(zarto::doc::core::RectDouble(x(), y(), x2(), y2()).rectString());
    s.write("]");
}

zarto::doc::core::Ref<zarto::doc::core::CoreComponent> FxBoundary::newClone() const {
    return zarto::doc::core::makeRef<FxBoundary>();
}

zarto::doc::core::Ref<zarto::doc::core::CoreComponent> FxAppRootPanelBoundary::newClone() const {
    return zarto::doc::core::makeRef<FxAppRootPanelBoundary>();
}

}  // namespace zartofx::app::core
