#include "zartofx/app/fx/FX_AppToolBar.h"

#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AbsSpinner.h"
#include "zartofx/app/act/FX_AppLabel.h"
#include "zartofx/app/act/FX_AppTextField.h"

namespace zartofx::app::fx {

namespace {
constexpr int kSpacing = 3;
// The blank at either end that takes the free room no growable gap takes.
QSpacerItem* endBlank(Qt::Orientation orientation) {
    const bool horz = orientation == Qt::Horizontal;
    return new QSpacerItem(0, 0, horz ? QSizePolicy::Expanding : QSizePolicy::Minimum,
                           horz ? QSizePolicy::Minimum : QSizePolicy::Expanding);
}

Qt::Alignment acrossCentre(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? Qt::AlignVCenter : Qt::AlignHCenter;
}

// A blank of its size along the bar while the bar has room for it. In a bar
// too short for every control, the blanks give way first (down to nothing),
// so that the controls keep their sizes and never lie over one another.
class Gap : public QWidget {
public:
    Gap(Qt::Orientation orientation, int size)
        : hint_(orientation == Qt::Horizontal ? QSize(size, 0) : QSize(0, size)) {
        if (orientation == Qt::Horizontal)
            setMaximumWidth(size);
        else
            setMaximumHeight(size);
    }
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    QSize hint_;
};
}  // namespace

FX_AppToolBar::FX_AppToolBar(const std::string& name, Qt::Orientation orientation)
    : orientation_(orientation), box_(new QWidget) {
    label(name);
    auto* l =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box_.get());
    l->setSpacing(kSpacing);
    l->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    // Controls keep their own sizes: the free room goes to this last blank,
    // unless a growable gap (which stretches) takes it. Nodes go before it.
    l->addSpacerItem(endBlank(orientation));
}

void FX_AppToolBar::appendNode(QWidget& node) {
    layout()->insertWidget(layout()->count() - 1, &node, 0, centred_ ? acrossCentre(orientation_) : Qt::Alignment());
}

void FX_AppToolBar::setAlignment(Qt::Alignment alignment) {
    const bool centre =
        orientation_ == Qt::Horizontal ? bool(alignment & Qt::AlignHCenter) : bool(alignment & Qt::AlignVCenter);
    if (centre == centred_) return;
    centred_ = centre;
    QBoxLayout* l = layout();
    if (centre) {
        l->insertItem(0, endBlank(orientation_));
    } else {
        delete l->takeAt(0);
    }
    for (int i = 0; i < l->count(); ++i)
        if (QWidget* w = l->itemAt(i)->widget())
            l->setAlignment(w, centre ? acrossCentre(orientation_) : Qt::Alignment());
}

QBoxLayout* FX_AppToolBar::layout() const { return static_cast<QBoxLayout*>(box_->layout()); }

void FX_AppToolBar::addButton(act::FX_AbsButtonAction& action) {
    FX_AbsAppComposite::addButton(action);
    addToRefreshList(action);
}

void FX_AppToolBar::addControl(act::FX_AbsAction& control) {
    addToRefreshList(control);
    add(control);
    if (QWidget* node = control.fxNode()) appendNode(*node);
}

void FX_AppToolBar::addLabel(act::FX_AppLabel& label) {
    label.setDimensionAllWidth();
    addControl(label);
}

void FX_AppToolBar::addSpinnerToToolbar(act::FX_AbsSpinner& spinner) {
    spinner.spinner()->setFixedSize(120, 28);
    addControl(spinner);
}

void FX_AppToolBar::addWriteableTextToToolbar(act::FX_AppTextField& field) {
    field.prepareForToolbar();
    addControl(field);
}

void FX_AppToolBar::addToRefreshList(act::FX_AbsAction& control) {
    refresh_.push_back(&control);
    reads_.push_back(control.refreshReads());
}

void FX_AppToolBar::addToolbarSeparatorHorz(int size) { appendNode(*new Gap(orientation_, size)); }

void FX_AppToolBar::addToolbarGrowableSeparator() { layout()->insertStretch(layout()->count() - 1, 1); }

void FX_AppToolBar::updateUI() {
    for (auto* c : refresh_) c->updateUI();
}

void FX_AppToolBar::updateUIFor(zarto::app::inter::RefreshKinds changed) {
    for (std::size_t i = 0; i < refresh_.size(); ++i)
        if (reads_[i] & changed) refresh_[i]->updateUI();
}

}  // namespace zartofx::app::fx
