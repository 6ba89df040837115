#pragma once
// A Control-click on a part while a marquee is current: on the release the
// part joins the marquee or leaves it, recorded; the press and drags change
// nothing.
#include "zarto/doc/core/tree/Part.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class PartToggleHandler : public MouseHandler {
public:
    PartToggleHandler(Marquee& owner, doc::core::Part& part);

    doc::core::Part& part() const { return *part_; }
    std::string_view shortName() const override { return "PartToggleHandler"; }

protected:
    void releasedAt(const MouseEvent& e, double x, double y) override;

private:
    doc::core::Ref<doc::core::Part> part_;
};

}  // namespace zarto::tool::sel
