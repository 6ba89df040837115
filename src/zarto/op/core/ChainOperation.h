#pragma once
// Chaining and unchaining two text cells. The steps only link and unlink;
// the composites around them reflow (ShiftOperation) and repaint both cells.
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::op::core {

class ChainOperation : public PartOperation {
public:
    ChainOperation(sys::actions::Tooltip& tip, doc::core::Cell& from, doc::core::Cell& to)
        : PartOperation(tip), from_(&from), to_(&to) {}

    doc::core::Cell& from() const { return *from_; }
    doc::core::Cell& to() const { return *to_; }

protected:
    // The from cell's text runs on into the to cell (its own first line goes).
    void link();
    // The lines that flowed on come back; the to cell gets a first line of
    // its own: always the same one, so that a later step redone in it finds
    // the line and tokens it was first done in.
    void unlink();

private:
    doc::core::Ref<doc::core::Cell> from_;
    doc::core::Ref<doc::core::Cell> to_;
    // The to cell's own first line while it is out of the text.
    doc::core::Ref<doc::core::AbsLine> toFirst_;
};

class AddChainOperation : public ChainOperation {
public:
    using ChainOperation::ChainOperation;
    void midExec() override { link(); }
    void midUndo() override { unlink(); }
    std::string_view shortName() const override { return "AddChainOperation"; }
};

class DeleteChainOperation : public ChainOperation {
public:
    // Cuts the from cell's link; the to cell is the one it leads to now. A
    // cell that leads nowhere raises InvalidArgument.
    DeleteChainOperation(sys::actions::Tooltip& tip, doc::core::Cell& from) : ChainOperation(tip, from, nextOf(from)) {}
    void midExec() override { unlink(); }
    void midUndo() override { link(); }
    std::string_view shortName() const override { return "DeleteChainOperation"; }

private:
    static doc::core::Cell& nextOf(doc::core::Cell& from) {
        if (!from.nextCell()) throw sys::util::InvalidArgument("DeleteChainOperation: the cell is not chained");
        return *from.nextCell();
    }
};

}  // namespace zarto::op::core
