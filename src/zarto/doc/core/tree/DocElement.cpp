#include "zarto/doc/core/tree/DocElement.h"

#include "zarto/doc/core/tree/DocComposite.h"

namespace zarto::doc::core {

DocElement* DocElement::parentElement() const {
    // Asked on every level of every paint and search: the kind query answers
    // for the composites that parents are; the cast only for anything else.
    Node* p = parent();
    if (!p) return nullptr;
    if (DocComposite* c = p->asComposite()) return c;
    return dynamic_cast<DocElement*>(p);
}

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
