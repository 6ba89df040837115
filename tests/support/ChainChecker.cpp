/*
 * Walks the cells forward and compares each line and token with the one met just before it, then
 * walks back against the recorded lists. The expected-previous pointers are kept across lines and
 * canvases, so a link over a border is tested just like one inside. Mismatches are gathered into
 * one text, so a single failure can name several. A missing canvas or pad line, or a node of the
 * wrong type, ends the check at once because the walk relies on them.
 */
#include "support/ChainChecker.h"

#include <sstream>
#include <vector>

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::test {

using namespace zarto::doc::core;

namespace {

// Takes null, since a link being reported may be the missing one; otherwise the object id tells
// apart tokens of the same kind.
std::string name(const Tile* t) {
    if (!t) return "none";
    std::ostringstream o;
    o << t->shortName() << "#" << t->oid();
    return o.str();
}

}  // namespace

::testing::AssertionResult chainIsSound(const Cell& start) {
    std::ostringstream fault;
    // The first cell of the chain, guarding against a cycle.
    const Cell* first = &start;
    // In a ring the walk stops one cell after start: for A, B, C and back to A, starting at A, it
    // goes to C and then B, whose previous cell is A, so B becomes first. The step limit ends a
    // loop that never comes back to start.
    for (int n = 0; first->prevCell() && first->prevCell() != &start && n < 100000; ++n) first = first->prevCell();

    std::vector<const AbsLine*> lines;
    std::vector<const AbsToken*> tokens;
    const AbsLine* expectedPrevLine = nullptr;
    const AbsToken* expectedPrevToken = nullptr;
    // Set once for the whole chain, so isFirst is asked of a single token, the first one standing
    // between the two ends of a visible line. Visible lines that hold just their pads are passed
    // over.
    bool firstVisibleSeen = false;

    // A ring of cells ends when the next cell would be first again, an open chain at null.
    for (const Cell* c = first; c; c = c->nextCell() == first ? nullptr : c->nextCell()) {
        const TextCanvas* canvas = c->textCanvas();
        if (!canvas) return ::testing::AssertionFailure() << "a cell of the chain has no canvas";
        if (canvas->parent() != c) fault << "canvas parent is not its cell; ";
        // The bottom line is dereferenced further down, and the two pad lines mark where the
        // canvas starts and stops.
        if (!canvas->topLine() || !canvas->bottomLine())
            return ::testing::AssertionFailure() << "a canvas lacks a pad line";
        // The canvas' container, walked by count.
        int32_t inCanvas = 0;
        const Tile* l = canvas->lines().head().get();
        if (l != canvas->topLine()) fault << "the canvas' first line is not its top line; ";
        for (; l; l = l->next().get()) {
            const auto* line = dynamic_cast<const AbsLine*>(l);
            if (!line) return ::testing::AssertionFailure() << fault.str() << "a non-line in the line chain";
            if (line->prev() != expectedPrevLine)
                fault << name(line) << " prev is " << name(line->prev()) << ", not " << name(expectedPrevLine) << "; ";
            if (line->parent() != canvas) fault << name(line) << " has another parent than its canvas; ";
            lines.push_back(line);
            // Set to the line really met, even after a mismatch, so one bad link is not reported
            // again for the lines behind it.
            expectedPrevLine = line;
            ++inCanvas;
            const bool isTop = line == canvas->topLine();
            const bool isBottom = line == canvas->bottomLine();
            if (!isTop && !isBottom && !line->isVisibleLine()) fault << name(line) << " is a pad line inside; ";
            // Its tokens.
            const LinkedComposite& own = line->tokens();
            if (own.head().get() != line->firstToken()) fault << name(line) << " first token is not its head; ";
            if (own.tail().get() != line->lastToken()) fault << name(line) << " last token is not its tail; ";
            int32_t inLine = 0;
            for (const Tile* t = own.head().get(); t; t = t->next().get()) {
                const auto* token = t->isToken() ? static_cast<const AbsToken*>(t) : nullptr;
                if (!token) return ::testing::AssertionFailure() << fault.str() << "a non-token in the token chain";
                if (token->prev() != expectedPrevToken)
                    fault << name(token) << " prev is " << name(token->prev()) << ", not " << name(expectedPrevToken)
                          << "; ";
                if (token->parent() != line) fault << name(token) << " parent is not " << name(line) << "; ";
                // The end is judged by the container's tail and not by a null next, because in a
                // sound chain the tail's next is the first token of the following line.
                const bool atEnd = t == own.tail().get();
                const bool atStart = t == own.head().get();
                if (line->isVisibleLine()) {
                    // Both sides must agree: in pad, word, pad the ends are pads and the middle is
                    // not. A lone token is start and end at once, so it fails at least one of the
                    // two name checks below.
                    if ((atStart || atEnd) != token->isPad()) fault << name(token) << " pad placement in a line; ";
                    if (atStart && token->shortName() != "LeftPad")
                        fault << name(line) << " does not start with a left pad; ";
                    if (atEnd && token->shortName() != "RightPad")
                        fault << name(line) << " does not end with a right pad; ";
                    if (!firstVisibleSeen && !atStart && !atEnd) {
                        firstVisibleSeen = true;
                        if (!token->isFirst()) fault << "the chain's first visible token is not a first token; ";
                    }
                } else if (!token->isPad()) {
                    fault << name(line) << " pad line holds a visible token; ";
                }
                tokens.push_back(token);
                expectedPrevToken = token;
                ++inLine;
                if (atEnd) break;
            }
            if (inLine != own.count())
                fault << name(line) << " holds " << inLine << " tokens, counts " << own.count() << "; ";
            if (isTop && (inLine != 1)) fault << "the top line holds " << inLine << " tokens; ";
            if (isBottom && (inLine != 1)) fault << "the bottom line holds " << inLine << " tokens; ";
            // The token chain goes on into the next line.
            const Tile* after = line->lastToken() ? line->lastToken()->next().get() : nullptr;
            const auto* nextLine = dynamic_cast<const AbsLine*>(line->next().get());
            // Null is right here only when no line follows. For a bottom line the next line is the
            // top line of the next canvas, so the step between canvases is covered too.
            if (after != (nextLine ? nextLine->firstToken() : nullptr))
                fault << name(line) << " last token leads to " << name(after) << "; ";
            // Going on would enter the next canvas and spoil the count of this one.
            if (isBottom) break;
        }
        if (inCanvas != canvas->lines().count())
            fault << "a canvas holds " << inCanvas << " lines, counts " << canvas->lines().count() << "; ";
        const Cell* next = c->nextCell();
        const Tile* afterBottom = canvas->bottomLine()->next().get();
        // The last cell of a ring is treated like the end of an open chain: its bottom line must
        // lead nowhere.
        if (next && next != first) {
            if (afterBottom != next->textCanvas()->topLine())
                fault << "a bottom line does not lead to the next top line; ";
        } else if (afterBottom) {
            fault << "the chain's last bottom line has a next line; ";
        }
    }
    if (!lines.empty() && lines.front()->prev()) fault << "the chain's top line has a previous line; ";
    if (!tokens.empty() && tokens.front()->prev()) fault << "the chain's top pad has a previous token; ";
    if (!tokens.empty() && tokens.back()->next()) fault << "the chain's bottom pad has a next token; ";

    // Back again.
    size_t i = tokens.size();
    // i is one more than the index expected next: with three tokens the walk must meet tokens[2],
    // tokens[1] and tokens[0] and leave i at 0. Testing i first keeps the index in range and also
    // stops a walk that runs past the start or in a circle.
    for (const Tile* t = tokens.empty() ? nullptr : tokens.back(); t; t = t->prev()) {
        if (i == 0 || tokens[i - 1] != t) {
            fault << "the walk back leaves the chain at " << name(t) << "; ";
            break;
        }
        --i;
    }
    // A mismatch above also ends up here: with five tokens and a wrong third one from the back, i
    // is still 3.
    if (i != 0) fault << "the walk back stops " << i << " tokens early; ";
    // Lines have links of their own, so their chain can be broken while the token chain holds.
    size_t j = lines.size();
    for (const Tile* t = lines.empty() ? nullptr : lines.back(); t; t = t->prev()) {
        if (j == 0 || lines[j - 1] != t) {
            fault << "the walk back over lines leaves the chain at " << name(t) << "; ";
            break;
        }
        --j;
    }
    if (j != 0) fault << "the walk back over lines stops " << j << " lines early; ";

    const std::string f = fault.str();
    if (f.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f;
}

}  // namespace zarto::test
