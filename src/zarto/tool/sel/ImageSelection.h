#pragma once
// The selection of an image: every drag of a frame handle keeps the
// picture's ratio, whatever the modifier keys say.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class ImageSelection : public RectBasedSelection {
public:
    explicit ImageSelection(doc::core::Ref<doc::core::Part> part = nullptr) : RectBasedSelection(std::move(part)) {}
    bool shouldPreserveAspect() const override { return true; }
    bool canCut() const override { return true; }
    // The image part, and its picture as the clipboard's image.
    void copyAction() override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<ImageSelection>(); }
};

}  // namespace zarto::tool::sel
