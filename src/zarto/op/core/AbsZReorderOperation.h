#pragma once
// Restacking a part: bring to front and push to back among the parts of the
// composite that holds it (its page). Both renumber the keys of that
// composite 1 ... n; undo and redo give every part there back the key it
// had, so that later additions sorted by key land where they did.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/tree/CompPart.h"
#include "zarto/op/core/MovePartOperation.h"

namespace zarto::op::core {

class AbsZReorderOperation : public AbsMovePartOperation {
public:
    // Records the part's index and the keys of its composite's parts.
    AbsZReorderOperation(sys::actions::Tooltip& tip, doc::core::Part& part);

    doc::core::Part& part() const { return *part_; }
    int32_t indexBefore() const { return before_.index; }
    int32_t indexAfter() const { return after_.index; }

    void midRedo() override { putBack(after_); }
    void midUndo() override { putBack(before_); }
    // The tip's frame: the part keeps its place on the page, so one repaint
    // before the change covers it.
    void repaintFX_PRE() override;

protected:
    // The composite the part is stacked in; none when it is held by none.
    doc::core::CompPart* stack() const;
    // The change itself, then the place after recorded.
    void restack(void (doc::core::CompPart::*move)(doc::core::Part&));

private:
    struct Place {
        int32_t index = -1;
        std::vector<int64_t> keys;  // of every part of the composite, in list order
    };
    Place placeNow() const;
    void putBack(const Place& place);

    doc::core::Ref<doc::core::Part> part_;
    Place before_;
    Place after_;
};

class BringToFrontOperation : public AbsZReorderOperation {
public:
    using AbsZReorderOperation::AbsZReorderOperation;
    void midExec() override { restack(&doc::core::CompPart::bringToFront); }
    std::string_view shortName() const override { return "BringToFrontOperation"; }
};

class PushToBackOperation : public AbsZReorderOperation {
public:
    using AbsZReorderOperation::AbsZReorderOperation;
    void midExec() override { restack(&doc::core::CompPart::pushToBack); }
    std::string_view shortName() const override { return "PushToBackOperation"; }
};

}  // namespace zarto::op::core
