#pragma once
// A one-line text field, read-only or writable; beside it the read-only
// field of the page-number fields and the dialogs, and the writable field
// whose typed keys its subclass handles.
#include <QLineEdit>

#include "zarto/doc/events/CoreKeyEvent.h"
#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AppTextField : public FX_AbsAction {
public:
    FX_AppTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                    const std::string& tooltip, bool readOnly);

    QLineEdit* textField() const { return textField_.get(); }
    bool readOnly() const { return readOnly_; }
    std::string text() const { return textField_->text().toStdString(); }
    // Appends the field to the pane at 40 by 28, editable unless read-only.
    void addWriteableTextToToolbar(QWidget& pane);
    // Sizes the field for a toolbar, editable unless read-only.
    void prepareForToolbar();
    QWidget* fxNode() const override { return textField_.get(); }
    void updateUI() override {}

private:
    core::FxOwned<QLineEdit> textField_;
    bool readOnly_;
};

class FX_ReadOnlyTextField : public FX_AppTextField {
public:
    FX_ReadOnlyTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                         const std::string& tooltip)
        : FX_AppTextField(owner, name, eventId, tooltip, true) {}
};

// Every typed key goes to `keyTyped` in the core's key codes (those the
// canvas hands on); Enter then to `enterPressed` and the
// window's refresh, Escape to `escPressed`.
class FX_WritableTextField : public FX_AppTextField {
public:
    virtual void enterPressed() = 0;
    virtual void escPressed() {}
    virtual void keyTyped(const zarto::doc::events::CoreKeyEvent& e) = 0;

protected:
    FX_WritableTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                         const std::string& tooltip);

    // The core's codes of the keys that end the typing.
    static constexpr int kEnterCode = 10;
    static constexpr int kEscapeCode = 27;

private:
    void typed(const zarto::doc::events::CoreKeyEvent& e);
};

}  // namespace zartofx::app::act
