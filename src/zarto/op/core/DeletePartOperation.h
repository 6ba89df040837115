#pragma once
// Deleting a part: it leaves the composite that holds it (a page, or a
// group) and its named values leave the package's registry with it; undo
// puts it back at the very place and key it had, names included. The
// operation keeps the part alive while it is off the page. Made on a
// member of a marquee, the member leaves the marquee with its part and
// comes back with it.
#include <cstdint>

#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

class DeletePartOperation : public AbsMovePartOperation {
public:
    // Records the part's page, its parent and its z-order key; the tip is
    // the part's selection.
    DeletePartOperation(sys::actions::Tooltip& tip, doc::core::Part& part);

    doc::core::Part& part() const { return *part_; }
    // The page the part was on when the operation was made; none for a part on no page.
    doc::core::CorePage* page() const { return page_.get(); }
    // The index the part had in its parent at the last execution; -1 before.
    int32_t index() const { return index_; }

    // Records the index, unregisters the part's names and takes it out;
    // the member leaves its marquee.
    void midExec() override;
    // Back at the recorded index with the recorded key (no sorting), its
    // names registered again, the member back in its marquee.
    void midUndo() override;
    std::string_view shortName() const override { return "DeleteElementOperation"; }
    void toString(sys::util::TabbedStream& s) const override;

private:
    doc::core::Ref<doc::core::Part> part_;
    doc::core::Ref<doc::core::CorePage> page_;
    // Where the part is held: its page, or the group it belongs to.
    doc::core::Ref<doc::core::DocComposite> parent_;
    int64_t zOrder_;
    int32_t index_ = -1;
    // The member the tip was and the marquee that held it, or none.
    doc::core::Ref<tool::sel::PartSelection> member_;
    doc::core::Ref<tool::sel::Marquee> marquee_;
};

}  // namespace zarto::op::core
