#pragma once
// A throw-away fit test: whether the first words of the next canvas' first
// line would open a line in the room left at the bottom of this canvas,
// measured as if they stood in this cell.
#include <vector>

#include "zarto/doc/core/text/TokenGroup.h"

namespace zarto::doc::core {

class TrialLine : public CoreComponent {
public:
    TrialLine(Ref<TokenPair> firstPair, const Cell& cell, double availWidth, double availHeight);

    // Two or more words fit side by side and no taller than the room, or
    // canSupportPartialLine.
    bool canSupportLine() const;
    // One word: its first piece fits the width and is strictly lower than the room.
    bool canSupportPartialLine() const;

    std::vector<Ref<TokenPair>> pairs;
    Ref<TokenPair> firstPair;
    const Cell* cell = nullptr;  // not owned
    double availWidth = 0.0;
    double availHeight = 0.0;
    double width = 0.0;
    double height = 0.0;

    std::string_view shortName() const override { return "TrialLine"; }
    // A trial is not copied; a copy is the same test again.
    Ref<CoreComponent> newClone() const override;
};

}  // namespace zarto::doc::core
