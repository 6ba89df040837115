#pragma once
// The selection of a path: the nine frame handles, then one handle on every
// point of the path in the path's order. The frame handles stand 10 pixels
// outside the frame, clear of the point handles on it.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class PathSelection : public PartSelection {
public:
    static constexpr int32_t kOffset = 10;

    explicit PathSelection(doc::core::Ref<doc::core::Path> path = nullptr);

    int32_t childOffset() const override { return kOffset; }
    int32_t offset() const override { return kOffset; }
    std::string_view shortName() const override { return "PolylineSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PathSelection>(); }
};

}  // namespace zarto::tool::sel
