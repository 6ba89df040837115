#pragma once
// A run of tokens that reflow moves between lines as one unit (a word, a
// paragraph token, an expression field, a separator): an anchor token and the
// list of tokens, both possibly empty, and the three ways tokens make one.
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"

namespace zarto::doc::core {

class TokenGroup : public CoreComponent {
public:
    TokenGroup() = default;
    explicit TokenGroup(AbsToken* anchor) : anchor_(anchor) {}

    // The run around t of tokens t groups with, inside t's line (raw tile
    // links, so it never crosses a pad); empty when t groups with nothing.
    static Ref<TokenGroup> newTokenGroupLocal(VisibleToken* t);
    // The word from t's first-in-group token on, across line and canvas ends.
    static Ref<TokenGroup> newTokenGroupPullUp(VisibleToken* t);
    // t alone.
    static Ref<TokenGroup> newTokenGroupSingle(AbsToken* t);

    AbsToken* anchor() const { return anchor_; }
    std::vector<AbsToken*>& tokens() { return tokens_; }
    const std::vector<AbsToken*>& tokens() const { return tokens_; }
    bool isEmpty() const { return tokens_.empty(); }

    std::string_view shortName() const override { return "TokenGroup"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TokenGroup>(); }

private:
    AbsToken* anchor_ = nullptr;     // not owned
    std::vector<AbsToken*> tokens_;  // not owned: the tokens stay in their lines
};

}  // namespace zarto::doc::core
