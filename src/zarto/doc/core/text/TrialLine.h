#pragma once
// A throw-away fit test: whether the first words of the next canvas' first
// line would open a line in the room left at the bottom of this canvas,
// measured as if they stood in this cell.
#include <vector>

#include "zarto/doc/core/text/TokenGroup.h"

namespace zarto::doc::core {

struct KeptTrial;

class TrialLine : public CoreComponent {
public:
    TrialLine(Ref<TokenPair> firstPair, const Cell& cell, double availWidth, double availHeight);

    // Two or more words fit side by side and no taller than the room, or
    // canSupportPartialLine.
    bool canSupportLine() const;
    // One word: its first piece fits the width and is strictly lower than the room.
    bool canSupportPartialLine() const;

    // Whether every token the trial took or looked at stands in `line` or
    // `next`; `readsNext` tells whether any stands in `next`.
    bool readsOnly(const AbsLine& line, const AbsLine* next, bool& readsNext) const;
    // The answers that decide canSupportLine whatever the room, into `kept`.
    void keepAnswers(KeptTrial& kept) const;
    // What canSupportLine answers for `room` from answers kept: the same
    // tests in the same order. The first word lower than the room is also
    // the first test of a pull (BottomLine::tryPullingLineUpText).
    static bool supports(const KeptTrial& kept, double room);

    std::vector<Ref<TokenPair>> pairs;
    // The pair that did not fit, or none when the chain ended.
    Ref<TokenPair> stopPair;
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
