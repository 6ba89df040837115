#pragma once
// The about box: the product's symbol, its name and the version date, made
// once with its command and shown again at each use; Close hides it.
#include "zarto/doc/core/object/Ref.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

class FX_AboutBrisvaleDialog;

class FX_AboutBrisvaleOkayAction : public app::act::FX_AbsButtonAction {
public:
    FX_AboutBrisvaleOkayAction(app::core::FX_AppMainWindow& owner, FX_AboutBrisvaleDialog& about);
    void myActionPerformed(QObject* event) override;
    void updateUI() override {}

private:
    FX_AboutBrisvaleDialog* about_;  // owns the action
};

class FX_AboutBrisvaleDialog : public app::core::FX_AbsAppDialog {
public:
    explicit FX_AboutBrisvaleDialog(app::core::FX_AppMainWindow& owner);
    FX_AboutBrisvaleOkayAction& closeButton() const { return *close_; }
    // Nothing in it changes.
    void updateUI() override {}

private:
    zarto::doc::core::Ref<FX_AboutBrisvaleOkayAction> close_;
};

// "About Brisvale Publisher" of the Help menu; always enabled.
class FX_AboutZartoAction : public app::act::FX_AbsButtonAction {
public:
    explicit FX_AboutZartoAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override { setEnabled(true); }
    FX_AboutBrisvaleDialog& about() const { return *about_; }

private:
    zarto::doc::core::Ref<FX_AboutBrisvaleDialog> about_;
};

}  // namespace zartofx::uiBuild::BrisVale
