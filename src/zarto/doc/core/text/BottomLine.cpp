#include "zarto/doc/core/text/BottomLine.h"

#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

BottomLine::BottomLine() = default;

Ref<BottomLine> BottomLine::brandNew() {
    auto line = makeRef<BottomLine>();
    line->bottomPad_ = makeRef<BottomPad>();
    line->add(line->bottomPad_);
    return line;
}

AbsLine* BottomLine::shift55(TwoTokenRef*) {
    if (TextCanvas* c = canvas(); c && c->topLine()) c->topLine()->cachePropagate();
    cachePropagate();
    return nullptr;
}

double BottomLine::yDyna() const {
    const AbsLine* p = prevLine();
    return p ? p->y2Dyna() : 0.0;
}

double BottomLine::y2Dyna() const {
    const TextCanvas* c = canvas();
    return c ? c->boundary().h() : 0.0;
}

void BottomLine::printChildren(sys::util::TabbedStream& s) const {
    if (!bottomPad_) return;
    ++s.level;
    bottomPad_->print(s);
    --s.level;
}

void BottomLine::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const BottomLine*>(&source);
    if (!src) throw sys::util::TypeError("BottomLine::setCloneValues");
    Block::setCloneValues(source);
    if (src->bottomPad_) {
        bottomPad_ = cloneOf(*src->bottomPad_);
        add(bottomPad_);
    }
}

}  // namespace zarto::doc::core
