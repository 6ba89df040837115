#pragma once
// Forward declarations of the toolkit library's classes (the core's are in
// zarto/Forward.h, which the toolkit's headers may use as well). The toolkit
// has no classes that its headers name ahead of their definitions yet; they
// are declared here as they land.
#include "zarto/Forward.h"

namespace zartofx::sys::fx {}  // namespace zartofx::sys::fx
