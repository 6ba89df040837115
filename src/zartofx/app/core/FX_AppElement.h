#pragma once
// The toolkit-side element: a user-interface element of the core that also
// keeps the toolkit object standing for it on screen.
#include <QObject>
#include <QPointer>

#include "zarto/app/core/AbsAppElement.h"

class QWidget;

namespace zarto::app::inter {
class AppMainWindow_I;
}

namespace zartofx::app::core {

class FX_AppElement : public zarto::app::core::AbsAppElement {
public:
    // UI elements are never copied.
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override { return {}; }

    // The object on screen: a pane, a window or a control; empty where a
    // control keeps its toolkit control in a field of its own.
    QObject* fxObject() const { return fxObject_.data(); }
    void fxObject(QObject* o) { fxObject_ = o; }
    // The widget to place into a layout; none for a window of its own.
    virtual QWidget* fxNode() const;
    // The element's refresh from the core's current state.
    virtual void updateUI() {}
    // The main window of this element, asked of the parent.
    virtual zarto::app::inter::AppMainWindow_I* win() const;

protected:
    FX_AppElement() = default;
    // Deletes the object, which calls this element from its handlers.
    ~FX_AppElement() override;

private:
    QPointer<QObject> fxObject_;
};

}  // namespace zartofx::app::core
