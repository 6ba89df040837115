#pragma once
// The console's "System Logs" area: the console appends lines; the user
// cannot edit it.
#include <QPlainTextEdit>

#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AppTextArea : public FX_AbsAction {
public:
    FX_AppTextArea(zarto::app::inter::AppMainWindow_I* owner, int eventId);
    QPlainTextEdit* textArea() const { return textArea_.get(); }
    QWidget* fxNode() const override { return nullptr; }
    void updateUI() override {}

private:
    core::FxOwned<QPlainTextEdit> textArea_;
};

}  // namespace zartofx::app::act
