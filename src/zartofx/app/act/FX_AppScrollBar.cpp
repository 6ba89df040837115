/*
 * Turns the value changes of a toolkit scroll bar into pans of the view and lines for the
 * recorder. The first change after a mouse release starts a pan and later ones continue it, with
 * `newScroll_` carrying that state between the release filter and `valueChanged`. `listening_`
 * mutes both while `setScrollX` moves the bar itself.
 */
#include "zartofx/app/act/FX_AppScrollBar.h"

#include <QEvent>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/app/core/FxPixels.h"

namespace zartofx::app::act {

namespace {

// A mouse release over the bar ends the pan.
class ReleaseFilter : public QObject {
public:
    ReleaseFilter(QObject* parent, bool& newScroll, const bool& listening)
        : QObject(parent), newScroll_(newScroll), listening_(listening) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && listening_) newScroll_ = true;
        return false;
    }

private:
    // References to the action's own fields, so the filter sees the current listening state and
    // its write reaches `valueChanged`.
    bool& newScroll_;
    const bool& listening_;
};

}  // namespace

FX_AppScrollBar::FX_AppScrollBar(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                                 const std::string& tooltip, Qt::Orientation orientation)
    : FX_AbsAction(owner, name, {}, eventId, tooltip),
      scrollBar_(new QScrollBar(orientation)),
      axisCode_(orientation == Qt::Horizontal ? kHorizontal : kVertical) {
    QScrollBar* bar = scrollBar_.get();
    QObject::connect(bar, &QScrollBar::valueChanged, bar,
                     [this](int v) { fromToolkit("scroll", [this, v] { valueChanged(v); }); });
    releaseFilter_ = new ReleaseFilter(bar, newScroll_, listening_);
    bar->installEventFilter(releaseFilter_);
    addXListeners();
}

FX_AppScrollBar::~FX_AppScrollBar() { removeXListeners(); }

void FX_AppScrollBar::addXListeners() { listening_ = true; }

void FX_AppScrollBar::removeXListeners() { listening_ = false; }

void FX_AppScrollBar::valueChanged(int value) {
    if (!listening_) return;
    auto* actions = owner() ? owner()->userActions() : nullptr;
    if (!actions) return;
    // The recorder's kinds: 1 (start) and 2 (value) for the horizontal bar,
    // 3 and 4 for the vertical one.
    const int32_t start = axisCode_ == 77 ? 1 : 3;
    auto& recorder = zarto::sys::util::AbsLogger::eventLogger();
    auto record = [&](int32_t kind) { recorder.printScrollData({eventId(), kind, value}, kind); };
    // Horizontal changes to 40 and then 55 in one pan record kind 1 and kind 2 with 40, then kind
    // 2 with 55. A start is recorded after the core call, a continuation before it.
    if (newScroll_) {
        newScroll_ = false;
        actions->scroll(value, axisCode_);
        record(start);
        record(start + 1);
    } else {
        record(start + 1);
        actions->scrollContinue(value, axisCode_);
    }
}

void FX_AppScrollBar::setScrollX(int64_t value, int64_t visible, int64_t minimum, int64_t total) {
    QScrollBar* bar = scrollBar_.get();
    if (!bar) return;
    // A new range or value makes the toolkit emit `valueChanged` at once, which would pan the view
    // again if the bar still listened.
    removeXListeners();
    // A total of 0 or less (a negative visible extent) would divide by 0.
    if (visible >= total || total <= 0) {
        bar->setEnabled(false);
    } else {
        bar->setEnabled(false);
        // The product of two extents may need more than 64 bits.
        const int64_t range = total - visible;
        // The page step is the visible share of the range: 200 visible of 1000 gives a range of
        // 800 and a step of 200 * 800 / 1000 = 160.
        const __int128 thumb = static_cast<__int128>(visible) * range / total;
        // The range goes in before the value, because the toolkit clamps a value to the range in
        // force.
        bar->setRange(core::saturatedInt(minimum), core::saturatedInt(range));
        bar->setValue(core::saturatedInt(value));
        bar->setPageStep(core::saturatedInt(static_cast<int64_t>(thumb)));
        bar->setEnabled(true);
    }
    addXListeners();
}

}  // namespace zartofx::app::act
