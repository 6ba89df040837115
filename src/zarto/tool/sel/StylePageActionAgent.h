#pragma once
// The style agent of the selected pages: it sets their own page styles and
// ignores part and text changes.
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StylePageActionAgent : public sys::actions::AbsActionAgent {
public:
    explicit StylePageActionAgent(const std::vector<doc::core::Ref<doc::core::CorePage>>& pages)
        : AbsActionAgent(asTargets(pages)) {}

    void execGraphStylePageOperations(const sys::actions::GraphStyleChange& change,
                                      sys::actions::Tooltip& tip) override;
    std::string_view shortName() const override { return "StylePageActionAgent"; }
};

}  // namespace zarto::tool::sel
