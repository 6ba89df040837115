#pragma once
// The style agent of the selected books: the agent of the book level and of
// every tip that selects nothing narrower. Its changes build the book style
// composites of the undo stack; until those exist it changes nothing.
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StyleBookActionAgent : public sys::actions::AbsActionAgent {
public:
    explicit StyleBookActionAgent(const std::vector<doc::core::Ref<doc::core::CoreBook>>& books);
    std::string_view shortName() const override { return "StyleBookActionAgent"; }
};

}  // namespace zarto::tool::sel
