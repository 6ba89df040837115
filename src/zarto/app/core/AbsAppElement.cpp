/*
 * Gives an element of the interface tree its boundary, its removal from the parent, its centre and
 * its printed form. The boundary points back at its element as parent, and the centre and print
 * methods cope with a missing one.
 */
#include "zarto/app/core/AbsAppElement.h"

#include <exception>

#include "zarto/app/inter/AppComposite_I.h"

namespace zarto::app::core {

void AbsAppElement::boundary(doc::core::Ref<doc::core::Boundary> b) {
    boundary_ = std::move(b);
    if (boundary_) boundary_->parent(this);
}

void AbsAppElement::deleteSelf() {
    // The cast gives null both without a parent and with one that is no composite.
    if (auto* composite = dynamic_cast<inter::AppComposite_I*>(parent())) composite->remove(*this);
}

double AbsAppElement::xMid() const {
    if (!boundary_) return 0.0;
    const double x = boundary_->x();
    // With x 10 and width 40 this is (10 + 50) / 2 = 30.
    return (x + (x + boundary_->w())) / 2;
}

double AbsAppElement::yMid() const {
    if (!boundary_) return 0.0;
    const double y = boundary_->y();
    return (y + (y + boundary_->h())) / 2;
}

void AbsAppElement::printBoundary(sys::util::TabbedStream& s) const {
    if (!boundary_) {
        s.write("INVALID BOUNDARY");
        return;
    }
    // The boundary prints into a stream of its own, so that a failure half
    // way leaves no half-written text behind.
    sys::util::TabbedStream part;
    try {
        boundary_->printBoundary(part);
    } catch (const std::exception&) {
        s.write("INVALID BOUNDARY");
        return;
    }
    s.write(part.toString());
}

void AbsAppElement::printMid(sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(label_);
    s.write("]");
}

}  // namespace zarto::app::core
