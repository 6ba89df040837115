#pragma once
// Checks the two chains of a text: walks the line chain and the token chain
// from the first canvas of a cell chain forward and back again, and checks
// every link, parent and container count on the way.
#include <gtest/gtest.h>

#include "zarto/doc/core/part/Cell.h"

namespace zarto::test {

// Sound when, over the cell chain that `cell` belongs to:
// - lines run top line, visible lines, bottom line in every canvas, canvas
//   after canvas, each line's previous link naming the line before it and
//   its parent the canvas whose container holds it (count included);
// - tokens run through every line's container from its head to its tail,
//   across line and canvas borders, each token's previous link naming the
//   token before it and its parent that line; a pad line holds its one pad,
//   a visible line starts with its left pad and ends with its right pad and
//   holds no other pad;
// - the walk back from the last bottom pad meets the same tokens;
// - the chain's ends have no outer links, and its first visible line starts
//   with the first token.
::testing::AssertionResult chainIsSound(const doc::core::Cell& cell);

}  // namespace zarto::test
