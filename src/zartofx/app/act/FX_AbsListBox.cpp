#include "zartofx/app/act/FX_AbsListBox.h"

#include <QEvent>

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

}  // namespace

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
