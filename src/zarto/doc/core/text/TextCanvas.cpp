#include "zarto/doc/core/text/TextCanvas.h"

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

TextCanvas::TextCanvas() {
    setChildren(makeRef<LinkedComposite>());
    boundary(makeRef<TextCanvasBoundary>());
}

Ref<TextCanvas> TextCanvas::newInstance() {
    auto canvas = makeRef<TextCanvas>();
    canvas->topLine_ = TopLine::brandNew();
    canvas->bottomLine_ = BottomLine::brandNew();
    canvas->add(canvas->topLine_);
    canvas->add(canvas->bottomLine_);
    return canvas;
}

void TextCanvas::insertBefore(Tile& at, Ref<AbsLine> line) {
    AbsLine* l = line.get();
    lines().insertBefore(at, std::move(line));
    l->parent(this);
}

void TextCanvas::addAfter(Tile& at, Ref<AbsLine> line) {
    AbsLine* l = line.get();
    lines().addAfter(at, std::move(line));
    l->parent(this);
}

Ref<CoreComponent> TextCanvas::newClone() const { return makeRef<TextCanvas>(); }

void TextCanvas::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const TextCanvas*>(&source);
    if (!src) throw sys::util::TypeError("TextCanvas::setCloneValues");
    Block::setCloneValues(source);
    lines().removeAll();
    topLine_ = src->topLine_ ? cloneOf(*src->topLine_) : TopLine::brandNew();
    add(topLine_);
    src->forEachChild([this, src](DocComposite& line) {
        if (&line == src->topLine_.get() || &line == src->bottomLine_.get()) return;
        Ref<CoreComponent> copy = line.cloneZRT();
        if (auto* l = dynamic_cast<DocComposite*>(copy.get())) add(Ref<DocComposite>(l));
    });
    bottomLine_ = src->bottomLine_ ? cloneOf(*src->bottomLine_) : BottomLine::brandNew();
    add(bottomLine_);
}

// Kind queries rather than a cross-cast: the paint walk asks on every pass.
const Block* TextCanvasBoundary::cellBlock() const {
    const Block* canvas = owner();
    DocComposite* cell = canvas && canvas->parent() ? canvas->parent()->asComposite() : nullptr;
    return cell ? cell->asBlock() : nullptr;
}

double TextCanvasBoundary::x2() const {
    const Block* cell = cellBlock();
    return cell ? cell->boundary().w() : 0;
}

double TextCanvasBoundary::y2() const {
    const Block* cell = cellBlock();
    return cell ? cell->boundary().h() : 0;
}

RectDouble TextCanvasBoundary::extent() const {
    const Block* cell = cellBlock();
    return cell ? RectDouble(0, 0, cell->boundary().w(), cell->boundary().h()) : RectDouble();
}

}  // namespace zarto::doc::core
