#pragma once
// The selection of one part inside the marquee. What the operations need of
// it so far: its part and repainting it in a book panel. The handles and the
// marquee come with the selection tools.
#include "zarto/doc/core/tree/Part.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::sel {

class PartSelection : public sys::actions::Tooltip {
public:
    explicit PartSelection(doc::core::Ref<doc::core::Part> part) : part_(std::move(part)) {}

    doc::core::Part* part() const { return part_.get(); }

    using Tooltip::repaint;
    // Marks the part's area dirty in the panel.
    void repaint(app::inter::AppBookPanel_I* panel) override {
        if (part_) part_->repaint(panel);
    }

    // Any selection shows the selection tool as the chosen one.
    bool isSelectionTool() const override { return true; }
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "PartSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<PartSelection>(nullptr);
    }

private:
    doc::core::Ref<doc::core::Part> part_;
};

}  // namespace zarto::tool::sel
