#include "zarto/doc/core/tree/DocElement.h"

namespace zarto::doc::core {

DocElement* DocElement::parentElement() const { return dynamic_cast<DocElement*>(parent()); }

// At the root there is no enclosing cell or page: the answer is none.
Cell* DocElement::cell() const {
    auto* p = parentElement();
    return p ? p->cell() : nullptr;
}

CorePage* DocElement::page() const {
    auto* p = parentElement();
    return p ? p->page() : nullptr;
}

app::inter::AppBookPanel_I* DocElement::viewRoot() const {
    auto* p = parentElement();
    return p ? p->viewRoot() : nullptr;
}

}  // namespace zarto::doc::core
