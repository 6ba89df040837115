#pragma once
// Graphic style of everything painted as a shape: fill colour, line colour,
// line thickness and opacity. Unset properties hold sentinels and are taken
// from the book's default graphic style.
#include <optional>
#include <string>

#include "zarto/doc/core/style/Style.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {

class GraphStyle final : public Style {
public:
    static constexpr double UNSET_LINE_THICKNESS = -88.0;
    static constexpr double UNSET_OPACITY = -55.0;

    // The interned style with these values.
    static Ref<const GraphStyle> newGraphStyle(std::optional<supp::ZrtColor> fillColor,
                                               std::optional<supp::ZrtColor> lineColor, double lineThickness,
                                               double opacity);

    // Every property unset: new pages and the parts the creation tools make.
    static const Ref<const GraphStyle>& nullStyle();
    // White fill, black line 1.0, opacity 0.0: the page frames of the views.
    static const Ref<const GraphStyle>& frameStyle();
    // White fill, black line 0.0, opacity 0.0: pasted images, old clip paths.
    static const Ref<const GraphStyle>& clearStyle();
    // White fill, black line 2.0, opacity 1.0: the defaults of a new book.
    static const Ref<const GraphStyle>& defaultStyle();

    static InternTable<GraphStyle>& existingStyles() { return immortalTable<GraphStyle>(); }
    static void initWriteFlag();

    // An empty style (no colours, both numbers 0.0), as newClone makes.
    GraphStyle() : lineThickness_(0.0), opacity_(0.0) {}
    // A style outside the table (a copy rebuilt from serialised data);
    // getExistingStyle gives the registered equal one.
    GraphStyle(std::optional<supp::ZrtColor> fillColor, std::optional<supp::ZrtColor> lineColor, double lineThickness,
               double opacity)
        : fillColor_(fillColor), lineColor_(lineColor), lineThickness_(lineThickness), opacity_(opacity) {}
    GraphStyle(const GraphStyle&) = default;
    GraphStyle(GraphStyle&&) noexcept = default;
    GraphStyle& operator=(const GraphStyle&) = delete;
    ~GraphStyle() override { unregister(*this); }

    const std::optional<supp::ZrtColor>& fillColor() const { return fillColor_; }
    const std::optional<supp::ZrtColor>& lineColor() const { return lineColor_; }
    double lineThickness() const { return lineThickness_; }
    double opacity() const { return opacity_; }

    // Each property as a one-member set; Undefined when unset.
    StyleValuesSet fillColorSet() const;
    StyleValuesSet lineColorSet() const;
    StyleValuesSet lineThicknessSet() const;
    StyleValuesSet opacitySet() const;

    // "2.0pt"; the sentinel is written like any other number.
    std::string lineThicknessToSVG() const;

    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    std::string toString() const override;
    using Style::toString;
    Ref<const Style> getExistingStyle() const override;
    const GraphStyle* asGraphStyle() const override { return this; }
    std::string_view shortName() const override { return "GraphStyle"; }
    Ref<CoreComponent> newClone() const override { return makeRef<GraphStyle>(); }

private:
    struct Presets;
    static const Presets& presets();

    std::optional<supp::ZrtColor> fillColor_;
    std::optional<supp::ZrtColor> lineColor_;
    double lineThickness_;
    double opacity_;
};

}  // namespace zarto::doc::core
