#include "zarto/doc/core/part/CheckBox.h"

#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

CheckBox::CheckBox() : rights_(CheckboxSecurity::defaultSecurity()) {}

Ref<CheckBox> CheckBox::brandNew(double x, double y, double x2, double y2) {
    auto box = makeRef<CheckBox>();
    box->boundary(makeRef<FrameBoundary>(box.get(), makeRef<RectBoundary>(box.get(), x, y, x2, y2)));
    box->setUUID();
    return box;
}

void CheckBox::rights(Ref<const CheckboxSecurity> rights) {
    if (!rights) throw sys::util::InvalidArgument("CheckBox::rights: none given");
    rights_ = std::move(rights);
}

void CheckBox::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (rights_->rightB()) SinglePart::paint(gc, clip);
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

void CheckBox::setCloneValues(const CoreComponent& source) {
    auto* src = dynamic_cast<const CheckBox*>(&source);
    if (!src) throw sys::util::TypeError("CheckBox::setCloneValues");
    SinglePart::setCloneValues(source);
    name_ = src->name_;
    rights_ = src->rights_;
    if (src->value_) value_ = refCast<DataType>(src->value_->cloneZRT());
    if (value_) value_->parent(this);
}

}  // namespace zarto::doc::core
