#pragma once
// The style of a run of characters; every text token carries one. The
// all-unset preset is kept outside the interning table.
#include "zarto/doc/core/style/TextStyle.h"

namespace zarto::doc::core {

class FragmentStyle : public TextStyle {
public:
    using Values = TextValues;

    // A blank, unregistered style (no font name, zero values) for the clone protocol.
    FragmentStyle() = default;
    // A serialised copy: equal values, a new id, not registered.
    FragmentStyle(const FragmentStyle&) = default;
    FragmentStyle(FragmentStyle&&) noexcept = default;
    ~FragmentStyle() override { Style::unregister(*this); }

    static InternTable<FragmentStyle>& existingStyles() { return immortalTable<FragmentStyle>(); }
    // The all-unset style ("X", no colour, 77, -1.0, 87.0, 88.0); never registered.
    static const Ref<const FragmentStyle>& nullStyle();

    // The interned fragment style with these values.
    static Ref<const FragmentStyle> newFragmentStyle(const std::string& fontName,
                                                     const std::optional<supp::ZrtColor>& fontColor, int32_t underline,
                                                     double fontSize, double wordSpace, double charSpace);
    // Clears the written flag of every registered fragment style (not of nullStyle).
    static void initWriteFlag() { Style::clearWriteFlags<FragmentStyle>(); }

    const Values& values() const { return textValues(); }

    // The underline code is always kept.
    Ref<const FragmentStyle> deriveCharSpace(double points) const;
    Ref<const FragmentStyle> deriveFontColor(const std::optional<supp::ZrtColor>& color) const;
    Ref<const FragmentStyle> deriveFontName(const std::string& name) const;
    Ref<const FragmentStyle> deriveFontSize(double points) const;
    Ref<const FragmentStyle> deriveWordSpace(double points) const;

    // nullStyle when all-unset, else the registered equal style, else this one registered.
    Ref<const Style> getExistingStyle() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<FragmentStyle>(); }

protected:
    Ref<const TextStyle> doDeriveCharSpace(double points) const override { return deriveCharSpace(points); }
    Ref<const TextStyle> doDeriveFontColor(const std::optional<supp::ZrtColor>& color) const override {
        return deriveFontColor(color);
    }
    Ref<const TextStyle> doDeriveFontName(const std::string& name) const override { return deriveFontName(name); }
    Ref<const TextStyle> doDeriveFontSize(double points) const override { return deriveFontSize(points); }
    Ref<const TextStyle> doDeriveWordSpace(double points) const override { return deriveWordSpace(points); }

private:
    friend class TextStyle;
    explicit FragmentStyle(Values values) : TextStyle(std::move(values)) {}
    static Ref<const FragmentStyle> internValues(Values values) {
        return Style::intern(FragmentStyle(std::move(values)));
    }
};

}  // namespace zarto::doc::core
