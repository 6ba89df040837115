#pragma once
// The style agent of the selected parts: it sets their own graphic styles
// and the cell styles of the text frames among them; it ignores page changes.
#include "zarto/doc/core/tree/Part.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StylePartActionAgent : public sys::actions::AbsActionAgent {
public:
    explicit StylePartActionAgent(const std::vector<doc::core::Part*>& parts) : AbsActionAgent(asTargets(parts)) {}

    void execGraphStylePartOperations(const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip,
                                      bool relayout) override;
    void execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip& tip, bool relayout,
                                 bool cache) override;
    std::string_view shortName() const override { return "StylePartActionAgent"; }
};

}  // namespace zarto::tool::sel
