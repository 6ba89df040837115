#pragma once
// A list: every mouse click on it, any button and click count, runs the
// command protocol; the concrete list decides what a single and a double
// click mean.
#include <QListWidget>
#include <string>

#include "zartofx/app/act/FX_AbsAction.h"

namespace zartofx::app::act {

class FX_AbsListBox : public FX_AbsAction {
public:
    QListWidget* list() const { return qobject_cast<QListWidget*>(fxObject()); }
    int clickCount() const { return clickCount_; }
    const std::string& chosenText() const { return chosenText_; }
    // Fills the list.
    virtual void initValues() = 0;
    // The list's own record for the recorder; the protocol's values are ignored.
    void logEvent(int, int, int, const std::string&, int, int) override;

protected:
    // `initValues` is the concrete list's: the concrete constructor calls
    // `init` once the list can be filled.
    FX_AbsListBox(zarto::app::inter::AppMainWindow_I* owner, int eventId);
    void init() { initValues(); }
    // A press makes the entry under the mouse the current one (none off the
    // entries) before the command reads it.
    void currentFollowsPress();
    // The click count of the click being handled, for `myActionPerformed`.
    int pendingClickCount() const { return pending_; }
    void clickCount(int n) { clickCount_ = n; }
    void chosenText(std::string t) { chosenText_ = std::move(t); }

private:
    int clickCount_ = 0;
    int pending_ = 0;
    std::string chosenText_;
};

}  // namespace zartofx::app::act
