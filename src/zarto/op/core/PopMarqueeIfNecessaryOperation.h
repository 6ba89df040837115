#pragma once
// The last step of deleting the marquee's parts: once no member is left the
// tool leaves the marquee for its default tip; undo makes the marquee
// current again, whatever the execution did.
#include "zarto/op/core/AbsTipOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

class PopMarqueeIfNecessaryOperation : public AbsTipOperation {
public:
    explicit PopMarqueeIfNecessaryOperation(tool::sel::Marquee& marquee) : AbsTipOperation(marquee) {}

    tool::sel::Marquee& marquee() const { return static_cast<tool::sel::Marquee&>(tip()); }

    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PopMarqueeIfNecessaryOperation"; }
};

}  // namespace zarto::op::core
