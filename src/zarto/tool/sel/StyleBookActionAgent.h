#pragma once
// The style agent of the selected books: the agent of the book level and of
// every tip that selects nothing narrower. Its changes set the books'
// default text, part and page styles.
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StyleBookActionAgent : public sys::actions::AbsActionAgent {
public:
    explicit StyleBookActionAgent(const std::vector<doc::core::Ref<doc::core::CoreBook>>& books);

    void execGraphStylePageOperations(const sys::actions::GraphStyleChange& change,
                                      sys::actions::Tooltip& tip) override;
    void execGraphStylePartOperations(const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip,
                                      bool relayout) override;
    void execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip& tip, bool relayout,
                                 bool cache) override;
    std::string_view shortName() const override { return "StyleBookActionAgent"; }
};

}  // namespace zarto::tool::sel
