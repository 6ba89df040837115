#pragma once
// The selection of a rectangle, an ellipse or a line.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class TwoPointSelection : public RectBasedSelection {
public:
    explicit TwoPointSelection(doc::core::Ref<doc::core::Part> part = nullptr) : RectBasedSelection(std::move(part)) {}
    std::string_view shortName() const override { return "TwoPointSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<TwoPointSelection>();
    }
};

}  // namespace zarto::tool::sel
