#pragma once
// Pastes parts read from the clipboard onto a page, each placed by the
// z-order key it was copied with: their marquee (which holds one selection
// per part) becomes the current tip. Undo takes the
// parts off again and gives the pasting tip back; redo puts the very same
// parts back. The parts' named values are registered while they lie on the
// page. The page is found again by its book and number at every step.
#include <cstdint>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/sel/Marquee.h"

namespace zarto::op::core {

class PastePartOperation : public PartOperation {
public:
    PastePartOperation(sys::actions::Tooltip& tip, doc::core::Ref<tool::sel::Marquee> pasted,
                       doc::core::CorePage& page);

    tool::sel::Marquee& pasted() const { return *pasted_; }
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "PastePartOperation"; }
    void toString(sys::util::TabbedStream& s) const override;

private:
    doc::core::CorePage* page() const;

    doc::core::Ref<tool::sel::Marquee> pasted_;
    doc::core::Ref<doc::core::CoreBook> book_;
    int32_t pageNumber_ = 0;
};

}  // namespace zarto::op::core
