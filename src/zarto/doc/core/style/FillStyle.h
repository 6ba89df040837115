#pragma once
// A fill colour and a fill value. No document element holds one; the
// writers clear its written flags with the other style classes.
#include <optional>
#include <string>

#include "zarto/doc/core/style/Style.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {

class FillStyle final : public Style {
public:
    // The interned style with these values.
    static Ref<const FillStyle> newFillStyle(std::optional<supp::ZrtColor> fillColor, double fill);

    static InternTable<FillStyle>& existingStyles() { return immortalTable<FillStyle>(); }
    static void initWriteFlag() { clearWriteFlags<FillStyle>(); }

    // An empty style (no colour, 0.0), as newClone makes.
    FillStyle() : fill_(0.0) {}
    // A style outside the table (a copy rebuilt from serialised data).
    FillStyle(std::optional<supp::ZrtColor> fillColor, double fill) : fillColor_(fillColor), fill_(fill) {}
    FillStyle(const FillStyle&) = default;
    FillStyle(FillStyle&&) noexcept = default;
    FillStyle& operator=(const FillStyle&) = delete;
    ~FillStyle() override { unregister(*this); }

    const std::optional<supp::ZrtColor>& fillColor() const { return fillColor_; }
    double fill() const { return fill_; }

    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // " Fill 1.0 Fill color #FFFFFF Rotation = ".
    std::string toString() const override;
    using Style::toString;
    Ref<const Style> getExistingStyle() const override { return reintern(*this); }
    std::string_view shortName() const override { return "FillStyle"; }
    Ref<CoreComponent> newClone() const override { return makeRef<FillStyle>(); }

private:
    std::optional<supp::ZrtColor> fillColor_;
    double fill_;
};

}  // namespace zarto::doc::core
