#pragma once
// The toolkit-side element: a user-interface element of the core that also
// keeps the toolkit object standing for it on screen.
#include <QObject>
#include <QPointer>

#include "zarto/app/core/AbsAppElement.h"
#include "zarto/app/inter/RefreshKinds.h"

class QWidget;

namespace zarto::app::inter {
class AppMainWindow_I;
}

namespace zartofx::app::core {

class FX_AppContainer;

class FX_AppElement : public zarto::app::core::AbsAppElement {
public:
    using zarto::app::core::AbsAppElement::parent;
    // Sets the link and forgets what the old parent was found to be.
    void parent(zarto::doc::core::Node* p) override;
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
    // The refresh after a change of only the kinds given: none when the
    // element reads none of them.
    virtual void updateUIFor(zarto::app::inter::RefreshKinds changed) {
        if (reads_ & changed) updateUI();
    }
    // The kinds of state the element's refresh reads: all, unless its class
    // was checked to read fewer. Fixed once the element is made.
    zarto::app::inter::RefreshKinds refreshReads() const { return reads_; }
    // The main window of this element, asked of the parent.
    virtual zarto::app::inter::AppMainWindow_I* win() const;
    // This element as a container, or none: cheaper than a cast, for the
    // walks up to the package and root panels.
    virtual const FX_AppContainer* asContainer() const { return nullptr; }

protected:
    FX_AppElement() = default;
    // Deletes the object, which calls this element from its handlers.
    ~FX_AppElement() override;
    // The parent as an element of this kind, or none. The walks up the
    // tree ask it at every level several times per refresh: the cast is
    // made once per parent link.
    const FX_AppElement* parentElementFx() const;
    // Told by a constructor whose class's refresh was checked to read only
    // these kinds (every call it makes followed).
    void readsOnly(zarto::app::inter::RefreshKinds kinds) { reads_ = kinds; }

private:
    zarto::app::inter::RefreshKinds reads_ = zarto::app::inter::refresh::kAll;
    QPointer<QObject> fxObject_;
    // The parent link the cast was made for, and its answer.
    mutable const zarto::doc::core::Node* castFor_ = nullptr;
    mutable const FX_AppElement* parentFx_ = nullptr;
};

}  // namespace zartofx::app::core
