#pragma once
// The root of one document: its books, the registry of its named values and
// formula holders, and its own font manager.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/tree/Logical.h"
#include "zarto/doc/core/value/ExpressionRegistery.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsToolkitFactory.h"

namespace zarto::doc::core {

// Marks the object in which the formula language resolves names.
class Context {
protected:
    ~Context() = default;
};

class CorePackage : public Logical, public Context {
public:
    CorePackage();
    // A package with the factory's font manager and no book (documents read from files).
    static Ref<CorePackage> brandNew(sys::central::AbsToolkitFactory& factory);
    // A new document: one book "New Book" with one page.
    static Ref<CorePackage> newPackage(sys::central::AbsToolkitFactory& factory);

    // Registers (unregisters) a named holder and recalculates what depends on its name.
    void addNamed(ValueHolder& holder);
    void removeNamed(ValueHolder& holder);
    // The value of the holder registered under the name; the undefined value when none.
    Ref<DataType> valueAt(const std::string& name) const;
    // valueAt, evaluated: how formulas resolve names. A name reached again
    // while its own value is being evaluated fails the formula
    // (exp::FormulaError, Circular) instead of recursing without end.
    Ref<DataType> evalOf(const std::string& name) const;
    // Asks the formula holders whose formulas name the changed value to
    // refresh (in the order they joined the formula list); a holder that
    // refreshes hands its own name on. One change reaches each holder at most
    // once, so names that refer to each other in a circle stop; the names
    // handed on while a change runs are queued, never nested.
    void propagateDown(const std::string& name) override;

    ExpressionRegistery& registry() { return registry_; }
    const ExpressionRegistery& registry() const { return registry_; }
    sys::central::AbsFontManager* fontManager() const { return fontManager_.get(); }
    sys::central::AbsToolkitFactory* factory() const { return factory_; }

    CorePackage* pack() const override { return const_cast<CorePackage*>(this); }
    std::string_view shortName() const override { return "Package"; }
    Ref<CoreComponent> newClone() const override { return makeRef<CorePackage>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    ExpressionRegistery registry_;
    std::unique_ptr<sys::central::AbsFontManager> fontManager_;
    sys::central::AbsToolkitFactory* factory_ = nullptr;  // not owned; outlives its packages
    // The change under way: names still to hand on, names queued, holders refreshed.
    bool refreshing_ = false;
    std::vector<std::string> pending_;
    std::unordered_set<std::string> queued_;
    std::unordered_set<const ValueHolder*> refreshed_;
    // The holders whose values are being evaluated, innermost last.
    mutable std::vector<const ValueHolder*> evaluating_;
};

}  // namespace zarto::doc::core
