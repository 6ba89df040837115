#pragma once
// The view commands of the bottom toolbar: six view modes, zoom in and out,
// fit the book and fit the selection. Each is one facade call whose view
// operation goes on the undo stack without marking the package changed.
// Buttons only, enabled while a book is open.
#include "zartofx/app/act/FX_AbsButtonAction.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

// The shared shape of the ten: a facade call and the book-open rule.
class FX_AbsViewAction : public app::act::FX_AbsButtonAction {
public:
    void updateUI() override;

protected:
    using Call = void (zarto::sys::actions::UserActions::*)();
    FX_AbsViewAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                     const std::string& tooltip, Call call);
    zarto::sys::actions::UserActions& ua() const;
    void myActionPerformed(QObject* event) override;

private:
    app::core::FX_AppMainWindow* window_;
    Call call_;
};

// View mode 1.
class FX_PageViewAction : public FX_AbsViewAction {
public:
    explicit FX_PageViewAction(app::core::FX_AppMainWindow& owner);
};

// View mode 2.
class FX_TwoPageViewAction : public FX_AbsViewAction {
public:
    explicit FX_TwoPageViewAction(app::core::FX_AppMainWindow& owner);
};

// View mode 3; kept by the window but placed nowhere.
class FX_FourPageViewAction : public FX_AbsViewAction {
public:
    explicit FX_FourPageViewAction(app::core::FX_AppMainWindow& owner);
};

// View mode 4.
class FX_EightPageViewAction : public FX_AbsViewAction {
public:
    explicit FX_EightPageViewAction(app::core::FX_AppMainWindow& owner);
};

// View mode 6.
class FX_EighteenPageViewAction : public FX_AbsViewAction {
public:
    explicit FX_EighteenPageViewAction(app::core::FX_AppMainWindow& owner);
};

// View mode 5, the whole book.
class FX_BookViewAction : public FX_AbsViewAction {
public:
    explicit FX_BookViewAction(app::core::FX_AppMainWindow& owner);
};

// The zoom times 1.25.
class FX_ZoomInAction : public FX_AbsViewAction {
public:
    explicit FX_ZoomInAction(app::core::FX_AppMainWindow& owner);
};

// The zoom divided by 1.25.
class FX_ZoomOutAction : public FX_AbsViewAction {
public:
    explicit FX_ZoomOutAction(app::core::FX_AppMainWindow& owner);
};

// The zoom at which the whole book fits the canvas.
class FX_FitBookAction : public FX_AbsViewAction {
public:
    explicit FX_FitBookAction(app::core::FX_AppMainWindow& owner);
};

// The current tip fits its selection; enabled only where it can.
class FX_FitSelectionAction : public FX_AbsViewAction {
public:
    explicit FX_FitSelectionAction(app::core::FX_AppMainWindow& owner);
    void updateUI() override;
};

}  // namespace zartofx::uiBuild::BrisVale
