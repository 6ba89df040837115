#pragma once
// The root of one document: its books, the registry of its named values and
// formula holders, and its own font manager.
#include <memory>
#include <set>
#include <string>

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
    Ref<DataType> evalOf(const std::string& name) const;
    // Hands the changed name to every formula holder in order of registration.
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
    // Names already handed on in the recalculation under way, so that formulas
    // naming each other stop instead of recursing for ever.
    std::set<std::string> handled_;
    int depth_ = 0;
};

}  // namespace zarto::doc::core
