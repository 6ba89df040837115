#pragma once
// One of the three standard paper sizes in portrait or landscape; stores the
// portrait measures and turns them with its orientation.
#include "zarto/doc/core/style/AbsPageSizeStyle.h"

namespace zarto::doc::core {

class PageSizeStyleStandard final : public AbsPageSizeStyle {
public:
    // An empty style (orientation 0), as newClone makes.
    PageSizeStyleStandard() = default;
    PageSizeStyleStandard(std::string sizeName, std::string sizeText, int32_t orientation, double width, double height)
        : AbsPageSizeStyle(std::move(sizeName), std::move(sizeText), orientation, width, height) {}

    // Another standard style of the same size name, whatever its orientation.
    bool sameChoice(const AbsPageSizeStyle& other) const override;
    bool isCustom() const override { return false; }
    // The longer side in portrait, the shorter in landscape; -99.0 otherwise.
    double pHeight() const override;
    // The shorter side in portrait, the longer in landscape; -99.0 otherwise.
    double pWidth() const override;
    Ref<CoreComponent> newClone() const override { return makeRef<PageSizeStyleStandard>(); }
};

}  // namespace zarto::doc::core
