#include "zarto/doc/core/text/TokenGroup.h"

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

Ref<TokenGroup> TokenGroup::newTokenGroupLocal(VisibleToken* t) {
    auto g = makeRef<TokenGroup>(t);
    VisibleToken* f = t->firstInGroup();
    if (!t->canGroupWith(*f)) return g;
    g->tokens_.push_back(f);
    for (Tile* n = f->next().get(); n && t->canGroupWith(*n); n = n->next().get())
        g->tokens_.push_back(static_cast<AbsToken*>(n));
    return g;
}

Ref<TokenGroup> TokenGroup::newTokenGroupPullUp(VisibleToken* t) {
    auto g = makeRef<TokenGroup>(t);
    for (VisibleToken* s = t->firstInGroup(); s && s->isTextToken(); s = s->nextVisToken()) g->tokens_.push_back(s);
    return g;
}

Ref<TokenGroup> TokenGroup::newTokenGroupSingle(AbsToken* t) {
    auto g = makeRef<TokenGroup>(t);
    g->tokens_.push_back(t);
    return g;
}

}  // namespace zarto::doc::core
