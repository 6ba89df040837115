#pragma once
// The base of the selection tips: the part, page and handle selections and
// the marquee. A press that such a tip does not take itself leaves it for
// the tool's default tip, recorded, and that tip handles the same press.
//
// A tip that takes presses keeps the mouse handler of its gesture and
// hands it the gesture's drags and release; the next press replaces it.
#include <memory>

#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class Selection : public sys::actions::Tooltip {
public:
    ~Selection() override;

    // Any selection shows the selection tool as the chosen one.
    bool isSelectionTool() const override { return true; }
    // A recorded switch to the default tip, which then takes the press.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    // Handed to the gesture's handler; nothing without one.
    void mouseDragged(const MouseEvent& e, double x, double y) override;
    void mouseReleased(const MouseEvent& e, double x, double y) override;
    // Shows itself.
    void takeFocus() override { repaint(); }

    // The handler of the gesture in progress or last made, or none.
    MouseHandler* mouseHandler() const { return handler_.get(); }
    // Answers the handler given (none for none).
    template <class H>
    H* mouseHandler(std::unique_ptr<H> handler) {
        H* h = handler.get();
        handler_ = std::move(handler);
        return h;
    }

    // The check-box step of the press chains: a box under the point whose
    // rights let a click toggle it gives its handler; otherwise the step
    // declines and the current handler stays.
    bool tryCheckBox(const MouseEvent& e, double x, double y);

    // The main window's console, or none outside a window.
    app::inter::AppConsole_I* console() const;
    // The application's editing mode; outside a window the program's own
    // start mode, "Full".
    const doc::core::AppSecurity& appMode() const;
    // Whether the mode lets a press select pages and parts.
    bool canSelectParts() const;

protected:
    Selection();

    // The agent of a selection of parts: the books (1), the parts (2), the
    // pages (5); none for the text levels, another code, or no pages.
    static std::unique_ptr<sys::actions::AbsActionAgent> partsStyleAgent(
        int32_t level, const std::vector<doc::core::Ref<doc::core::CoreBook>>& books,
        const std::vector<doc::core::Part*>& parts, const std::vector<doc::core::Ref<doc::core::CorePage>>& pages);

private:
    std::unique_ptr<MouseHandler> handler_;
};

}  // namespace zarto::tool::sel
