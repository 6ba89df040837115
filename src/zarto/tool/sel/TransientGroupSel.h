#pragma once
// The marquee's frame selection: the part selection of its transient group,
// whose nine frame handles stand around all members, 10 pixels further out
// than the members' own (20 with a path among them), so they never sit on
// the members' handles. It is made once by the marquee and lives with it.
#include "zarto/tool/sel/PartSelection.h"
#include "zarto/tool/sel/TransientGroup.h"

namespace zarto::tool::sel {

class TransientGroupSel : public PartSelection {
public:
    static constexpr int32_t kOffset = 10;

    // A new group and boundary, and the frame handles on it.
    TransientGroupSel();
    ~TransientGroupSel() override;

    TransientGroup& group() const { return static_cast<TransientGroup&>(*part()); }
    // The marquee that holds it (its parent), or none.
    Marquee* marquee() const;

    // The page under the centre of the group's unrotated display rectangle.
    doc::core::CorePage* page() const override;
    int32_t offset() const override;
    // Every member goes to the page under its own centre.
    void repage() override;
    bool isFrameSelection() const override { return true; }
    std::string_view shortName() const override { return "TransientGroupSel"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<TransientGroupSel>();
    }
};

}  // namespace zarto::tool::sel
