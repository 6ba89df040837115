#pragma once
// The package the reading-line tests and the program's scenario open: one
// story chained over three pages in the native format as the program writes
// it, every line its own paragraph so that no reflow joins them.
//   page 1, frame A: "A1", "A2", two empty lines, "A3", "A4"
//   page 1, frame B: "B1", "B2", "B3"
//   page 2, frame C: "C1", "C2", "C3"
//   page 3, frame D: "D1", "D2", an empty line
// Each text line starts with its name ("A1 ..."), then a few words.
#include "support/GeneratedPackages.h"

namespace zarto::test {

GeneratedEntries readingStory();

}  // namespace zarto::test
