#pragma once
// Editing rights: four flags and a code, as shared immutable objects, one per
// code. The application runs in one mode ("Full", "Filler", "Reader"); every
// cell and check box refers to the rights of its stored code. What each flag
// allows depends on the kind:
//
//   flag    application mode              cell                  check box
//   rightA  select the page pressed       select a text range   toggle on a click
//   rightB  select pages and parts        type at a caret       be painted
//   rightC  start a text selection        edit the text         -
//   rightD  start a text selection; type  be painted            -
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

class Security : public CoreComponent {
public:
    bool rightA() const { return rightA_; }
    bool rightB() const { return rightB_; }
    bool rightC() const { return rightC_; }
    bool rightD() const { return rightD_; }
    const std::string& code() const { return code_; }

    // Rights are shared and never change: a copy is the object itself.
    Ref<CoreComponent> newClone() const override { return Ref<CoreComponent>(const_cast<Security*>(this)); }

protected:
    Security(std::string code, bool a, bool b, bool c, bool d)
        : rightA_(a), rightB_(b), rightC_(c), rightD_(d), code_(std::move(code)) {}
    // The readers' answer for a stored code that names none of the kind's
    // objects: an object of its own with that code and the fallback's
    // rights (the fallback itself for the empty code), with a warning.
    template <class Kind>
    static Ref<const Kind> unknownCodeKept(std::string_view code, const Kind& fallback);

private:
    const bool rightA_;
    const bool rightB_;
    const bool rightC_;
    const bool rightD_;
    const std::string code_;
};

class AppSecurity final : public Security {
public:
    static const Ref<const AppSecurity>& full();
    static const Ref<const AppSecurity>& filler();
    static const Ref<const AppSecurity>& reader();

    // Every text right passes without looking further.
    bool unrestricted() const { return unrestricted_; }
    // Whether a press may start a text selection in the cell.
    bool canSelectToken(const Cell& cell) const;
    std::string_view shortName() const override { return "AppSecurity"; }

private:
    struct Modes;
    static const Modes& modes();
    AppSecurity(std::string code, bool a, bool b, bool c, bool d, bool unrestricted)
        : Security(std::move(code), a, b, c, d), unrestricted_(unrestricted) {}
    const bool unrestricted_;
};

class CellSecurity final : public Security {
public:
    // "CS1": the rights of every new cell.
    static const Ref<const CellSecurity>& defaultSecurity();
    // The shared object of exactly that code ("CS1" to "CS6"), or none.
    static Ref<const CellSecurity> securityForCode(std::string_view code);
    // As above, but a code from a file that matches none is reported as a
    // warning and kept with the default's rights: the cell behaves as a new
    // one and is saved with the code it was read with.
    static Ref<const CellSecurity> securityForStoredCode(std::string_view code);
    std::string_view shortName() const override { return "CellSecurity"; }

private:
    struct Codes;
    static const Codes& codes();
    friend class Security;
    CellSecurity(std::string code, bool a, bool b, bool c, bool d) : Security(std::move(code), a, b, c, d) {}
};

class CheckboxSecurity final : public Security {
public:
    // "CBS1": the rights of every new check box.
    static const Ref<const CheckboxSecurity>& defaultSecurity();
    // The shared object of exactly that code ("CBS1", "CBS3" to "CBS6"), or none.
    static Ref<const CheckboxSecurity> securityForCode(std::string_view code);
    // The reader's form: an unknown code is kept with the default's rights,
    // with a warning.
    static Ref<const CheckboxSecurity> securityForStoredCode(std::string_view code);
    std::string_view shortName() const override { return "CheckboxSecurity"; }

private:
    struct Codes;
    static const Codes& codes();
    friend class Security;
    CheckboxSecurity(std::string code, bool a, bool b, bool c, bool d) : Security(std::move(code), a, b, c, d) {}
};

}  // namespace zarto::doc::core
