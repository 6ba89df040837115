#pragma once
// The press chain's text step: a press on text the editing rights let the
// user select makes a text selection there and current at once; drags move
// its second end within the pressed chain of cells; the release keeps the
// selection (one undo step back to the tip before) or takes the switch back
// when the rights forbid what the gesture made. Double and triple clicks on
// the selection select the token or the line at its first end.
#include "zarto/doc/core/object/Ref.h"
#include "zarto/tool/sel/MouseHandler.h"

namespace zarto::tool::sel {

class TextHandler : public MouseHandler {
public:
    // The owner is the default tip whose press chain tries the handler.
    explicit TextHandler(sys::actions::Tooltip& owner);
    ~TextHandler() override;

    // The press, in display coordinates: false (nothing made) when the mode
    // lets no press start a text selection, no token lies under the point or
    // its cell refuses selection. Otherwise the new selection is current, the
    // handler is its own and it stays busy until the release.
    static bool trySelection(sys::actions::Tooltip& owner, const MouseEvent& e, double x, double y);

    TextSelection* selection() const { return selection_; }
    // The second end to the pointer: onto the token under it in the pressed
    // chain, else to the nearest point of the cell it was last tracked in.
    void trackMouse(double x, double y);
    // Whether what the gesture made may stay, by the mode and the first end's cell.
    bool canText() const;
    // The token at the first end (at its end the next one), whole.
    void mouseClickedDouble();
    // The first end's line without its opening paragraph token.
    void mouseClickedTriple();

    std::string_view shortName() const override { return "TextHandler"; }

protected:
    void dragged(const MouseEvent& e, double x, double y) override;
    void releasedAt(const MouseEvent& e, double x, double y) override;

private:
    // The lines between the earliest and the latest of the gesture's three references.
    void repaint() const;
    static void repaint(const doc::core::TokenRef& first, const doc::core::TokenRef& last);
    void paintNow() const;
    // Both ends anew over the tokens (the later end at the end of `last`).
    void selectWhole(doc::core::VisibleToken& first, doc::core::VisibleToken& last);
    // Whether the point falls on a token; its form coordinates in fx, fy.
    doc::core::VisibleToken* tokenAt(double x, double y, double& fx, double& fy) const;

    TextSelection* selection_ = nullptr;  // owns the handler
    // The switch run at the press; recorded or taken back at the release and
    // let go then (it holds the selection, which holds this handler).
    doc::core::Ref<op::app::ChangeTipOperation> tipSwitch_;
    doc::core::Ref<doc::core::TokenRef> anchor_, previous_, current_;
};

}  // namespace zarto::tool::sel
