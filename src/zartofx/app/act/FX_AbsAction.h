#pragma once
// The base of every control the user operates. It fixes the command
// protocol: under the owner's lock the command's work, then the refresh of
// its root, so that every control shows the state the core's can-queries
// give after the command.
#include <functional>
#include <string>

#include "zartofx/app/core/FX_AppElement.h"
#include "zartofx/app/fx/FX_ImageView.h"

class QObject;

namespace zartofx::app::core {
class FX_AbsAppComposite;
}

namespace zartofx::app::act {

class FX_AbsAction : public core::FX_AppElement {
public:
    int eventId() const { return eventId_; }
    const std::string& tooltipText() const { return tooltipText_; }
    const fx::FX_ImageView& icon() const { return icon_; }
    zarto::app::inter::AppMainWindow_I* owner() const { return owner_; }
    int level() const { return level_; }
    void level(int l) { level_ = l; }

    // The command protocol. An exception from the work or the refresh goes
    // on to the caller with the lock released; the toolkit handlers pass
    // through `fromToolkit`, which keeps it out of the event loop.
    virtual void actionPerformed(QObject* event);
    // The toolkit control; families with a field of their own answer it.
    virtual QWidget* fxControl() const { return fxNode(); }
    // Second recorder step; the lists write their own record.
    virtual void logEvent(int x, int y, int eventId, const std::string& text, int level, int extra) {}
    // The command's work.
    virtual void myActionPerformed(QObject* event) {}
    // First recorder step.
    virtual void prePrintActionData() {}
    virtual void setEnabled(bool flag) {}
    // The composite refreshed after the command; none means the owner.
    virtual core::FX_AbsAppComposite* updateRoot() const { return nullptr; }
    // The kinds of state the command just run can have changed, for the
    // owner's refresh after it: all, unless the command knows fewer.
    virtual zarto::app::inter::RefreshKinds changedByCommand() const { return zarto::app::inter::refresh::kAll; }
    // A package is open in the owner's window.
    bool bookOpen() const;
    // The owner's window (controls in dialogs belong to the main window too).
    zarto::app::inter::AppMainWindow_I* win() const override { return owner_; }

    // Runs a toolkit handler: an exception is reported on standard error and
    // goes no further, so the event loop and the program go on.
    static void fromToolkit(const char* what, const std::function<void()>& handler) noexcept;

protected:
    FX_AbsAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, fx::FX_ImageView icon, int eventId,
                 const std::string& tooltip);

private:
    int eventId_;
    std::string tooltipText_;
    fx::FX_ImageView icon_;
    zarto::app::inter::AppMainWindow_I* owner_;  // not owned
    int level_ = 0;
};

}  // namespace zartofx::app::act
