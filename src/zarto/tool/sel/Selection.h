#pragma once
// The base of the selection tips: the part, page and handle selections and
// the marquee. A press that such a tip does not take itself leaves it for
// the tool's default tip, recorded, and that tip handles the same press.
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::sel {

class Selection : public sys::actions::Tooltip {
public:
    // Any selection shows the selection tool as the chosen one.
    bool isSelectionTool() const override { return true; }
    // A recorded switch to the default tip, which then takes the press.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    // Shows itself.
    void takeFocus() override { repaint(); }

    // The main window's console, or none outside a window.
    app::inter::AppConsole_I* console() const;

protected:
    Selection() = default;

    // The agent of a selection of parts: the books (1), the parts (2), the
    // pages (5); none for the text levels, another code, or no pages.
    static std::unique_ptr<sys::actions::AbsActionAgent> partsStyleAgent(
        int32_t level, const std::vector<doc::core::Ref<doc::core::CoreBook>>& books,
        const std::vector<doc::core::Part*>& parts, const std::vector<doc::core::Ref<doc::core::CorePage>>& pages);
};

}  // namespace zarto::tool::sel
