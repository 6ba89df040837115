/*
 * Starts a canvas with a line that holds a single pad and no text, and whose height is the space
 * left by vertical alignment. Tokens sent to it pass on to the next line, and its lower edge is
 * the canvas's line base.
 */
#include "zarto/doc/core/text/TopLine.h"

#include <algorithm>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/BottomLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

TopLine::TopLine() = default;

Ref<TopLine> TopLine::brandNew(const void* block) {
    auto line = makeRefIn<TopLine>(block);
    // The pad is made in the line's own block, then both kept in topPad_ and added as a child.
    line->topPad_ = makeRefIn<TopPad>(line.get());
    line->add(line->topPad_);
    return line;
}

void TopLine::moveFromTop(Ref<AbsToken> token) {
    if (TextCanvas* c = canvas(); c && c->bottomLine()) c->bottomLine()->tokenMovedIn = true;
    if (AbsLine* n = nextLine()) n->moveFromTop(std::move(token));
}

double TopLine::y2Dyna() const {
    const TextCanvas* c = canvas();
    return c ? c->lineBase() : 0.0;
}

// With a line base of 10, 40 available and an inset of 2, centring gives 10 - 22 = -12. If the
// text overflows by 30, the offset is -15 + 2 = -13, which is raised to 0, so the top equals the
// base.
double TopLine::yDyna() const {
    const Cell* c = cell();
    if (!c) return y2Dyna();
    double offset = 0.0;
    switch (c->alignmentVertInherited()) {
        case CellStyle::ALIGN_VERT_CENTER:
            offset = c->availableSpaceDyna() / 2;
            break;
        case CellStyle::ALIGN_BOTTOM:
            offset = c->availableSpaceDyna();
            break;
        default:
            break;
    }
    return y2Dyna() - std::max(offset + c->textInset(), 0.0);
}

void TopLine::printChildren(sys::util::TabbedStream& s) const {
    // A line fresh from newClone has no pad yet.
    if (!topPad_) return;
    ++s.level;
    topPad_->print(s);
    --s.level;
}

void TopLine::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const TopLine*>(&source);
    if (!src) throw sys::util::TypeError("TopLine::setCloneValues");
    Block::setCloneValues(source);
    if (src->topPad_) {
        topPad_ = cloneOf(*src->topPad_);
        add(topPad_);
    }
}

}  // namespace zarto::doc::core
