#include "zarto/doc/core/tree/Part.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Uuid.h"

namespace zarto::doc::core {

void Part::parent(Node* p) {
    if (p != parent()) VisibleToken::measuresMayHaveChanged();
    BlockForm::parent(p);
}

int32_t Part::compareTo(const CoreComponent& other) const {
    auto* o = dynamic_cast<const Part*>(&other);
    if (!o) return 0;
    // The difference, kept inside the 32-bit range so that its sign is right
    // whatever the keys are.
    int64_t d = 0;
    if (__builtin_sub_overflow(zOrder_, o->zOrder_, &d)) d = zOrder_ < o->zOrder_ ? INT64_MIN : INT64_MAX;
    return static_cast<int32_t>(
        std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Part::ownGraphStyle(Ref<const Style> style) {
    PartBoxes::changed();
    graphStyle_ = std::move(style);
    ownGraph_ = graphStyle_ ? graphStyle_->asGraphStyle() : nullptr;
}

StyleValuesSet Part::fillColorPartSet() const {
    auto* g = ownGraphStyle();
    return g ? g->fillColorSet() : StyleValuesSet();
}
StyleValuesSet Part::lineColorPartSet() const {
    auto* g = ownGraphStyle();
    return g ? g->lineColorSet() : StyleValuesSet();
}
StyleValuesSet Part::lineThicknessPartSet() const {
    auto* g = ownGraphStyle();
    return g ? g->lineThicknessSet() : StyleValuesSet();
}
StyleValuesSet Part::opacityPartSet() const {
    auto* g = ownGraphStyle();
    return g ? g->opacitySet() : StyleValuesSet();
}

void Part::writeZRT(io::zrt::AbsZrtWriter& writer) { writer.writeUnwritablePart(*this); }

void Part::postSerialize() {
    BlockForm::postSerialize();
    setUUID();
    if (graphStyle_) ownGraphStyle(graphStyle_->getExistingStyle());
}

void Part::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const Part*>(&source);
    if (!src) throw sys::util::TypeError("Part::setCloneValues");
    BlockForm::setCloneValues(source);
    zOrder_ = src->zOrder_;
    rotation_ = src->rotation_;
    PartBoxes::changed();
    ownGraphStyle(src->graphStyle_);
}

bool Part::isPart() const {
    // A part without a parent is not placed anywhere.
    auto* p = parentElement();
    return p && (p->isPage() || p->isRadioGroup());
}

void Part::pushRotation(MatrixStack& stack, LastingLabel label, double cx, double cy) const {
    stack.translate(label, cx, cy);
    stack.rotatePre(label, rotation_);
    stack.translate(label, -cx, -cy);
}

void Part::setTransformSelf(MatrixStack& stack) const {
    if (!hasRotation()) return;
    pushRotation(stack, LastingLabel::pre(shortName()), xMid(), yMid());
}

void Part::resetTransformSelf(MatrixStack& stack) const {
    if (!hasRotation()) return;
    stack.pop();
    stack.pop();
    stack.pop();
}

Matrix Part::rotationMatrix(sys::central::AbsGraphicContext& gc) const {
    // xMid and yMid from one look at the corners.
    const RectEdges e = boundary().extentCorners();
    const double cx = (e.x + e.x2) / 2;
    const double cy = (e.y + e.y2) / 2;
    const Affine& m = gc.stack().currentElements();
    const double scale = gc.tran().deviceScale;
    const double dx = (m.tx + (cx * m.a + cy * m.c)) * scale;
    const double dy = (m.ty + (cx * m.b + cy * m.d)) * scale;
    // The products pushRotation's three levels would make on a fresh stack,
    // in the same order (so the same bits), without a stack or inverses, on
    // bare elements: one matrix object for the answer only.
    // A part's angle seldom changes between paints; the angle itself is the
    // key, so every change of it (setter, clone, read) takes them again.
    if (rotation_ != turnDegrees_) [[unlikely]] {
        MatrixStack::rotationSinCos(rotation_, turnSin_, turnCos_);
        turnDegrees_ = rotation_;
    }
    const double sin = turnSin_;
    const double cos = turnCos_;
    const Affine centre = Affine{1.0, 0.0, 0.0, 1.0, dx, dy}.multiTran(Affine{});
    const Affine turned = Affine{cos, sin, -sin, cos, 0.0, 0.0}.multi(centre);
    return Matrix(Affine{1.0, 0.0, 0.0, 1.0, -dx, -dy}.multiTran(turned));
}

void Part::setEdgesFrom(const RectDouble& f) {
    const double nx = std::min(f.x, f.x2);
    const double nx2 = std::max(f.x, f.x2);
    const double ny = std::min(f.y, f.y2);
    const double ny2 = std::max(f.y, f.y2);
    Boundary& b = boundary();
    auto moved = [](double current, double next) { return std::fabs(current - next) > 1e-11; };
    if (moved(b.x(), nx)) b.x(nx);
    if (moved(b.y(), ny)) b.y(ny);
    if (moved(b.x2(), nx2)) b.x2(nx2);
    if (moved(b.y2(), ny2)) b.y2(ny2);
}

void Part::setBoundaryDispNoRotation(const RectDouble& disp, int32_t) {
    setEdgesFrom(stackDispNoRotation().recti(disp));
}

void Part::setBoundaryDispNoRepage(const RectDouble& disp) {
    MatrixStack s = stackDispYesRotation();
    resetTransformSelf(s);
    const PointDouble mid = s.currentInverse().apply((disp.x + disp.x2) / 2, (disp.y + disp.y2) / 2);
    pushRotation(s, LastingLabel::of(shortName()), mid.x(), mid.y());
    setEdgesFrom(s.recti(disp));
}

void Part::scaleBoundryDispPreserveAspect(const RectDouble& a, const RectDouble& b, int32_t flag, double sx,
                                          double sy) {
    const RectDouble d = rectMidderDispNoRotation();
    const RectDouble moved((d.x - a.x) * sx + b.x, (d.y - a.y) * sy + b.y, (d.x2 - a.x) * sx + b.x,
                           (d.y2 - a.y) * sy + b.y);
    setBoundaryDispNoRotation(moved, flag);
}

void Part::adjustToPage(const Block& page) {
    const Boundary& pb = page.boundary();
    Boundary& b = boundary();
    b.x(b.x() - pb.x());
    b.y(b.y() - pb.y());
    b.x2(b.x2() - pb.x());
    b.y2(b.y2() - pb.y());
}

namespace {
// The book's default graphic style; a part outside any book, or a book that
// leaves a colour out, falls back on the defaults of a new book.
const GraphStyle& styleOfBook(const CoreBook* book) {
    if (book && book->partGraphStyle()) return *book->partGraphStyle();
    return *GraphStyle::defaultStyle();
}

using part_detail::childrenPaint;

// The part's parent is the page that is painting its parts.
bool parentPaintsChildren(const Part& part) { return childrenPaint.paints(part.parent()); }

const GraphStyle& bookStyleOf(const Part& part) {
    if (parentPaintsChildren(part)) return *childrenPaint.bookStyle;
    return styleOfBook(part.book());
}
}  // namespace

constinit thread_local part_detail::ChildrenPaint part_detail::childrenPaint;

Part::ChildrenPaintScope::ChildrenPaintScope(const CorePage& page) noexcept : saved_(childrenPaint) {
    // What a part whose parent is the page gets from DocElement::page and
    // Node::book, and its page's shadow flag: the page's own answers.
    const CorePage* p = page.page();
    childrenPaint = {&page, &styleOfBook(page.book()), p && p->shadow()};
}

Part::ChildrenPaintScope::~ChildrenPaintScope() { childrenPaint = saved_; }

// Each value comes from the part's own style, else the book's, else a new
// book's; `book` is asked only when the own style leaves the value out.
template <class BookStyle>
static std::optional<supp::ZrtColor> inheritedFill(const GraphStyle* own, BookStyle&& book) {
    if (own && own->fillColor()) return own->fillColor();
    if (auto c = book().fillColor()) return c;
    return GraphStyle::defaultStyle()->fillColor();
}

template <class BookStyle>
static std::optional<supp::ZrtColor> inheritedLine(const GraphStyle* own, BookStyle&& book) {
    if (own && own->lineColor()) return own->lineColor();
    if (auto c = book().lineColor()) return c;
    return GraphStyle::defaultStyle()->lineColor();
}

template <class BookStyle>
static double inheritedOpacity(const GraphStyle* own, BookStyle&& book) {
    if (own && own->opacity() != GraphStyle::UNSET_OPACITY) return own->opacity();
    return book().opacity();
}

std::optional<supp::ZrtColor> Part::fillColorPartInherited() const {
    return inheritedFill(ownGraphStyle(), [this]() -> const GraphStyle& { return bookStyleOf(*this); });
}

std::optional<supp::ZrtColor> Part::lineColorPartInherited() const {
    return inheritedLine(ownGraphStyle(), [this]() -> const GraphStyle& { return bookStyleOf(*this); });
}

double Part::lineThicknessPartInherited() const {
    if (auto* own = ownGraphStyle(); own && own->lineThickness() != GraphStyle::UNSET_LINE_THICKNESS)
        return own->lineThickness();
    return bookStyleOf(*this).lineThickness();
}

double Part::opacityPartInherited() const {
    return inheritedOpacity(ownGraphStyle(), [this]() -> const GraphStyle& { return bookStyleOf(*this); });
}

Part::PaintValues Part::paintValuesInherited() const {
    const GraphStyle* own = ownGraphStyle();
    // The book's style is looked up once at most for the three values.
    const GraphStyle* bookStyle = nullptr;
    auto book = [this, &bookStyle]() -> const GraphStyle& {
        if (!bookStyle) bookStyle = &bookStyleOf(*this);
        return *bookStyle;
    };
    return {inheritedFill(own, book), inheritedLine(own, book), inheritedOpacity(own, book)};
}

std::optional<supp::ZrtColor> Part::fillColorAlpha() const {
    auto c = fillColorPartInherited();
    if (!c) return std::nullopt;
    // The stored opacity stays as it is; only the painted alpha is kept in range.
    return withOpacity(*c, opacityPartInherited());
}

bool Part::onShadowPageClimbing() const {
    const CorePage* p = page();
    return p && p->shadow();
}

void Part::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (onShadowPage()) return;
    BlockForm::paint(gc, clip);
}

void Part::addToPage(CorePage& page) { page.add(Ref<DocComposite>(this)); }

void Part::setUUID() { uuid_.assign(std::string(idPrefix()) + "-" + sys::util::Uuid::random()); }

void Part::renewIdentifiers() {
    setUUID();
    forEachChild([](DocComposite& c) {
        if (auto* part = dynamic_cast<Part*>(&c)) part->renewIdentifiers();
    });
}

}  // namespace zarto::doc::core
