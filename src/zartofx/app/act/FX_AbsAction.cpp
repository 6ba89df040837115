/*
 * Runs a command in a fixed order under the owner's recursive lock: first recorder step, work,
 * second recorder step, then the refresh of the action's own root or, without one, of the owner.
 * The guard lives for the whole call, so a throwing step releases the lock too.
 */
#include "zartofx/app/act/FX_AbsAction.h"

#include <cstdio>
#include <exception>
#include <mutex>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zartofx/app/core/FX_AbsAppComposite.h"

namespace zartofx::app::act {

namespace {

// The owner's lock, or none for a window that has none (a bare stand-in).
class OwnerLock {
public:
    explicit OwnerLock(zarto::app::inter::AppMainWindow_I* w) : m_(w ? w->uiLock() : nullptr) {
        if (m_) m_->lock();
    }
    // A copy would unlock the mutex a second time.
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;
    ~OwnerLock() {
        if (m_) m_->unlock();
    }

private:
    std::recursive_mutex* m_;
};

}  // namespace

FX_AbsAction::FX_AbsAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, fx::FX_ImageView icon,
                           int eventId, const std::string& tooltip)
    : eventId_(eventId), tooltipText_(tooltip), icon_(std::move(icon)), owner_(owner) {
    label(text);
}

void FX_AbsAction::actionPerformed(QObject* event) {
    const OwnerLock lock(owner_);
    prePrintActionData();
    myActionPerformed(event);
    logEvent(4444, 5555, eventId_, "XXXX", level_, -88);
    // `changedByCommand` is asked after the work, so it can answer for the run just made.
    if (auto* root = updateRoot())
        root->updateUI();
    else if (owner_)
        owner_->updateUIFor(changedByCommand());
}

bool FX_AbsAction::bookOpen() const { return owner_ && owner_->bookOpen(); }

void FX_AbsAction::fromToolkit(const char* what, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s failed: %s\n", what, e.what());
    } catch (...) {
        // The function is noexcept: an exception of another type getting past here would end the
        // program.
        std::fprintf(stderr, "%s failed\n", what);
    }
}

}  // namespace zartofx::app::act
