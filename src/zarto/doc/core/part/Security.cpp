#include "zarto/doc/core/part/Security.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::doc::core {

namespace {
// A stored code that names no rights: the element behaves as a new one.
void reportUnknownCode() {
    sys::util::AbsLogger::logUserAndFile(
        sys::util::LogEntry(std::string("W121"), std::string("Warning: Unknown security code in ZRT file")));
}
}  // namespace

// A code this program does not know (one of a newer file) is kept, so that
// the next save writes it back as it was read; the default's rights decide
// what may be done meanwhile.
template <class Kind>
Ref<const Kind> Security::unknownCodeKept(std::string_view code, const Kind& fallback) {
    reportUnknownCode();
    if (code.empty()) return Ref<const Kind>(&fallback);
    return Ref<const Kind>(
        new Kind(std::string(code), fallback.rightA(), fallback.rightB(), fallback.rightC(), fallback.rightD()));
}

// The three modes, made together on first use.
struct AppSecurity::Modes {
    Ref<const AppSecurity> full{new AppSecurity("Full", true, true, true, true, true)};
    Ref<const AppSecurity> filler{new AppSecurity("Filler", false, false, true, true, false)};
    Ref<const AppSecurity> reader{new AppSecurity("Reader", false, false, false, false, false)};
};

const AppSecurity::Modes& AppSecurity::modes() {
    static const Modes made;
    return made;
}

const Ref<const AppSecurity>& AppSecurity::full() { return modes().full; }
const Ref<const AppSecurity>& AppSecurity::filler() { return modes().filler; }
const Ref<const AppSecurity>& AppSecurity::reader() { return modes().reader; }

bool AppSecurity::canSelectToken(const Cell& cell) const {
    if (unrestricted_) return true;
    if (rightC() || rightD()) return cell.rights().rightA() || cell.rights().rightB();
    return false;
}

// In the order the look-up compares them.
struct CellSecurity::Codes {
    Ref<const CellSecurity> all[6] = {
        Ref<const CellSecurity>(new CellSecurity("CS1", true, true, true, true)),
        Ref<const CellSecurity>(new CellSecurity("CS2", true, true, true, true)),
        Ref<const CellSecurity>(new CellSecurity("CS3", false, false, false, true)),
        Ref<const CellSecurity>(new CellSecurity("CS4", true, false, false, true)),
        Ref<const CellSecurity>(new CellSecurity("CS5", false, false, false, false)),
        Ref<const CellSecurity>(new CellSecurity("CS6", true, false, false, true)),
    };
};

const CellSecurity::Codes& CellSecurity::codes() {
    static const Codes made;
    return made;
}

const Ref<const CellSecurity>& CellSecurity::defaultSecurity() { return codes().all[0]; }

Ref<const CellSecurity> CellSecurity::securityForCode(std::string_view code) {
    for (const auto& s : codes().all)
        if (s->code() == code) return s;
    return nullptr;
}

Ref<const CellSecurity> CellSecurity::securityForStoredCode(std::string_view code) {
    if (auto s = securityForCode(code)) return s;
    return unknownCodeKept(code, *defaultSecurity());
}

// In the order the look-up compares them; there is no "CBS2".
struct CheckboxSecurity::Codes {
    Ref<const CheckboxSecurity> all[5] = {
        Ref<const CheckboxSecurity>(new CheckboxSecurity("CBS1", true, true, false, false)),
        Ref<const CheckboxSecurity>(new CheckboxSecurity("CBS4", false, true, false, false)),
        Ref<const CheckboxSecurity>(new CheckboxSecurity("CBS3", true, true, false, false)),
        Ref<const CheckboxSecurity>(new CheckboxSecurity("CBS5", false, false, false, false)),
        Ref<const CheckboxSecurity>(new CheckboxSecurity("CBS6", false, true, false, false)),
    };
};

const CheckboxSecurity::Codes& CheckboxSecurity::codes() {
    static const Codes made;
    return made;
}

const Ref<const CheckboxSecurity>& CheckboxSecurity::defaultSecurity() { return codes().all[0]; }

Ref<const CheckboxSecurity> CheckboxSecurity::securityForCode(std::string_view code) {
    for (const auto& s : codes().all)
        if (s->code() == code) return s;
    return nullptr;
}

Ref<const CheckboxSecurity> CheckboxSecurity::securityForStoredCode(std::string_view code) {
    if (auto s = securityForCode(code)) return s;
    return unknownCodeKept(code, *defaultSecurity());
}

}  // namespace zarto::doc::core
