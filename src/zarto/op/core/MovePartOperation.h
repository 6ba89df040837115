#pragma once
// Moving, resizing or re-parenting a part. The operation moves nothing: it
// records the part's place when it is made, the drag, handle or composite
// that owns it changes the part, and the first execution records the place
// after. Undo and redo put the recorded places back.
#include <cstdint>
#include <vector>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/tree/DocComposite.h"
#include "zarto/doc/core/tree/Part.h"
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

// Base of the operations on parts.
class PartOperation : public AbsTipOperation {
public:
    using AbsTipOperation::AbsTipOperation;
};

// Base of the operations that change where a part lies.
class AbsMovePartOperation : public PartOperation {
public:
    using PartOperation::PartOperation;
};

class MovePartOperation : public AbsMovePartOperation {
public:
    // Records the place before: a copy of the boundary, the parent, the
    // index among its children and the z-order key; of a group also a copy
    // of every member's boundary.
    MovePartOperation(sys::actions::Tooltip& tip, doc::core::Part& part);

    doc::core::Part& part() const { return *part_; }
    int32_t indexBefore() const { return before_.index; }
    int32_t indexAfter() const { return after_.index; }

    // Records the place after; the part is not touched.
    void midExec() override;
    void midRedo() override { putBack(after_); }
    void midUndo() override { putBack(before_); }
    // The part at its recorded index in its recorded parent's list, before
    // or after, swapped with the part there (adding by key alone misplaces
    // a part whose key another part shares). Nothing when it is not there.
    void placeAt(bool before);
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "MovePartOperation"; }

private:
    struct Member {
        doc::core::Ref<doc::core::Part> part;
        doc::core::Ref<doc::core::Boundary> boundary;  // an owned copy
    };
    struct Place {
        doc::core::Ref<doc::core::Boundary> boundary;  // an owned copy
        doc::core::Ref<doc::core::DocComposite> parent;
        int64_t zOrder = -1;
        int32_t index = -1;
        // A group's members at every depth: resizing a group resizes them.
        std::vector<Member> members;
    };
    Place placeNow() const;
    static void addMembers(const doc::core::AbsGroup& group, std::vector<Member>& into);
    // The boundary values, then the part into the parent with the key (the
    // parent's own add sorts it in by the key).
    void putBack(const Place& place);

    doc::core::Ref<doc::core::Part> part_;
    Place before_;
    Place after_;
};

}  // namespace zarto::op::core
