#pragma once
// The font services of one package: font lists by source, metrics and the
// loading of the fonts embedded in its document. The toolkit implements it.
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::central {

class AbsFontManager : public doc::core::ZrtObj {};

}  // namespace zarto::sys::central
