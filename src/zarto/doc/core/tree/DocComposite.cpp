#include "zarto/doc/core/tree/DocComposite.h"

#include <cmath>
#include <exception>
#include <typeinfo>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/container/ZeroComposite.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/search/Condition.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::doc::core {

const Ref<CoreComposite>& DocComposite::noChildrenRef() noexcept {
    static const Ref<CoreComposite> empty = ZeroComposite::shared();
    return empty;
}

CoreComposite& DocComposite::noChildren() noexcept { return *noChildrenRef(); }

DocComposite::~DocComposite() {
    if (!children_) return;
    try {
        // The list holds every child to the end of this destructor, and
        // clearing a link frees nothing: no child needs holding on the walk.
        children_->forEachUnheld([this](Node& n) {
            if (n.parent() == this) n.setParentLink(nullptr);
        });
    } catch (const std::exception&) {
        // A linked list already broken (fewer tiles than its count) reports it
        // on the walk; a destructor must not throw, and what the walk reached
        // is cleared.
    }
}

void DocComposite::add(Ref<DocComposite> child) {
    if (!child) return;
    DocComposite* c = child.get();
    // A leaf takes no child, but the child still names it, as before.
    if (children_) children_->add(std::move(child));
    c->parent(this);
}

void DocComposite::add(int32_t index, Ref<DocComposite> child) {
    if (!child) return;
    DocComposite* c = child.get();
    if (children_) children_->add(index, std::move(child));
    c->setParentLink(this);
}

void DocComposite::remove(DocComposite* child) {
    if (!child) return;
    Ref<DocComposite> keep(child);  // the container may hold the last reference
    if (children_) children_->remove(child);
    child->parent(nullptr);
}

void DocComposite::deleteSelf() {
    if (auto* p = parent() ? parent()->asComposite() : nullptr) p->remove(this);
}

bool DocComposite::parentLinkOkay() const {
    auto* p = parent() ? parent()->asComposite() : nullptr;
    return p && p->children().indexOf(this) >= 0;
}

void DocComposite::forEachChild(sys::util::FunctionRef<void(DocComposite&)> f) const {
    if (!children_) return;
    children_->forEach([&f](Node& n) {
        if (auto* c = n.asComposite()) f(*c);
    });
}

void DocComposite::forEachChildUnheld(sys::util::FunctionRef<void(DocComposite&)> f) const {
    if (!children_) return;
    children_->forEachUnheld([&f](Node& n) {
        if (auto* c = n.asComposite()) f(*c);
    });
}

void DocComposite::addYourExp(CorePackage& package) {
    forEachChildUnheld([&package](DocComposite& c) { c.addYourExp(package); });
}

void DocComposite::addYourExpOutsideTexts(CorePackage& package) {
    forEachChildUnheld([&package](DocComposite& c) { c.addYourExpOutsideTexts(package); });
}

void DocComposite::removeYourExp(CorePackage& package) {
    forEachChild([&package](DocComposite& c) { c.removeYourExp(package); });
}

void DocComposite::cachePropagate() {
    forEachChildUnheld([](DocComposite& c) { c.cachePropagate(); });
}

void DocComposite::setMetricsPropagate() {
    forEachChildUnheld([](DocComposite& c) { c.setMetricsPropagate(); });
}

void DocComposite::setMetricsAndCachePropagate() {
    setMetricsPropagate();
    cachePropagate();
}

void DocComposite::addYourExpOutsideTextsAndCachePropagate(CorePackage& package) {
    addYourExpOutsideTexts(package);
    setMetricsAndCachePropagate();
}

void DocComposite::preSerlialize() {
    forEachChild([](DocComposite& c) { c.preSerlialize(); });
}

void DocComposite::postSerialize() {
    CoreComponent::postSerialize();
    // Parent links are not carried through serialisation: restore them.
    if (!children_) return;
    children_->forEach([this](Node& n) {
        n.parent(this);
        n.postSerialize();
    });
}

void DocComposite::writeZRT(io::zrt::AbsZrtWriter& writer) {
    forEachChild([&writer](DocComposite& c) { c.writeZRT(writer); });
}

void DocComposite::search(const DepthCondition& depth, const Condition& condition, SearchResults& results) {
    if (results.done() || !depth.value(this)) return;
    if (condition.value(this)) {
        results.elements.emplace_back(this);
        return;
    }
    forEachChild([&](DocComposite& c) { c.search(depth, condition, results); });
}

void DocComposite::search(const Condition& prune, const Condition& condition, SearchResults& results,
                          const Transform& tran, MatrixStack& stack) {
    if (results.done() || !prune.value(this, tran, stack)) return;
    if (condition.value(this, tran, stack)) {
        results.elements.emplace_back(this);
        return;
    }
    setTransformChild(stack);
    if (!searchChildrenNear(prune, condition, results, tran, stack)) {
        forEachChild([&](DocComposite& c) {
            if (results.done()) return;  // the rest of the walk only passes over
            c.setTransformSelf(stack);
            c.search(prune, condition, results, tran, stack);
            c.resetTransformSelf(stack);
        });
    }
    resetTransformChild(stack);
}

bool DocComposite::searchChildrenNear(const Condition& prune, const Condition& condition, SearchResults& results,
                                      const Transform& tran, MatrixStack& stack) {
    PartBoxes* boxes = keptPartBoxes();
    if (!boxes || !children_ || &typeid(*children_) != &typeid(ManyComposite)) return false;
    const std::optional<PointReach> near = prune.reach();
    if (!near) return false;
    // The point in the children's coordinates, and the reach there, when
    // they are only moved and scaled on the way to the root. The reach also
    // covers a line drawn wider than its thickness (up to a pixel each side)
    // and the rounding of the two mappings.
    const Affine& m = stack.currentElements();
    if (m.b != 0 || m.c != 0) return false;
    const double px = (near->x - m.tx) / m.a;
    const double py = (near->y - m.ty) / m.d;
    const double scale = std::fmin(std::fabs(m.a), std::fabs(m.d));
    const double r = (near->reach + 3) / scale + 1e-9 * (std::fabs(px) + std::fabs(py));
    if (!(std::isfinite(px) && std::isfinite(py) && scale > 0) || std::isnan(r)) return false;
    const auto& list = static_cast<const ManyComposite&>(*children_);
    boxes->forEachReaching(list, px, py, r, [&](Node& n) {
        DocComposite* c = compositeOf(n);
        if (!c || results.done()) return;
        const Ref<DocComposite> held(c);
        c->setTransformSelf(stack);
        c->search(prune, condition, results, tran, stack);
        c->resetTransformSelf(stack);
    });
    return true;
}

bool DocComposite::searchOne(const Condition& prune, const Condition& condition, SearchResults& results,
                             const Transform& tran, MatrixStack& stack) {
    if (!prune.value(this, tran, stack)) return false;
    if (condition.value(this, tran, stack)) {
        results.elements.emplace_back(this);
        return true;
    }
    setTransformChild(stack);
    bool found = false;
    // The walk cannot be left early; once found, the remaining children are
    // passed over and the levels down to the hit stay on the stack.
    forEachChild([&](DocComposite& c) {
        if (found) return;
        c.setTransformSelf(stack);
        if (c.searchOne(prune, condition, results, tran, stack))
            found = true;
        else
            c.resetTransformSelf(stack);
    });
    if (!found) resetTransformChild(stack);
    return found;
}

}  // namespace zarto::doc::core
