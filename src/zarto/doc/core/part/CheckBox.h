#pragma once
// The check-box part: a named value holder whose value is true, false,
// undefined or a formula over the package's named values. It shows a cross
// when its value is true and a light tint when it is undefined; a click
// toggles it, a radio group sets it.
#include <string>

#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/part/SinglePart.h"
#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/core/value/ValueHolder.h"

namespace zarto::doc::core {

class CheckBox : public SinglePart, public ValueHolder {
public:
    // The zero rectangle in a frame, "CBS1"; no identifier, name or value:
    // the reader or the copy step gives them.
    CheckBox();
    // The box, its inner boundary and its frame share one heap block (sys::util::CompanionBlock).
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;
    // A new check box over the corners, with an identifier.
    static Ref<CheckBox> brandNew(double x, double y, double x2, double y2);

    std::string_view idPrefix() const override { return "check"; }
    std::string_view shortName() const override { return "CheckBox"; }

    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    // The value itself; a formula is not evaluated here.
    Ref<DataType> value() const override { return value_; }
    // For the readers, before the box joins a package: stores the value
    // and becomes its holder.
    void value(Ref<DataType> v);
    // Replaces the value and lets the package react: the box leaves and
    // joins the registry again (a formula leaves or joins the formula
    // list), then its name's change is handed on.
    void setValue(Ref<DataType> v);
    // True becomes the shared false value; anything else (false, undefined,
    // a formula) the shared true value.
    void toggle();
    // Whether the value is a true truth value (the shared one or a copy).
    bool isChecked() const;

    // The editing rights; "CBS1" unless the document says otherwise.
    const CheckboxSecurity& rights() const { return *rights_; }
    // Raises InvalidArgument for none: a check box always has rights.
    void rights(Ref<const CheckboxSecurity> rights);

    // A formula that uses the changed name repaints the box and hands the
    // box's own name on; a formula that does not parse is reported (E062).
    void propagateDown(const std::string& changed) override;

    // Painted only with its painted right.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // The fill, then the tint for an undefined value or the cross for a
    // true one. A formula that fails shows neither.
    void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // A cross over the frame's inside, when the line shows at all.
    void paintCheck(sys::central::AbsGraphicContext& gc);
    // The tint that shows an undefined value: each channel of the line
    // colour moved six sevenths of the way to white, opaque.
    static supp::ZrtColor undefinedTint(const supp::ZrtColor& line);

    // Registers the box as a named value, and as a formula holder when its
    // value is a formula.
    void addYourExp(CorePackage& package) override;
    // A check box holds no text.
    void addYourExpOutsideTexts(CorePackage& package) override { addYourExp(package); }
    void removeYourExp(CorePackage& package) override;
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;
    // CheckBox "name" [kind:value]
    void printMid(sys::util::TabbedStream& s) const override;

    Ref<CoreComponent> newClone() const override { return makeRef<CheckBox>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    std::string name_;
    Ref<DataType> value_;
    Ref<const CheckboxSecurity> rights_;
};

}  // namespace zarto::doc::core
