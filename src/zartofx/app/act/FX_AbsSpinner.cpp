/*
 * Wraps a toolkit spin box and reports each change of its value with the value before it, which
 * the toolkit's signal does not carry.
 */
#include "zartofx/app/act/FX_AbsSpinner.h"

#include <QLayout>

namespace zartofx::app::act {

FX_AbsSpinner::FX_AbsSpinner(zarto::app::inter::AppMainWindow_I* owner, int eventId)
    : FX_AbsAction(owner, " Columns ", {}, eventId, ""), spinner_(new QSpinBox) {
    QSpinBox* s = spinner_.get();
    s->setRange(1, 1024);
    s->setSingleStep(1);
    s->setValue(1);
    // Reached by the mouse, never by the Tab key.
    s->setFocusPolicy(Qt::ClickFocus);
    // Connected after the setup above, so the starting 1 is not reported. `last_` moves on first:
    // from 1 to 5 gives changed(1, 5).
    QObject::connect(s, &QSpinBox::valueChanged, s, [this](int v) {
        const int old = last_;
        last_ = v;
        fromToolkit(" Columns ", [this, old, v] { changed(old, v); });
    });
}

void FX_AbsSpinner::addSpinnerToToolbar(QWidget& pane) {
    spinner_->setFixedSize(120, 28);
    if (pane.layout())
        pane.layout()->addWidget(spinner_.get());
    else
        spinner_->setParent(&pane);
}

}  // namespace zartofx::app::act
