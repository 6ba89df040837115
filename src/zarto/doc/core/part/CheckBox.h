#pragma once
// The check-box part: a named value holder whose value is a truth value or a
// formula. What the document tree needs of it so far: its kind, its frame,
// its registration as a named value and its editing rights.
#include <string>

#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/part/SinglePart.h"
#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/core/value/ValueHolder.h"

namespace zarto::doc::core {

class CheckBox : public SinglePart, public ValueHolder {
public:
    CheckBox();
    // A new check box over the corners, with a frame and an identifier.
    static Ref<CheckBox> brandNew(double x, double y, double x2, double y2);

    std::string_view idPrefix() const override { return "check"; }

    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    Ref<DataType> value() const override { return value_; }
    void value(Ref<DataType> v) { value_ = std::move(v); }
    // The editing rights; "CBS1" unless the document says otherwise.
    const CheckboxSecurity& rights() const { return *rights_; }
    // Raises InvalidArgument for none: a check box always has rights.
    void rights(Ref<const CheckboxSecurity> rights);

    // Painted only with its painted right.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;

    // Registers the box as a named value, and as a formula holder when its
    // value is a formula.
    void addYourExp(CorePackage& package) override;
    void removeYourExp(CorePackage& package) override;

    Ref<CoreComponent> newClone() const override { return makeRef<CheckBox>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    std::string name_;
    Ref<DataType> value_;
    Ref<const CheckboxSecurity> rights_;
};

}  // namespace zarto::doc::core
