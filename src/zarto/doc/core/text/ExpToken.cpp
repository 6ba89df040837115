/*
 * Puts the value of a formula into running text as a single character. Display, width and painting
 * all start from string(), which evaluates the Expression through displayText(). addYourExp() and
 * removeYourExp() enter the field in and take it out of the package's named values and registry,
 * and must be paired. When a named value changes, propagateDown() checks whether the formula uses
 * it, lays out the line again if the width moved, and passes the field's own name on. The
 * Expression points back to its field as parent, a link that construction, cloning, deserializing
 * and destruction each maintain.
 */
#include "zarto/doc/core/text/ExpToken.h"

#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TokenGroup.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using sys::util::Utf;

ExpToken::ExpToken(std::string source, Ref<const TextStyle> style)
    : BlackToken(std::u16string(), std::move(style)), expression_(makeRef<Expression>(std::move(source), this)) {}

ExpToken::~ExpToken() {
    // The formula may outlive the field in a caller's hands: it must not
    // reach a package through a field that is gone.
    if (expression_) expression_->parent(nullptr);
}

// removeNamed() and addNamed() receive only the field, so the first must run while name_ still
// holds the old name and the second after the new name and place are set. Without a package only
// the field itself changes.
void ExpToken::name(std::string newName, Place place) {
    CoreBook* b = book();
    CorePackage* package = b ? b->pack() : nullptr;
    if (package) package->removeNamed(*this);
    name_ = std::move(newName);
    registrationPlace(place);
    if (package) package->addNamed(*this);
}

void ExpToken::addYourExp(CorePackage& package) {
    package.addNamed(*this);
    package.registry().addExpression(this);
    BlackToken::addYourExp(package);
}

// The package is passed in, so this does not depend on the field still standing in a line.
// EditBracket::remove() calls it just before deleteSelf().
void ExpToken::removeYourExp(CorePackage& package) {
    package.removeNamed(*this);
    package.registry().removeExpression(this);
    BlackToken::removeYourExp(package);
}

void ExpToken::propagateDown(const std::string& changed) {
    // Keeps a field from answering the news of its own change, which the last line of this method
    // sends out.
    if (changed == name_ || !expression_) return;
    CoreBook* b = book();
    CorePackage* package = b ? b->pack() : nullptr;
    try {
        exp::Parser parser(expression_->parsed(), package);
        parser.parse();
        if (!parser.dependsOn(changed)) return;
    } catch (const exp::FormulaError&) {
        // A formula that does not parse uses no name.
        return;
    }
    // Measured anew (what setMetrics does), once. A field laid out stands
    // at the width its line's last layout measured: a shown text that grew
    // or shrank moves the rest of the line, and what follows through the
    // chain, as an edit of the line would. One not laid out yet waits for
    // its text's first layout.
    const double width = widthMetricsInstant();
    AbsLine* l = line();
    Cell* c = cell();
    // An edge height of 0 counts as not laid out yet. If the text goes from 6 to 12 wide, the line
    // is marked and the cell shifted; if another value has the same width, layout is skipped and
    // only the repaint below shows it.
    if (l && c && edgeH() > 0 && width != edgeW()) {
        l->layoutChanged();
        c->shift33(nullptr);
    }
    if (viewRoot() && c) c->repaint();
    // Sent even when the width stayed the same, because dependants read the value and not its
    // size.
    if (hasName() && package) package->propagateDown(name_);
}

std::string ExpToken::displayText() const {
    if (!expression_) return Undefined::UNDEFINED()->string();
    try {
        return expression_->string();
    } catch (const exp::FormulaError&) {
        return Undefined::UNDEFINED()->string();
    }
}

std::u16string ExpToken::string() const { return Utf::toUtf16(displayText()); }

// Differs from displayText() for a field without a formula: the result here is empty, not the
// undefined value's text. A failing formula gives the undefined text in both.
std::u16string ExpToken::stringUnformated() const {
    if (!expression_) return std::u16string();
    try {
        return Utf::toUtf16(expression_->stringUnformated());
    } catch (const exp::FormulaError&) {
        return Utf::toUtf16(Undefined::UNDEFINED()->stringUnformated());
    }
}

Ref<TokenGroup> ExpToken::group() { return TokenGroup::newTokenGroupSingle(this); }

// Ranges such as 0 to 0 or 1 to 1 also give null, so a caller must test the result.
Ref<VisibleToken> ExpToken::subToken(int32_t from, int32_t to) {
    if (from == 0 && to == 1) return Ref<VisibleToken>(this);
    return nullptr;
}

void ExpToken::setMetrics() { (void)widthMetricsInstant(); }

double ExpToken::wPSpaceDyna(const Cell& cell) const {
    CorePackage* p = pack();
    if (!p) return kNoPackageWidth;
    return p->fontManager()->widthMetricsTRUE(fontNameInherited(cell), string(), Transform::measureTransform(),
                                              fontSizeInherited(cell));
}

VisibleToken::LineMeasures ExpToken::lineMeasuresUnder(const LineKey& line) const {
    // A line's walk changes no value a formula reads: the text shown for
    // the height is the one shown for the width.
    if (!line.fonts) return {kNoPackageHeight, kNoPackageAscent, kNoPackageWidth, false};
    const auto m = line.fonts->measures(walkFace(line), string());
    return {m.height, m.ascent, m.width, false};
}

double ExpToken::locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext&) const {
    return offset * widthMetricsInstant();
}

PointDouble ExpToken::pCursor(bool right) const {
    const AbsLine* l = line();
    const double y = l ? l->boundary().h() / 2.0 : 0.0;
    const double x = right ? edgeX2() : edgeX();
    return stackFormYesRotation().point(x, y);
}

// Only the horizontal distance counts, and a tie goes after the field. With edges at 10 and 50, x
// = 29 gives offset 0 and x = 30 gives 1.
void ExpToken::takeCursorAtFormat(TokenRef& ref, double x, double) {
    const PointDouble left = pCursor(false);
    const PointDouble right = pCursor(true);
    ref.set(this, x - left.x() < right.x() - x ? 0 : 1);
}

void ExpToken::takeCursorAtLineFormat(TokenRef& ref, double x) { ref.set(this, x < boundary().xMid() ? 0 : 1); }

// refA alone decides the edge. With no line above, both refs stay as they are.
void ExpToken::upCursor(TokenRef& refA, TokenRef& refB) {
    const double x = refA.offset() != 0 ? edgeX2() : edgeX();
    if (AbsLine* l = line())
        if (AbsLine* p = l->prevLine()) p->upKey(x, refA, refB);
}

void ExpToken::downCursor(TokenRef& refA, TokenRef& refB) {
    const double x = refA.offset() != 0 ? edgeX2() : edgeX();
    if (AbsLine* l = line())
        if (AbsLine* n = l->nextLine()) n->downKey(x, refA, refB);
}

void ExpToken::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    const AbsLine* l = line();
    // In a visible line the line's ascent is used instead of the field's own, so the text is
    // placed by the same measure as the line.
    const double ascent =
        l && l->isVisibleLine() ? static_cast<const VisibleLine*>(l)->ascentCached() : ascentMetricsInstant();
    gc.drawString(string(), edgeRect(), *this, fontColorInherited().value_or(supp::ZrtColor(0, 0, 0, 255)), ascent);
}

void ExpToken::printMid(sys::util::TabbedStream& s) const {
    s.write("ExpToken");
    if (!name_.empty()) {
        s.write(" \"");
        s.write(name_);
        s.write("\" ");
    }
    s.write("[");
    if (expression_) {
        s.write(expression_->shortName());
        s.write(":");
        expression_->printMid(s);
    }
    s.write("]");
}

// The type is checked before anything is changed. The name is copied without registering it; that
// is left to addYourExp(). The copied formula must get this field as parent, or it would not reach
// its package through the clone.
void ExpToken::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const ExpToken*>(&source);
    if (!src) throw sys::util::TypeError("ExpToken::setCloneValues");
    BlackToken::setCloneValues(source);
    name_ = src->name_;
    if (src->expression_) {
        expression_ = cloneOf(*src->expression_);
        expression_->parent(this);
    }
}

// name_ is cleared directly and not through name(), so no package is told; this fits a field that
// is not registered yet.
void ExpToken::postSerialize() {
    BlackToken::postSerialize();
    if (expression_) expression_->parent(this);
    name_.clear();
}

}  // namespace zarto::doc::core
