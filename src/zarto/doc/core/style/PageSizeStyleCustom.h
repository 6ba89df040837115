#pragma once
// Any page size other than a standard one in portrait or landscape; its
// stored measures are the page's, whatever the orientation says.
#include "zarto/doc/core/style/AbsPageSizeStyle.h"

namespace zarto::doc::core {

class PageSizeStyleCustom final : public AbsPageSizeStyle {
public:
    // An empty style, as newClone makes.
    PageSizeStyleCustom() = default;
    PageSizeStyleCustom(std::string sizeName, std::string sizeText, int32_t orientation, double width, double height)
        : AbsPageSizeStyle(std::move(sizeName), std::move(sizeText), orientation, width, height) {}

    // Another custom style with the same stored measures.
    bool sameChoice(const AbsPageSizeStyle& other) const override {
        return other.isCustom() && other.width() == width() && other.height() == height();
    }
    bool isCustom() const override { return true; }
    double pHeight() const override { return height(); }
    double pWidth() const override { return width(); }
    Ref<CoreComponent> newClone() const override { return makeRef<PageSizeStyleCustom>(); }
};

}  // namespace zarto::doc::core
