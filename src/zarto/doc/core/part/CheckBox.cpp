/*
 * Keeps a named truth value or formula, paints its state and passes changes on to formulas that
 * depend on its name. An edit goes through setValue, which takes the box out of the package's
 * registries, swaps the value and registers it again before the name's change is announced. A
 * formula's result is not stored: propagateDown only asks for a repaint, and paintSelf evaluates
 * the formula afresh. Registration depends on the kind of value held at that moment, so the value
 * must not change between removeYourExp and addYourExp except as setValue does it.
 */
#include "zarto/doc/core/part/CheckBox.h"

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::doc::core {

using supp::ZrtColor;

// Room for both boundaries is reserved behind the box; the constructor's makeRefIn calls name the
// box as their host. Memory from here must go back through the matching operator delete below.
void* CheckBox::operator new(std::size_t n) {
    return sys::util::CompanionBlock::allocate(n, {sizeof(RectBoundary), sizeof(FrameBoundary)});
}
void CheckBox::operator delete(void* p) noexcept { sys::util::CompanionBlock::deallocate(p); }

CheckBox::CheckBox() : rights_(CheckboxSecurity::defaultSecurity()) {
    boundary(makeRefIn<FrameBoundary>(this, this, makeRefIn<RectBoundary>(this, this, 0, 0, 0, 0)));
}

Ref<CheckBox> CheckBox::brandNew(double x, double y, double x2, double y2) {
    auto box = makeRef<CheckBox>();
    box->boundary().setCorners(x, y, x2, y2);
    box->setUUID();
    return box;
}

void CheckBox::rights(Ref<const CheckboxSecurity> rights) {
    if (!rights) throw sys::util::InvalidArgument("CheckBox::rights: none given");
    rights_ = std::move(rights);
}

void CheckBox::value(Ref<DataType> v) {
    value_ = std::move(v);
    // The shared values ignore the link; a formula finds its book through it.
    if (value_) value_->parent(this);
}

void CheckBox::setValue(Ref<DataType> v) {
    CorePackage* package = pack();
    // Must run while the old value is still in place, because removeYourExp looks at it to decide
    // whether a formula holder has to be taken off the list. A box outside a package just stores
    // the value.
    if (package) removeYourExp(*package);
    value(std::move(v));
    if (package) {
        addYourExp(*package);
        package->propagateDown(name_);
    }
}

bool CheckBox::isChecked() const {
    // The cast gives null for a missing value, an undefined one or a formula, so a formula counts
    // as unchecked even when it evaluates to true.
    auto* b = dynamic_cast<const Bool*>(value_.get());
    return b && b->bool_();
}

void CheckBox::toggle() { setValue(isChecked() ? Bool::FALSE() : Bool::TRUE()); }

void CheckBox::propagateDown(const std::string& changed) {
    // The box does not react to its own name, so a formula that mentions the box itself does not
    // set off another round when setValue or the last line here announces that name.
    if (changed == name_) return;
    auto* formula = dynamic_cast<const Expression*>(value_.get());
    if (!formula) return;
    CorePackage* package = pack();
    bool depends = false;
    try {
        exp::Parser parser(formula->parsed(), package);
        parser.parse();
        depends = parser.dependsOn(changed);
    } catch (const std::exception&) {
        sys::util::AbsLogger::logUserAndFile(
            sys::util::LogEntry(std::string("E062"), std::string("Parse checkbox expression exception")));
        return;
    }
    if (!depends) return;
    repaint();
    if (hasName() && package) package->propagateDown(name_);
}

void CheckBox::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (rights_->rightB()) SinglePart::paint(gc, clip);
}

ZrtColor CheckBox::undefinedTint(const ZrtColor& line) {
    // Integer division rounds down: channel 0 gives 1530 / 7 = 218, 100 gives 1630 / 7 = 232, and
    // 255 stays 255.
    auto tint = [](int32_t c) { return (6 * 255 + c) / 7; };
    return ZrtColor(tint(line.red()), tint(line.green()), tint(line.blue()), 255);
}

void CheckBox::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    if (opacityPartInherited() > 0.0)
        if (auto fill = fillColorAlpha()) gc.fillRect(boundary().extent(), *fill);
    // The value is evaluated once; a formula that fails to parse or to
    // evaluate shows no state at all rather than a wrong one.
    Ref<DataType> result;
    try {
        result = value_ ? value_->eval() : Ref<DataType>(Undefined::UNDEFINED());
    } catch (const std::exception&) {
        return;
    }
    if (!result) return;
    if (result->isUndefined()) {
        const FrameBoundary* frame = frameBoundary();
        auto line = lineColorPartInherited();
        if (frame && line) gc.fillRect(frame->rectInnerNormFormNotStacked(gc.tran(), gc.stack()), undefinedTint(*line));
    }
    if (result->bool_()) paintCheck(gc);
}

void CheckBox::paintCheck(sys::central::AbsGraphicContext& gc) {
    const FrameBoundary* frame = frameBoundary();
    auto line = lineColorPartInherited();
    if (!frame || !line) return;
    // Written as a negated test so that a NaN thickness is turned away along with zero and
    // negative ones.
    if (!(frame->normThicknessDisp(gc.tran(), gc.stack()) > 0)) return;
    const RectDouble r = frame->rectInnerNormFormNotStacked(gc.tran(), gc.stack());
    const double t = lineThicknessPartInherited();
    // The two diagonals of the inner rectangle: for corners (0, 0) and (10, 10) they run (0, 0) to
    // (10, 10) and (10, 0) to (0, 10).
    gc.drawLine(RectDouble(r.x, r.y, r.x2, r.y2), *line, t);
    gc.drawLine(RectDouble(r.x2, r.y, r.x, r.y2), *line, t);
}

void CheckBox::addYourExp(CorePackage& package) {
    package.addNamed(*this);
    if (value_ && value_->isExpression()) package.registry().addExpression(this);
    DocComposite::addYourExp(package);
}

void CheckBox::removeYourExp(CorePackage& package) {
    package.removeNamed(*this);
    if (value_ && value_->isExpression()) package.registry().removeExpression(this);
    DocComposite::removeYourExp(package);
}

void CheckBox::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeCheckBox(*this);
    DocComposite::writeZRT(writer);
}

void CheckBox::printMid(sys::util::TabbedStream& s) const {
    s.write("CheckBox \"");
    s.write(name_);
    s.write("\" [");
    if (value_) {
        s.write(value_->shortName());
        s.write(":");
        value_->printMid(s);
    }
    s.write("]");
}

void CheckBox::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CheckBox*>(&source);
    if (!src) throw sys::util::TypeError("CheckBox::setCloneValues");
    SinglePart::setCloneValues(source);
    name_ = src->name_;
    rights_ = src->rights_;
    // The clone gets its own copy, since value() makes the box the parent of what it stores; a
    // shared formula would end up pointing at the clone instead of the source. The rights are
    // const and can be shared.
    value(src->value_ ? refCast<DataType>(src->value_->cloneZRT()) : nullptr);
}

}  // namespace zarto::doc::core
