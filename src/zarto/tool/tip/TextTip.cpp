#include "zarto/tool/tip/TextTip.h"

#include <algorithm>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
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

doc::core::Cell* TextTip::firstCell() const {
    const sel::TextSelection* s = selection();
    VisibleToken* t = s ? s->firstToken() : nullptr;
    return t ? t->cell() : nullptr;
}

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
    int32_t level, const std::vector<doc::core::Part*>& parts,
    const std::vector<doc::core::ParagToken*>& parags) const {
    sel::TextSelection* s = selection();
    if (!s) return nullptr;
    switch (level) {
        case 1:
            return std::make_unique<sel::StyleBookActionAgent>(books());
        case 2:
            return std::make_unique<sel::StylePartActionAgent>(parts);
        case 3:
            return std::make_unique<sel::StyleParagActionAgent>(parags, *s);
        case 5:
            return std::make_unique<sel::StylePageActionAgent>(pagesOf(parts));
        default:
            return nullptr;
    }
}

void TextTip::merg(sel::TextSelection& selection) {
    VisibleToken* first = selection.firstToken();
    VisibleToken* last = selection.lastToken();
    if (!first || !last) return;
    VisibleToken* start = first->prevVisToken();
    if (!start) start = first;
    VisibleToken* t = last->nextVisToken();
    if (!t) t = last;
    while (t) {
        VisibleToken* before = t->prevVisToken();
        const bool atStart = t == start;
        if (Ref<VisibleToken> joined = t->merg(static_cast<doc::core::TwoTokenRef*>(&selection))) {
            // The joined token stands for both; it may join on leftward.
            if (atStart || before == start) start = joined.get();
            t = joined.get();
            continue;
        }
        if (atStart) break;
        t = before;
    }
}

void TextTip::repaint() {
    // The cells of the selected text, and those after them where the
    // latest reflow moved text.
    const sel::TextSelection* s = selection();
    VisibleToken* first = s ? s->firstToken() : nullptr;
    VisibleToken* last = s ? s->lastToken() : nullptr;
    doc::core::Cell* c = first ? first->cell() : nullptr;
    if (c) c->repaintEdited(last ? last->cell() : c);
}

void TextTip::shift33(doc::core::TwoTokenRef* selection) {
    // The cell's reflow walks the chain from its top and reflows what changed.
    doc::core::Cell* c = firstCell();
    if (!c) return;
    // Lines that shrank may go back to the cells before: the one before, and
    // every empty one before that (a line taller than a cell passes it by).
    int32_t steps = 0;
    for (doc::core::Cell* p = c->prevCell(); p && p != c && steps < doc::core::Cell::kMaxChainWalk;
         p = p->prevCell(), ++steps) {
        doc::core::TextCanvas* canvas = p->textCanvas();
        if (!canvas) break;
        canvas->markChanged();
        if (canvas->topLine()->nextLine() != canvas->bottomLine()) break;
    }
    c->shift33(selection);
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
