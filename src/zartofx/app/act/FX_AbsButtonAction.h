#pragma once
// A command shown as a toolbar button and, where the command class makes one,
// as a menu item: both run the same protocol and are enabled together.
#include <QAction>
#include <QPushButton>

#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

// The placeholder key stroke some commands pass; no accelerator is installed.
struct DUMMY_ToolkitKeyStroke {};

class FX_AbsButtonAction : public FX_AbsAction {
public:
    QPushButton* fxButton() const { return fxButton_.get(); }
    QAction* menuItem() const { return menuItem_.get(); }

    // Button and menu item always together. Only this changes the two
    // states, so a refresh that leaves them as they are touches no widget
    // (and, inline, costs the caller no call).
    void setEnabled(bool flag) override {
        if (flag != enabled_) changeEnabled(flag);
    }
    // Minimum, maximum and preferred size all size by size.
    void setSquare(int size);
    QWidget* fxNode() const override { return fxButton_.get(); }
    // The recorder's action record for the press (written only while it is on).
    void prePrintActionData() override;

protected:
    FX_AbsButtonAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, fx::FX_ImageView icon,
                       int eventId, const std::string& tooltip, DUMMY_ToolkitKeyStroke = {});
    // For a command that stands in a menu only and is made anew often (at
    // every refresh): no button is made, as making one costs more than the
    // rest of the command.
    struct MenuOnly {};
    FX_AbsButtonAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, int eventId, MenuOnly)
        : FX_AbsAction(owner, text, {}, eventId, "") {}

    // For a command that stands in a menu: a menu item with the command's
    // text, running the protocol.
    void makeMenuItem();
    // For a command that stands in a menu only: the button goes.
    void dropButton() { fxButton_.reset(nullptr); }
    // For a command whose menu item is of its own kind (a check item).
    void menuItem(QAction* item) { menuItem_.reset(item); }

private:
    void changeEnabled(bool flag);

    core::FxOwned<QPushButton> fxButton_;
    core::FxOwned<QAction> menuItem_;
    bool enabled_ = true;
};

}  // namespace zartofx::app::act
