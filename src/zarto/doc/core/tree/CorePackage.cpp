/*
 * Holds books and a registry of named values, answers look-ups by name and hands changes on to the
 * expressions that depend on a name. Adding or removing a holder updates the registry first and
 * then calls propagateDown, which works through a queue of names. evalOf and propagateDown keep
 * their running state in members, since evaluating or refreshing one holder can call back into the
 * package.
 */
#include "zarto/doc/core/tree/CorePackage.h"

#include <algorithm>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/core/value/ValueHolder.h"
#include "zarto/doc/exp/FormulaError.h"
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
    // The first page goes in before the package takes the book over, because the reference is
    // moved away there.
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
    // The holder must still carry the name it was registered under. It leaves the registry first,
    // so that dependants refreshed next no longer find it.
    registry_.removeNamed(&holder);
    propagateDown(holder.name());
}

// Answers the value as held, without evaluating it; evalOf evaluates.
Ref<DataType> CorePackage::valueAt(const std::string& name) const {
    if (ValueHolder* h = registry_.holderNamed(name)) {
        if (Ref<DataType> v = h->value()) return v;
    }
    return Undefined::UNDEFINED();
}

Ref<DataType> CorePackage::evalOf(const std::string& name) const {
    ValueHolder* holder = registry_.holderNamed(name);
    if (!holder) return Undefined::UNDEFINED();
    // The holders being evaluated form a stack. If a needs b and b needs a, the stack is a, b when
    // a is asked for again, and the search finds it.
    if (std::find(evaluating_.begin(), evaluating_.end(), holder) != evaluating_.end())
        throw exp::FormulaError(exp::FormulaError::Kind::Circular, "\"" + name + "\" refers to itself");
    evaluating_.push_back(holder);
    struct Leave {
        std::vector<const ValueHolder*>& stack;
        // Runs on exceptions as well, so a failed evaluation leaves no holder behind to be taken
        // for a circle.
        ~Leave() { stack.pop_back(); }
    } leave{evaluating_};
    Ref<DataType> v = holder->value();
    if (!v) return Undefined::UNDEFINED();
    Ref<DataType> e = v->eval();
    return e ? e : Ref<DataType>(Undefined::UNDEFINED());
}

void CorePackage::propagateDown(const std::string& name) {
    if (name.empty() || registry_.dependantsOf(name).empty()) return;
    if (refreshing_) {
        // A holder handing its name on: refreshed in turn by the loop below.
        if (queued_.insert(name).second) pending_.push_back(name);
        return;
    }
    refreshing_ = true;
    struct End {
        CorePackage& p;
        ~End() {
            p.refreshing_ = false;
            p.pending_.clear();
            p.queued_.clear();
            p.refreshed_.clear();
        }
    } end{*this};
    pending_.push_back(name);
    queued_.insert(name);
    // Refreshing can append names, so the size is read anew each round and the name is copied: a
    // reference could dangle when the vector grows. If b uses a and c uses b, a change of a can
    // queue b, whose round then reaches c.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const std::string changed = pending_[i];
        // Holders may leave while the change is handed on: walk a copy and
        // pass over those that left in the meantime.
        const std::vector<ValueHolder*> dependants = registry_.dependantsOf(changed);
        for (ValueHolder* h : dependants) {
            // Asked before h is dereferenced, as the pointer may belong to a holder that has left.
            if (!registry_.hasExpression(h)) continue;
            if (h->hasName() && h->name() == changed) continue;  // never refreshed by its own name
            // One refresh per holder in a run, which also ends circular dependencies.
            if (!refreshed_.insert(h).second) continue;
            Ref<DataType> v = h->value();
            if (!v || !v->isExpression()) continue;
            if (Node* owner = v->parent()) owner->propagateDown(changed);
        }
    }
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
