#pragma once
// A composite without geometry: the base of packages and books.
#include "zarto/doc/core/tree/DocComposite.h"

namespace zarto::doc::core {

class Logical : public DocComposite {};

}  // namespace zarto::doc::core
