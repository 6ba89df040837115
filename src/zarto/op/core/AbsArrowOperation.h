#pragma once
// An arrow key as a recorded caret move. It never changes the document. It
// keeps the places of the selection's two ends before and after the move as
// location records (canvas, line, character) rather than tokens, because the
// edits in between cut, join and move the tokens; each record is bound to
// the end it records, so restoring it moves that very end.
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::core {

class AbsArrowOperation : public AbsTipOperation {
public:
    // Records where both ends stand now.
    explicit AbsArrowOperation(tool::sel::TextSelection& tip);

    tool::sel::TextSelection& textSelection() const { return *selection_; }
    const doc::core::TokenRefCache& beforeFirst() const { return *beforeFirst_; }
    const doc::core::TokenRefCache& beforeSecond() const { return *beforeSecond_; }
    const doc::core::TokenRefCache& afterFirst() const { return *afterFirst_; }
    const doc::core::TokenRefCache& afterSecond() const { return *afterSecond_; }

    // Hides the caret, collapses, moves when the key allows it, records where
    // the ends stand, shows the caret.
    void midExec() final;
    // Back to the places before (after) the move.
    void midUndo() override;
    void midRedo() override;
    bool modifiesDocument() const override { return false; }
    // The caret or range, through the active text tip.
    void repaintFX_PRE() override;
    void repaintFX_POST() override;

protected:
    // The collapse and the move of the key.
    virtual void move(tool::sel::TextSelection& selection) = 0;

private:
    tool::sel::TextSelection* selection_;  // the tip, which the base keeps alive
    doc::core::Ref<doc::core::TokenRefCache> beforeFirst_, beforeSecond_;
    doc::core::Ref<doc::core::TokenRefCache> afterFirst_, afterSecond_;
};

class ArrowLeftOperation : public AbsArrowOperation {
public:
    using AbsArrowOperation::AbsArrowOperation;
    std::string_view shortName() const override { return "ArrowLeftOperation"; }

protected:
    void move(tool::sel::TextSelection& selection) override;
};

class ArrowRightOperation : public AbsArrowOperation {
public:
    using AbsArrowOperation::AbsArrowOperation;
    std::string_view shortName() const override { return "ArrowRightOperation"; }

protected:
    void move(tool::sel::TextSelection& selection) override;
};

class ArrowUpOperation : public AbsArrowOperation {
public:
    using AbsArrowOperation::AbsArrowOperation;
    std::string_view shortName() const override { return "ArrowUpOperation"; }

protected:
    void move(tool::sel::TextSelection& selection) override;
};

class ArrowDownOperation : public AbsArrowOperation {
public:
    using AbsArrowOperation::AbsArrowOperation;
    std::string_view shortName() const override { return "ArrowDownOperation"; }

protected:
    void move(tool::sel::TextSelection& selection) override;
};

}  // namespace zarto::op::core
