/*
 * Turns plain strings into a chained story of real tokens and translates between character indices
 * and token references. The constructor stacks one cell per text and hands them to layStory, which
 * fills, chains and lays them out. The other methods walk the finished token chain through
 * tokens(), so they see the tokens as the layout left them, not as they were put in. Selections
 * are set by index through at() and read back through indexOf().
 */
#include "support/StoryFixture.h"

#include <algorithm>

#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/VisibleLine.h"

namespace zarto::test {

using namespace zarto::doc::core;

namespace {

// The first character decides the kind of token, so the run must be all white space or all not. An
// empty run adds nothing, which covers an empty text and a line with no words.
void addRun(VisibleLine& line, const std::u16string& run) {
    if (run.empty()) return;
    Ref<VisibleToken> t;
    if (TextStream::isWhiteSpace(run[0]))
        t = makeRef<WhiteToken>(run);
    else
        t = makeRef<TextToken>(run);
    line.insertBefore(*line.rightPad(), t);
}

// Words and blanks of one line.
void fill(VisibleLine& line, std::u16string_view text) {
    std::u16string run;
    for (char16_t c : text) {
        // A run ends where white space and other characters meet: "ab  c" gives "ab", two blanks
        // as one token, and "c". The last run is added after the loop.
        if (!run.empty() && TextStream::isWhiteSpace(c) != TextStream::isWhiteSpace(run[0])) {
            addRun(line, run);
            run.clear();
        }
        run += c;
    }
    addRun(line, run);
}

}  // namespace

void layStory(const std::vector<Cell*>& cells, const std::vector<std::u16string>& cellTexts) {
    for (size_t k = 0; k < cellTexts.size() && k < cells.size(); ++k) {
        Cell& cell = *cells[k];
        TextCanvas& canvas = *cell.textCanvas();
        // Later cells continue the chain's line: no first token of their own.
        if (k > 0) {
            canvas.removeFirst();
            canvas.addAfter(*canvas.topLine(), VisibleLine::newLine());
        }
        auto* line = static_cast<VisibleLine*>(canvas.topLine()->nextLine());
        const std::u16string& text = cellTexts[k];
        size_t from = 0;
        // For "ab\ncd" the first round fills "ab" and opens a line headed by a carriage return;
        // the second starts at 3 and fills "cd". A text ending in a line feed leaves a last line
        // with only the carriage return.
        for (;;) {
            const size_t lf = text.find(u'\n', from);
            fill(*line, std::u16string_view(text).substr(from, lf == std::u16string::npos ? lf : lf - from));
            if (lf == std::u16string::npos) break;
            Ref<VisibleLine> next = VisibleLine::newLine();
            next->insertBefore(*next->rightPad(), makeRef<CarriageReturn>());
            VisibleLine* n = next.get();
            canvas.insertBefore(*canvas.bottomLine(), std::move(next));
            line = n;
            from = lf + 1;
        }
        if (k > 0) {
            Cell& prev = *cells[k - 1];
            // The earlier cell receives the counted handle to the link and the later one only a
            // raw pointer, so the link's life hangs on the earlier cell.
            auto link = makeRef<Chain>();
            link->from = &prev;
            link->to = &cell;
            cell.chainIn(link.get());
            prev.chainOut(link);
            prev.chainedOnward(true);
            // Joins the two canvases' line lists, so that a walk along the lines runs on from one
            // cell into the next.
            Tile::link(*prev.textCanvas()->bottomLine(), *canvas.topLine());
        }
    }
    const size_t n = std::min(cells.size(), cellTexts.size());
    // Metrics are set in all the filled cells before the single layout call on the first, because
    // that call runs through the whole chain; the caches come last, from the finished layout.
    for (size_t k = 0; k < n; ++k) cells[k]->setMetricsPropagate();
    if (n) cells.front()->shift33(nullptr);
    for (size_t k = 0; k < n; ++k) cells[k]->cachePropagate();
}

StoryFixture::StoryFixture(const std::vector<std::u16string>& cellTexts, double cellWidth, double cellHeight) {
    window.booksOpen = true;
    selection->ownTool(&tool());
    // The cells stand 10 apart: at the default height of 400 they start at 0, 410, 820 and so on.
    double y = 0;
    for (size_t k = 0; k < cellTexts.size(); ++k) {
        cells.push_back(&story.cell(0, y, cellWidth, y + cellHeight));
        y += cellHeight + 10;
    }
    layStory(cells, cellTexts);
}

std::vector<VisibleToken*> StoryFixture::tokens() const {
    std::vector<VisibleToken*> all;
    AbsToken* start = cells.front()->textCanvas()->topLine()->firstToken();
    for (VisibleToken* t = start->nextVisToken(); t; t = t->nextVisToken())
        if (!t->isFirst()) all.push_back(t);
    return all;
}

std::u16string StoryFixture::text(bool bars) const {
    std::u16string s;
    for (VisibleToken* t : tokens()) {
        if (bars && !s.empty()) s += u'|';
        s += t->isParag() ? std::u16string(u"\n") : t->string();
    }
    return s;
}

// In "ab cd" offset 1 in "cd" gives 2 + 1 + 1 = 4. The chain's first token is not in tokens(), so
// it is answered apart, as 0; a reference to no token, or to one outside the chain, gives -1.
int32_t StoryFixture::indexOf(const TokenRef& ref) const {
    int32_t n = 0;
    for (VisibleToken* t : tokens()) {
        if (t == ref.token()) return n + ref.offset();
        n += t->length();
    }
    return ref.token() && ref.token()->isFirst() ? 0 : -1;
}

TokenRef StoryFixture::at(int32_t index) const {
    VisibleToken* last = nullptr;
    for (VisibleToken* t : tokens()) {
        // The strict comparison sends a border to the start of the next run: in "ab cd" index 2 is
        // offset 0 of the blank. An index past the end stops at the end of the last token.
        if (index < t->length() || (index == 0 && t->length() > 0)) return TokenRef(t, index);
        index -= t->length();
        last = t;
    }
    return TokenRef(last, last ? last->length() : 0);
}

void StoryFixture::select(int32_t from, int32_t to) {
    selection->refA() = at(from);
    selection->refB() = at(to);
    // At a run's border the caret stands at the end of the run before it.
    for (TokenRef* r : {&selection->refA(), &selection->refB()})
        if (r->offset() == 0 && r->token()) r->token()->charToCursor(*r);
}

// The new selection is stored first, since caret() writes to the fixture's current one. The caret
// is in place before the tool takes the selection over.
tool::sel::TextSelection& StoryFixture::click(int32_t index) {
    selection = makeRef<tool::sel::TextSelection>();
    selection->ownTool(&tool());
    caret(index);
    tool().replaceWith(*selection);
    return *selection;
}

}  // namespace zarto::test
