#include "zartofx/app/act/FX_AbsListBox.h"

#include <QEvent>
#include <QMouseEvent>

#include "zarto/app/core/EventLogger.h"

namespace zartofx::app::act {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void(int)> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // A double click arrives as a press, then a double-click press.
        if (e->type() == QEvent::MouseButtonPress) onClick_(1);
        if (e->type() == QEvent::MouseButtonDblClick) onClick_(2);
        return false;
    }

private:
    std::function<void(int)> onClick_;
};

// Sees a press before the list's own handling (and before the click
// handler), so the command acts on the entry under the mouse.
class CurrentUnderMouse : public QObject {
public:
    explicit CurrentUnderMouse(QListWidget* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            list_->setCurrentItem(list_->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
        return false;
    }

private:
    QListWidget* list_;
};

}  // namespace

void FX_AbsListBox::currentFollowsPress() { list()->viewport()->installEventFilter(new CurrentUnderMouse(list())); }

FX_AbsListBox::FX_AbsListBox(zarto::app::inter::AppMainWindow_I* owner, int eventId)
    : FX_AbsAction(owner, "", {}, eventId, "") {
    auto* l = new QListWidget;
    fxObject(l);
    l->viewport()->installEventFilter(new ClickFilter(l, [this](int count) {
        pending_ = count;
        fromToolkit("list", [this] { actionPerformed(list()); });
    }));
}

void FX_AbsListBox::logEvent(int, int, int, const std::string&, int, int) {
    zarto::sys::util::AbsLogger::eventLogger().printListboxData(5555, 5555, eventId(), chosenText_, level(),
                                                                clickCount_);
}

}  // namespace zartofx::app::act
