#pragma once
// An integer spinner from 1 to 1024; every change of its value goes to
// `changed`, not through the command protocol.
#include <QSpinBox>

#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AbsSpinner : public FX_AbsAction {
public:
    QSpinBox* spinner() const { return spinner_.get(); }
    virtual void changed(int oldValue, int newValue) = 0;
    // Appends the spinner to the pane at 120 by 28.
    void addSpinnerToToolbar(QWidget& pane);
    QWidget* fxNode() const override { return spinner_.get(); }
    void updateUI() override {}

protected:
    FX_AbsSpinner(zarto::app::inter::AppMainWindow_I* owner, int eventId);

private:
    core::FxOwned<QSpinBox> spinner_;
    int last_ = 1;
};

}  // namespace zartofx::app::act
