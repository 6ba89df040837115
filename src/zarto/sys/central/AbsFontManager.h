#pragma once
// The font services of one package: font lists by source, metrics and the
// loading of the fonts embedded in its document. The toolkit implements it.
#include <string>
#include <string_view>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/sys/central/AbsExtFont.h"

namespace zarto::sys::central {

class AbsFontManager : public doc::core::ZrtObj {
public:
    // The record of a face: the fonts embedded in the package's file first,
    // then the user's, then those shipped with the program. System fonts are
    // not found; none for them and for names no source has. The record stays
    // the manager's.
    virtual const AbsExtFont* getExtFont(std::string_view faceName) const { return nullptr; }
    // The source kind of the installed face of that name (system, user or
    // shipped); a face that only the package holds is a user's font.
    virtual std::string getExtFontSource(std::string_view faceName) const { return AbsExtFont::USER_SUPPLIED_FONT; }
};

}  // namespace zarto::sys::central
