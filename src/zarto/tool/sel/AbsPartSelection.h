#pragma once
// The base of the part selection states: the selection of one part
// (PartSelection and its kinds) and the selections of several at once
// (CompPartSelection: the marquee and the page selection). Which selection
// kind represents a part is decided here, by the part's class.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/tool/sel/Selection.h"

namespace zarto::tool::sel {

class AbsPartSelection : public Selection {
public:
    // A new, unattached selection for the part: a group selection for any
    // group kind; a cell, check-box, image or path selection for exactly
    // those classes; a two-point selection for rectangles, ellipses and
    // lines. None for anything else (a page) or none.
    static doc::core::Ref<PartSelection> selectionFor(doc::core::Part* part);

    // The outermost part selection up the parent links (for a member of a
    // marquee, the marquee); itself without a part selection above it.
    AbsPartSelection& rootSel();
    const AbsPartSelection& rootSel() const;

    // The tip to fall back to is decided by the kinds that have one.
    Tooltip* parentPrimaryTip() const override { return nullptr; }

protected:
    AbsPartSelection() = default;
};

// The selections of several parts at once.
class CompPartSelection : public AbsPartSelection {
protected:
    CompPartSelection() = default;
};

}  // namespace zarto::tool::sel
