#include "zartofx/app/act/FX_AppTextField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/inter/AppMainWindow_I.h"

namespace zartofx::app::act {

FX_AppTextField::FX_AppTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                                 const std::string& tooltip, bool readOnly)
    : FX_AbsAction(owner, name, {}, eventId, tooltip), textField_(new QLineEdit), readOnly_(readOnly) {
    textField_->setReadOnly(readOnly);
    // Reached by the mouse, never by the Tab key.
    textField_->setFocusPolicy(Qt::ClickFocus);
    textField_->setToolTip(QString::fromStdString(tooltip));
}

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
    KeyFilter(QObject* parent, std::function<void(int, char16_t, int)> onKey)
        : QObject(parent), onKey_(std::move(onKey)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            onKey_(k->key(), t.isEmpty() ? char16_t(0) : char16_t(t.at(0).unicode()), int(k->modifiers()));
        }
        return false;  // the field still takes the character
    }

private:
    std::function<void(int, char16_t, int)> onKey_;
};

}  // namespace

FX_WritableTextField::FX_WritableTextField(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                           int eventId, const std::string& tooltip)
    : FX_AppTextField(owner, name, eventId, tooltip, false) {
    textField()->installEventFilter(new KeyFilter(textField(), [this](int key, char16_t ch, int mods) {
        fromToolkit(label().c_str(), [&] { typed(key, ch, mods); });
    }));
}

void FX_WritableTextField::typed(int key, char16_t ch, int modifiers) {
    zarto::doc::events::CoreKeyEvent e;
    e.keyCode = key;
    e.keyChar = ch;
    keyTyped(e);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterPressed();
        if (owner()) owner()->updateUI();
    } else if (key == Qt::Key_Escape) {
        escPressed();
    }
    zarto::sys::util::AbsLogger::eventLogger().printKeyData(e.id, e.time, "XXXX", e.modifiers, e.keyCode, e.keyChar,
                                                            eventId());
}

}  // namespace zartofx::app::act
