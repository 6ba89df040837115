#pragma once
// A strip of controls in a horizontal or vertical box, in the order they were
// added, gaps included; it refreshes its controls in that order.
#include <QBoxLayout>
#include <QWidget>
#include <vector>

#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {
class FX_AbsAction;
class FX_AbsSpinner;
class FX_AppLabel;
class FX_AppTextField;
}  // namespace zartofx::app::act

namespace zartofx::app::fx {

class FX_AppToolBar : public core::FX_AppContainer {
public:
    FX_AppToolBar(const std::string& name, Qt::Orientation orientation);

    Qt::Orientation orientation() const { return orientation_; }
    void addButton(act::FX_AbsButtonAction& action);
    // Any other control: refreshed with the others, its node appended.
    void addControl(act::FX_AbsAction& control);
    void addLabel(act::FX_AppLabel& label);
    void addSpinnerToToolbar(act::FX_AbsSpinner& spinner);
    void addWriteableTextToToolbar(act::FX_AppTextField& field);
    // The main window's builder appends a control placed elsewhere.
    void addToRefreshList(act::FX_AbsAction& control);
    // A fixed blank gap along the toolbar.
    void addToolbarSeparatorHorz(int size);
    // A gap that takes all free room, pushing later controls to the far end.
    void addToolbarGrowableSeparator();
    // Centre: the free room is shared out before and after the controls, and
    // each control is centred across the toolbar; a growable gap still takes
    // all the room. Otherwise the controls start at the toolbar's start.
    void setAlignment(Qt::Alignment alignment);

    void updateUI() override;
    void updateUIFor(zarto::app::inter::RefreshKinds changed) override;
    QWidget* fxNode() const override { return box_.get(); }
    std::string_view tinyName() const override { return "FX_AppToolbar"; }

protected:
    void appendNode(QWidget& node) override;

private:
    QBoxLayout* layout() const;

    Qt::Orientation orientation_;
    bool centred_ = false;
    core::FxOwned<QWidget> box_;
    std::vector<act::FX_AbsAction*> refresh_;             // children, held by the child list
    std::vector<zarto::app::inter::RefreshKinds> reads_;  // beside each, what it reads
};

}  // namespace zartofx::app::fx
