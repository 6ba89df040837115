#pragma once
// Base of the immutable, interned styles.
//
// Each concrete class keeps a weak InternTable (existingStyles) keyed by its
// value equality and hash; an interning constructor builds a candidate on the
// stack, answers the registered equal style when there is one, and otherwise
// moves the candidate to the heap and registers it. A registered style
// removes itself from its table when its last holder lets go.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/style/InternTable.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/sys/util/NeverDestroyed.h"

namespace zarto::doc::core {

class Style : public CoreComponent {
public:
    Style() = default;
    Style(const Style& o) : CoreComponent(o) {}
    Style(Style&& o) noexcept : CoreComponent(std::move(o)) {}

    virtual bool equals(const Style& other) const = 0;
    virtual int32_t hashCode() const = 0;
    // The registered style equal to this one (registering this one if none).
    virtual Ref<const Style> getExistingStyle() const = 0;
    // This style as a graphic style, or none: a kind query, cheaper than a
    // cast for the paint walk, which asks every part for its own style.
    virtual const GraphStyle* asGraphStyle() const { return nullptr; }

    // Set once a writer has written this style's definition into the file.
    bool writeFlag() const { return writeFlag_; }
    void writeFlag(bool flag) const { writeFlag_ = flag; }
    bool isRegistered() const { return registered_; }

    // Colour attribute texts of the document format.
    static std::optional<supp::ZrtColor> colorFromZRT(const std::optional<std::string>& text);
    static std::string colorToZRT(const std::optional<supp::ZrtColor>& color);
    // A finite decimal number after trimming; raises NumberFormatError for
    // anything else, NaN and the infinities included.
    static double parseDouble(const std::optional<std::string>& text);

protected:
    // Interning constructor helper: the registered equal style, or the
    // candidate moved to the heap (keeping its id) and registered.
    template <class S>
    static Ref<const S> intern(S&& candidate) {
        static_assert(!std::is_lvalue_reference_v<S>, "the candidate is a temporary that interning may take");
        auto& table = S::existingStyles();
        if (const S* hit = table.find(candidate)) return Ref<const S>(hit);
        Ref<S> made = makeRef<S>(std::forward<S>(candidate));
        made->registered_ = true;
        table.add(made.get());
        return made;
    }
    // getExistingStyle helper: the registered equal style, else this very
    // style, registered. A style no Ref holds (one built on the stack from
    // serialised data) is not the table's to free: a heap copy is registered
    // in its place.
    template <class S>
    static Ref<const S> reintern(const S& self) {
        auto& table = S::existingStyles();
        if (const S* hit = table.find(self)) return Ref<const S>(hit);
        if (self.refCount() == 0) {
            Ref<S> copy;
            if constexpr (std::is_abstract_v<S>)
                copy = refCast<S>(self.cloneZRT());
            else
                copy = makeRef<S>(self);
            copy->registered_ = true;
            table.add(copy.get());
            return copy;
        }
        self.registered_ = true;
        table.add(&self);
        return Ref<const S>(&self);
    }
    // Called from each concrete class's destructor. Clearing the mark lets a
    // class derived from another concrete style class (a cell style is a
    // paragraph style) leave only its own table.
    template <class S>
    static void unregister(const S& self) {
        if (!self.registered_) return;
        S::existingStyles().remove(&self);
        self.registered_ = false;
    }
    // Clears the written flag of every registered style of class S.
    template <class S>
    static void clearWriteFlags() {
        S::existingStyles().forEach([](const S* s) { s->writeFlag_ = false; });
    }

private:
    mutable bool writeFlag_ = false;
    mutable bool registered_ = false;
};

// A table that is never destroyed, so that styles living until the process
// ends can still remove themselves from it.
template <class S>
InternTable<S>& immortalTable() {
    static sys::util::NeverDestroyed<InternTable<S>> table;
    return table.get();
}

}  // namespace zarto::doc::core
