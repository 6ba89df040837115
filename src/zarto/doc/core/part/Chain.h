#pragma once
// The link from one cell to the next cell of a text chain.
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/tree/Node.h"

namespace zarto::doc::core {

class Chain : public Node {
public:
    Cell* from = nullptr;  // not owned: the cell holding this link as its outgoing chain
    Cell* to = nullptr;    // not owned; empty after reading or cloning until re-linked
    std::optional<std::string> fromId;
    std::optional<std::string> toId;

    std::string_view shortName() const override { return "Chain"; }
    Ref<CoreComponent> newClone() const override { return makeRef<Chain>(); }
    // The recorded identifiers get "Clone" appended; the cells are not copied.
    void setCloneValues(const CoreComponent& source) override;
};

}  // namespace zarto::doc::core
