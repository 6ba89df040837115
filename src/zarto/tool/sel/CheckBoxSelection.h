#pragma once
// The selection of a check box: a rectangle-based selection with its own label.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class CheckBoxSelection : public RectBasedSelection {
public:
    explicit CheckBoxSelection(doc::core::Ref<doc::core::Part> part = nullptr) : RectBasedSelection(std::move(part)) {}
    std::string_view shortName() const override { return "CheckBoxSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<CheckBoxSelection>();
    }
};

}  // namespace zarto::tool::sel
