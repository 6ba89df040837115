#pragma once
// The default tip of a view: the selection of the book as a whole.
// Its gestures and commands come with its own issue; until then it is a
// tip that answers the base's neutral values.
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::sel {

class BookSelection : public sys::actions::Tooltip {
public:
    BookSelection() = default;

    // Any selection shows the selection tool as the chosen one.
    bool isSelectionTool() const override { return true; }
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    // Renames the book; the same name records nothing.
    void nameEnterPressed(const std::string& name) override;
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "BookSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<BookSelection>(); }
};

}  // namespace zarto::tool::sel
