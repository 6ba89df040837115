/*
 * Maps a part to the kind of selection that represents it, and climbs from a selection to its
 * outermost part selection. Both work by run-time class tests, so a new part class has to be
 * placed in the chain of tests here.
 */
#include "zarto/tool/sel/AbsPartSelection.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/SinglePart.h"
#include "zarto/sys/util/ExactType.h"
#include "zarto/tool/sel/CellSelection.h"
#include "zarto/tool/sel/CheckBoxSelection.h"
#include "zarto/tool/sel/GroupSelection.h"
#include "zarto/tool/sel/ImageSelection.h"
#include "zarto/tool/sel/PathSelection.h"
#include "zarto/tool/sel/TwoPointSelection.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Ref;
using sys::util::isExactly;

Ref<PartSelection> AbsPartSelection::selectionFor(doc::core::Part* part) {
    if (!part) return nullptr;
    // The group and two-point tests accept derived classes, while those between them accept the
    // named class alone. A class derived from Cell is therefore not given a cell selection.
    if (auto* group = dynamic_cast<doc::core::AbsGroup*>(part))
        return makeRef<GroupSelection>(Ref<doc::core::Part>(group));
    if (isExactly<doc::core::Cell>(*part)) return makeRef<CellSelection>(Ref<doc::core::Part>(part));
    if (isExactly<doc::core::CheckBox>(*part)) return makeRef<CheckBoxSelection>(Ref<doc::core::Part>(part));
    if (isExactly<doc::core::CoreImage>(*part)) return makeRef<ImageSelection>(Ref<doc::core::Part>(part));
    if (isExactly<doc::core::Path>(*part))
        return makeRef<PathSelection>(Ref<doc::core::Path>(static_cast<doc::core::Path*>(part)));
    if (dynamic_cast<doc::core::TwoPoint*>(part)) return makeRef<TwoPointSelection>(Ref<doc::core::Part>(part));
    return nullptr;
}

AbsPartSelection& AbsPartSelection::rootSel() {
    // The climb stops at the first parent that is missing or is no part selection, without looking
    // beyond it.
    AbsPartSelection* at = this;
    while (auto* up = dynamic_cast<AbsPartSelection*>(at->parent())) at = up;
    return *at;
}

// The cast only shares the walk above, which changes nothing.
const AbsPartSelection& AbsPartSelection::rootSel() const { return const_cast<AbsPartSelection*>(this)->rootSel(); }

}  // namespace zarto::tool::sel
