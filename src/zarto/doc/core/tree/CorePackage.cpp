#include "zarto/doc/core/tree/CorePackage.h"

#include <algorithm>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/core/value/ValueHolder.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

CorePackage::CorePackage() { setChildren(makeRef<ManyComposite>()); }

Ref<CorePackage> CorePackage::brandNew(sys::central::AbsToolkitFactory& factory) {
    auto package = makeRef<CorePackage>();
    package->factory_ = &factory;
    package->fontManager_ = factory.newFontManager();
    return package;
}

Ref<CorePackage> CorePackage::newPackage(sys::central::AbsToolkitFactory& factory) {
    Ref<CorePackage> package = brandNew(factory);
    Ref<CoreBook> book = CoreBook::brandNew();
    book->addNewPage();
    package->add(std::move(book));
    return package;
}

void CorePackage::addNamed(ValueHolder& holder) {
    if (!holder.hasName()) return;
    registry_.addNamed(&holder);
    propagateDown(holder.name());
}

void CorePackage::removeNamed(ValueHolder& holder) {
    if (!holder.hasName()) return;
    registry_.removeNamed(&holder);
    propagateDown(holder.name());
}

Ref<DataType> CorePackage::valueAt(const std::string& name) const {
    if (ValueHolder* h = registry_.holderNamed(name)) {
        if (Ref<DataType> v = h->value()) return v;
    }
    return Undefined::UNDEFINED();
}

Ref<DataType> CorePackage::evalOf(const std::string& name) const {
    Ref<DataType> v = valueAt(name);
    Ref<DataType> e = v->eval();
    return e ? e : Ref<DataType>(Undefined::UNDEFINED());
}

void CorePackage::propagateDown(const std::string& name) {
    if (name.empty()) return;
    if (registry_.expressions().empty()) return;
    if (!handled_.insert(name).second) return;  // this name was already handed on
    ++depth_;
    // Holders may register or leave while the change is handed on: walk a
    // copy, skipping those that left in the meantime.
    const std::vector<ValueHolder*> holders = registry_.expressions();
    for (ValueHolder* h : holders) {
        const auto& now = registry_.expressions();
        if (std::find(now.begin(), now.end(), h) == now.end()) continue;
        Ref<DataType> v = h->value();
        if (!v || !v->isExpression()) continue;
        if (Node* owner = v->parent()) owner->propagateDown(name);
    }
    if (--depth_ == 0) handled_.clear();
}

void CorePackage::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CorePackage*>(&source);
    if (!src) throw sys::util::TypeError("CorePackage::setCloneValues");
    src->forEachChild([this](DocComposite& c) {
        Ref<CoreComponent> copy = c.cloneZRT();
        if (auto* book = dynamic_cast<DocComposite*>(copy.get())) add(Ref<DocComposite>(book));
    });
}

}  // namespace zarto::doc::core
