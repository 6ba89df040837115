#include "zarto/tool/tip/TextTip.h"

#include <algorithm>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/PadToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/JoinTokenOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/tool/sel/StyleBookActionAgent.h"
#include "zarto/tool/sel/StylePageActionAgent.h"
#include "zarto/tool/sel/StyleParagActionAgent.h"
#include "zarto/tool/sel/StylePartActionAgent.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::tool::tip {

using doc::core::makeRef;
using doc::core::Ref;
using doc::core::VisibleToken;

sel::TextSelection* TextTip::selection() const { return dynamic_cast<sel::TextSelection*>(parent()); }

std::vector<Ref<doc::core::CorePage>> TextTip::pagesOf(const std::vector<doc::core::Part*>& parts) {
    std::vector<Ref<doc::core::CorePage>> pages;
    for (doc::core::Part* p : parts) {
        doc::core::CorePage* page = p->page();
        if (page && std::none_of(pages.begin(), pages.end(), [page](const auto& q) { return q.get() == page; }))
            pages.emplace_back(page);
    }
    return pages;
}

std::vector<Ref<doc::core::CoreBook>> TextTip::books() const {
    const sel::TextSelection* s = selection();
    VisibleToken* t = s ? s->firstToken() : nullptr;
    if (doc::core::CoreBook* b = t ? t->book() : nullptr) return {Ref<doc::core::CoreBook>(b)};
    return Tooltip::books();
}

std::unique_ptr<sys::actions::AbsActionAgent> TextTip::listAgent(
    int32_t level, const std::function<std::vector<doc::core::Part*>()>& parts,
    const std::function<std::vector<doc::core::ParagToken*>()>& parags) const {
    sel::TextSelection* s = selection();
    if (!s) return nullptr;
    switch (level) {
        case 1:
            return std::make_unique<sel::StyleBookActionAgent>(books());
        case 2:
            return std::make_unique<sel::StylePartActionAgent>(parts());
        case 3:
            return std::make_unique<sel::StyleParagActionAgent>(parags(), *s);
        case 5:
            return std::make_unique<sel::StylePageActionAgent>(pagesOf(parts()));
        default:
            return nullptr;
    }
}

doc::core::AbsLine* TextTip::firstLineSafe(const VisibleToken& token) {
    doc::core::AbsLine* line = token.line();
    if (!line) return nullptr;
    // Back over the pad lines of empty canvases, which a line too tall for
    // them passed by: at the chain's start, its first canvas's top line.
    doc::core::AbsLine* earliest = line;
    for (doc::core::AbsLine* l = line->prevLine(); l; l = l->prevLine()) {
        if (l->isVisibleLine()) return l;
        earliest = l;
    }
    return earliest;
}

VisibleToken* TextTip::threeTokensBefore(VisibleToken* token) {
    for (int i = 0; i < 3 && token && token->prevVisToken(); ++i) token = token->prevVisToken();
    // An edit that cuts a word may bring back the pieces an earlier cut
    // left: they all belong to that word, so its first piece is where the
    // joins must start.
    return token ? token->firstInGroup() : nullptr;
}

doc::core::AbsToken* TextTip::nextParagraphStart(VisibleToken* token) {
    doc::core::ParagToken* p = token ? token->paragHolder() : nullptr;
    if (doc::core::ParagToken* next = p ? p->nextParagHolder() : nullptr) return next;
    doc::core::AbsLine* line = token ? token->line() : nullptr;
    doc::core::TextCanvas* canvas = line ? line->canvas() : nullptr;
    doc::core::TextCanvas* end = canvas ? canvas->lastCanvas() : nullptr;
    return end ? end->bottomLine()->bottomPad() : nullptr;
}

void TextTip::merg(sel::TextSelection& selection) { joinOver(selection, safeFirstToken(), safeLastToken()); }

void TextTip::joinOver(sel::TextSelection& selection, VisibleToken* first, doc::core::AbsToken* last) {
    if (!first || !last || last == first) return;
    // A pad token at the text's end joins nothing.
    VisibleToken* t = last->isVisibleToken() ? static_cast<VisibleToken*>(last) : last->prevVisToken();
    auto* ends = static_cast<doc::core::TwoTokenRef*>(&selection);
    while (t && t != first) {
        VisibleToken* before = t->prevVisToken();
        Ref<VisibleToken> joined = t->merg(ends);
        if (!joined) {
            t = before;
            continue;
        }
        // The joined token stands for both pieces; it may join on leftward
        // unless it took the stretch's first token in.
        if (before == first) return;
        t = joined.get();
    }
}

void TextTip::repaint() { repaintOver(safeFirstToken(), safeLastToken()); }

void TextTip::repaintOver(VisibleToken* first, doc::core::AbsToken* last) {
    if (!first || !last) return;
    for (doc::core::AbsLine* line = firstLineSafe(*first); line; line = line->nextLine()) {
        // The end is asked anew: the walk's repaints move nothing, but the
        // stretch's last line is where the edit left it.
        doc::core::AbsLine* lastLine = last->line();
        if (!lastLine) return;
        if (!line->isPad()) {
            if (line->isObsecured()) return;
            line->repaint();
        }
        if (line == lastLine) return;
    }
}

void TextTip::shift33(doc::core::TwoTokenRef* selection) {
    sel::TextSelection* s = this->selection();
    reflowOver(safeFirstToken(), safeLastToken(), s ? s : selection);
}

namespace {

// Where the walk of the cell's canvas starts for a stretch that begins at
// the line: there, unless a line above it is no longer laid out as it
// stands (another change left it so), then at the canvas's top.
doc::core::AbsLine* startIn(const doc::core::Cell& cell, doc::core::AbsLine* line) {
    const doc::core::TextCanvas* canvas = cell.textCanvas();
    if (!line || !canvas || line->canvas() != canvas || !line->isVisibleLine()) return nullptr;
    for (doc::core::AbsLine* l = canvas->topLine()->nextLine(); l && l != line; l = l->nextLine())
        if (l->isVisibleLine() && !static_cast<doc::core::VisibleLine*>(l)->keepsItsLayout()) return nullptr;
    return line;
}

}  // namespace

void TextTip::reflowOver(VisibleToken* first, doc::core::AbsToken* last, doc::core::TwoTokenRef* selection) {
    if (!first || !last) return;
    doc::core::AbsLine* line = firstLineSafe(*first);
    doc::core::Cell* cell = line ? line->cell() : nullptr;
    if (!cell) return;
    // The canvases between the line before and the stretch's first token
    // are empty: a line too tall for them passed them by, and may come back
    // once it shrank. They are walked whatever their marks say.
    const doc::core::AbsLine* firstLine = first->line();
    const doc::core::Cell* firstCell = firstLine ? firstLine->cell() : nullptr;
    if (firstCell != cell)
        for (doc::core::Cell* c = cell->nextCell(); c && c != cell && c != firstCell; c = c->nextCell())
            if (doc::core::TextCanvas* canvas = c->textCanvas()) canvas->markChanged();
    const doc::core::FixedPlaceWalk walk;
    int32_t steps = 0;
    // A canvas before the stretch that an earlier change marked and left
    // (a style's change reaches back to its paragraph's start) is walked
    // first: the lines it gives or takes decide where the stretch stands.
    // The others are not measured: a cell's own resizing reflows it. With
    // no canvas marked anywhere but this cell's, the chain above is not
    // walked at all: in a long story that walk alone would touch every cell
    // before this one.
    const doc::core::TextCanvas* own = cell->textCanvas();
    if (doc::core::TextCanvas::markedCount() > (own && own->marked() ? 1 : 0))
        for (doc::core::Cell* c = cell->topCell(); c && c != cell && steps < doc::core::Cell::kMaxChainWalk;
             c = c->nextCell(), ++steps)
            if (const doc::core::TextCanvas* canvas = c->textCanvas(); canvas && canvas->marked())
                c->reflowCanvas(nullptr, selection);
    const doc::core::Cell* top = cell;
    doc::core::Cell::HandOn handOn;
    // Through the cell of the stretch's last token, asked anew after each
    // cell's walk, which may have moved it on.
    for (; cell && steps < doc::core::Cell::kMaxChainWalk; ++steps) {
        doc::core::AbsLine* lastLine = last->line();
        const doc::core::Cell* lastCell = lastLine ? lastLine->cell() : nullptr;
        const doc::core::Cell* stop = lastCell ? lastCell->nextCell() : nullptr;
        if (cell == stop) break;
        cell->reflowCanvas(startIn(*cell, line), selection, &handOn);
        line = nullptr;
        cell = cell->nextCell();
        if (cell == top) return;
    }
    // Then on through the chain: a canvas that text moved into or out of,
    // or that a change reached, is marked and walked; the others stand as
    // their last walk left them. Once the last walk reached no further and
    // no canvas is marked anywhere, nothing below can change.
    bool reached = true;
    for (; cell && cell != top && steps < doc::core::Cell::kMaxChainWalk; cell = cell->nextCell(), ++steps) {
        doc::core::TextCanvas* canvas = cell->textCanvas();
        if (!reached && doc::core::TextCanvas::markedCount() == 0) break;
        const bool walks = canvas && (reached || canvas->marked());
        if (walks) cell->reflowCanvas(nullptr, selection, &handOn);
        reached = walks && canvas->canvasChangedInChain();
    }
}

Ref<op::core::CompositeOperation> TextTip::textEditComposite(sel::TextSelection& selection,
                                                             Ref<op::core::Operation> edit) {
    op::core::CompositeOperation::Children steps;
    steps.push_back(makeRef<op::core::RepaintOperation>(*this, selection));
    steps.push_back(std::move(edit));
    steps.push_back(makeRef<op::core::JoinTokenOperation>(selection, *this, selection));
    // The tip's own reflow runs from its first line on through the chain.
    steps.push_back(makeRef<op::core::ShiftOperation>(selection, *this));
    steps.push_back(makeRef<op::core::RepaintOperation>(*this, selection));
    return makeRef<op::core::CompositeOperation>(selection, std::move(steps), true);
}

}  // namespace zarto::tool::tip
