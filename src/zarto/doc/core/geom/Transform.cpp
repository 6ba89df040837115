/*
 * Supplies the two shared preset transforms, the text form, and the two ways of copying.
 * Assignment resets the minimum line thickness, while cloning through newClone and setCloneValues
 * carries it over.
 */
#include "zarto/doc/core/geom/Transform.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

Transform& Transform::operator=(const Transform& o) noexcept {
    // The base assignment changes neither id nor holder count, so the receiver stays the same
    // object.
    CoreComponent::operator=(o);
    dpp = o.dpp;
    reduction = o.reduction;
    affine = o.affine;
    zoom = o.zoom;
    minThicknessDisp = kMinThicknessDisp;
    deviceScale = o.deviceScale;
    spareScale = o.spareScale;
    return *this;
}

const Transform& Transform::measureTransform() {
    static const Transform instance(1.0, 1.0, 50.0, 1.0, 1.0, 1.0);
    return instance;
}

// Each preset draws an object id when first constructed, so the order of construction affects the
// ids they get.
const Transform& Transform::viewTransform() {
    // The measuring preset is always made first.
    measureTransform();
    static const Transform instance(1.0, 0.96, 1.0, 0.75, 1.0, 1.0);
    return instance;
}

std::string Transform::toString() const {
    std::string s = "dpp = " + NumberText::shortest(dpp);
    s += " reduction = " + NumberText::shortest(reduction);
    s += " zoom = " + NumberText::shortest(zoom);
    s += " affine = " + NumberText::shortest(affine);
    s += sys::util::TabbedStream::CR;
    return s;
}

Ref<CoreComponent> Transform::newClone() const {
    Ref<Transform> t = makeRef<Transform>(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    // The constructor has just set this to kMinThicknessDisp, so it needs clearing separately.
    t->minThicknessDisp = 0.0;
    return t;
}

void Transform::setCloneValues(const CoreComponent& source) {
    auto* t = dynamic_cast<const Transform*>(&source);
    if (!t) throw zarto::sys::util::TypeError("Transform::setCloneValues");
    dpp = t->dpp;
    reduction = t->reduction;
    affine = t->affine;
    zoom = t->zoom;
    // Taken from the source, unlike in assignment: a value of 0.5 survives cloneZRT but becomes
    // 0.1 in a copy.
    minThicknessDisp = t->minThicknessDisp;
    deviceScale = t->deviceScale;
    spareScale = t->spareScale;
}

}  // namespace zarto::doc::core
