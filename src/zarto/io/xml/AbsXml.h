#pragma once
// The bases of the XML classes: the program's own write-only tree and the
// wrapper over the platform parser. They add nothing to the io base; they
// tell the two families apart.
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::xml {

class AbsXml : public zrt::AbsZRT {};

// The program's own element tree, its namespaces and tags.
class AbsZrtXML : public AbsXml {};

// The wrapper over the platform parser.
class AbsW3CXML : public AbsXml {};

}  // namespace zarto::io::xml
