/*
 * Wraps a one-line toolkit edit and, for the writable kind, routes its key presses to the
 * subclass. An event filter on the field turns each press into the core's key event and passes it
 * to `typed`, which calls the handlers and then writes the recorder's line. The field itself
 * handles the key only after the filter returns.
 */
#include "zartofx/app/act/FX_AppTextField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

namespace zartofx::app::act {

FX_AppTextField::FX_AppTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                                 const std::string& tooltip, bool readOnly)
    : FX_AbsAction(owner, name, {}, eventId, tooltip), textField_(new QLineEdit), readOnly_(readOnly) {
    textField_->setReadOnly(readOnly);
    // Reached by the mouse, never by the Tab key.
    textField_->setFocusPolicy(Qt::ClickFocus);
    textField_->setToolTip(QString::fromStdString(tooltip));
}

// The read-only state is set again from `readOnly_`, which undoes any change made directly on the
// widget.
void FX_AppTextField::prepareForToolbar() {
    textField_->setReadOnly(readOnly_);
    textField_->setFixedSize(40, 28);
}

void FX_AppTextField::addWriteableTextToToolbar(QWidget& pane) {
    prepareForToolbar();
    if (pane.layout())
        pane.layout()->addWidget(textField_.get());
    else
        textField_->setParent(&pane);
}

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<void(const QKeyEvent&)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}
    // Runs ahead of the field, so `text()` read from a key handler does not yet hold the character
    // being typed. Key releases are ignored.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) onKey_(*static_cast<QKeyEvent*>(e));
        return false;  // the field still takes the character
    }

private:
    std::function<void(const QKeyEvent&)> onKey_;
};

}  // namespace

FX_WritableTextField::FX_WritableTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                           int eventId, const std::string& tooltip)
    : FX_AppTextField(owner, name, eventId, tooltip, false) {
    // The keys in the core's codes, as the canvas hands them on: the field's
    // handlers compare them with the same constants.
    textField()->installEventFilter(new KeyFilter(textField(), [this](const QKeyEvent& k) {
        const auto e = sys::fx::FX_CoreEvent_From_FXEvent::fxKeyEventToCoreInputEvent(k);
        fromToolkit(label().c_str(), [&] { typed(e); });
    }));
}

void FX_WritableTextField::typed(const zarto::doc::events::CoreKeyEvent& e) {
    // `keyTyped` gets Enter and Escape too, before their own handlers.
    keyTyped(e);
    if (e.keyCode == kEnterCode) {
        enterPressed();
        // The refresh follows `enterPressed` so that the window shows what the handler changed;
        // Escape brings no refresh.
        if (owner()) owner()->updateUI();
    } else if (e.keyCode == kEscapeCode) {
        escPressed();
    }
    zarto::sys::util::AbsLogger::eventLogger().printKeyData(e.id, e.time, "XXXX", e.modifiers, e.keyCode, e.keyChar,
                                                            eventId());
}

}  // namespace zartofx::app::act
