/*
 * Gives a command its button and, on request, its menu item. Both signals end in actionPerformed
 * through fromToolkit, each passing its own widget as the event, and enabled_ holds the state the
 * two share.
 */
#include "zartofx/app/act/FX_AbsButtonAction.h"

#include "zarto/app/core/EventLogger.h"

namespace zartofx::app::act {

FX_AbsButtonAction::FX_AbsButtonAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text,
                                       fx::FX_ImageView icon, int eventId, const std::string& tooltip,
                                       DUMMY_ToolkitKeyStroke)
    : FX_AbsAction(owner, text, std::move(icon), eventId, tooltip), fxButton_(new QPushButton) {
    QPushButton* b = fxButton_.get();
    // The icon only: the text names the element and the menu item.
    if (!this->icon().isEmpty()) {
        const QPixmap pm = this->icon().pixmap();
        b->setIcon(QIcon(pm));
        // Qt would otherwise scale a larger pixmap down to the style's default icon size.
        b->setIconSize(pm.size());
    }
    // The canvas keeps the keys.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString::fromStdString(tooltip));
    // The button is also the connection's context object, so the connection ends with it. The
    // label is read at the click, not here.
    QObject::connect(b, &QPushButton::clicked, b,
                     [this, b] { fromToolkit(label().c_str(), [this, b] { actionPerformed(b); }); });
}

void FX_AbsButtonAction::makeMenuItem() {
    // A second call keeps the existing item and its connection.
    if (menuItem_) return;
    menuItem_.reset(new QAction(QString::fromStdString(label())));
    QAction* m = menuItem_.get();
    // The command may have been disabled before the item existed.
    m->setEnabled(enabled_);
    QObject::connect(m, &QAction::triggered, m,
                     [this, m] { fromToolkit(label().c_str(), [this, m] { actionPerformed(m); }); });
}

void FX_AbsButtonAction::prePrintActionData() {
    zarto::sys::util::AbsLogger::eventLogger().printActionData(99999, 99999, eventId(), "", level());
}

void FX_AbsButtonAction::changeEnabled(bool flag) {
    enabled_ = flag;
    if (fxButton_) fxButton_->setEnabled(flag);
    if (menuItem_) menuItem_->setEnabled(flag);
}

void FX_AbsButtonAction::setSquare(int size) {
    if (!fxButton_) return;
    fxButton_->setMinimumSize(size, size);
    fxButton_->setMaximumSize(size, size);
    fxButton_->resize(size, size);
}

}  // namespace zartofx::app::act
