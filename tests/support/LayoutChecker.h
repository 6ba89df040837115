#pragma once
// Checks that the layout a text keeps is the layout it would get afresh:
// the rectangles, baselines and paragraph holders that lines and tokens keep
// between edits against the same values worked out from nothing.
#include <gtest/gtest.h>

#include "zarto/doc/core/part/Cell.h"

namespace zarto::test {

// Fresh when, over the cell chain that `cell` belongs to:
// - every visible line's kept top and bottom equal its summed ones (`yDyna`,
//   `y2Dyna`) and its kept ascent the largest of its tokens';
// - every line's paragraph holder is the one a walk back over the lines
//   finds;
// - caching the whole chain again from its first cell, every token measured
//   anew, changes no line's or token's rectangle and no line's ascent, to
//   the bit.
// - reflowing every canvas of the chain changes no line.
// The chain is cached and reflowed again on the way, keeping the selection
// (if any) in the text.
::testing::AssertionResult layoutIsFresh(doc::core::Cell& cell, doc::core::TwoTokenRef* selection = nullptr);

}  // namespace zarto::test
