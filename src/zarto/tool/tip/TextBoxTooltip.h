#pragma once
// The creation tool for text frames: an empty cell with its first line.
#include "zarto/doc/core/part/Cell.h"
#include "zarto/tool/tip/RectBasedTooltip.h"

namespace zarto::tool::tip {

class TextBoxTooltip : public RectBasedTooltip {
public:
    TextBoxTooltip() = default;

    std::string_view shortName() const override { return "TextBoxTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<TextBoxTooltip>(); }
    bool isTextTool() const override { return true; }
    // The base's, then the cell's text measured and cached.
    doc::core::Ref<doc::core::Part> create(doc::core::CorePage& page, double x, double y, double x2,
                                           double y2) override;
    doc::core::Ref<doc::core::Part> createPart(doc::core::CorePage&, double x, double y, double x2,
                                               double y2) override {
        return doc::core::Cell::brandNew(x, y, x2, y2);
    }
};

}  // namespace zarto::tool::tip
