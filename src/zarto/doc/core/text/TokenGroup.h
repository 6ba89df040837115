#pragma once
// A run of tokens that reflow moves between lines as one unit (a word, a
// paragraph token, an expression field, a separator). What the token base
// needs of it so far: an anchor token and the list of tokens, both possibly
// empty.
#include <vector>

#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"

namespace zarto::doc::core {

class AbsToken;

class TokenGroup : public CoreComponent {
public:
    TokenGroup() = default;
    explicit TokenGroup(AbsToken* anchor) : anchor_(anchor) {}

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
