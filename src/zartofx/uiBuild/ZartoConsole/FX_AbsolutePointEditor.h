#pragma once
// The console's two point editors. The absolute one shows the focused
// handle's place and moves it to typed coordinates; the relative one moves
// the selection by typed offsets, which it keeps across refreshes so that
// the same move can be applied again. Each Apply is one undo step.
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_ApplyRelativePartMoveButton.h"
#include "zartofx/uiBuild/ZartoConsole/FX_AbsEditorToolbar.h"

namespace zartofx::uiBuild::ZartoConsole {

// The field shows one of the point's coordinates, read afresh at every
// refresh (what was typed and not applied goes).
class FX_PointEditorXText final : public FX_AbsEditorToolbarText {
public:
    explicit FX_PointEditorXText(zarto::app::inter::AppMainWindow_I* owner)
        : FX_AbsEditorToolbarText(owner, "X Text", 340) {}
    void init() { updateUI(); }
    void updateUI() override;
};

class FX_PointEditorYText final : public FX_AbsEditorToolbarText {
public:
    explicit FX_PointEditorYText(zarto::app::inter::AppMainWindow_I* owner)
        : FX_AbsEditorToolbarText(owner, "Y Text", 341) {}
    void init() { updateUI(); }
    void updateUI() override;
};

// Enabled when both texts are finite numbers and one differs from the
// point's coordinate.
class FX_ApplyAbsolutePointMoveButton final : public app::act::FX_AbsButtonAction {
public:
    FX_ApplyAbsolutePointMoveButton(zarto::app::inter::AppMainWindow_I* owner, app::act::FX_AppTextField& xField,
                                    app::act::FX_AppTextField& yField);
    bool textsAreParseable() const;
    void updateUI() override;
    void myActionPerformed(QObject* event) override;

private:
    app::act::FX_AppTextField& xField_;
    app::act::FX_AppTextField& yField_;
};

class FX_AbsolutePointEditor final : public FX_AbsEditorToolbar {
public:
    explicit FX_AbsolutePointEditor(zarto::app::inter::AppMainWindow_I* owner);
    FX_PointEditorXText& xField() const { return *x_; }
    FX_PointEditorYText& yField() const { return *y_; }
    FX_ApplyAbsolutePointMoveButton& apply() const { return *apply_; }

    void init() override;
    void updateUI() override;
    void upadeApplyButton() override;

private:
    zarto::doc::core::Ref<FX_PointEditorXText> x_;
    zarto::doc::core::Ref<FX_PointEditorYText> y_;
    zarto::doc::core::Ref<FX_ApplyAbsolutePointMoveButton> apply_;
};

class FX_RelativeMoveEditorXText final : public FX_AbsEditorToolbarText {
public:
    explicit FX_RelativeMoveEditorXText(zarto::app::inter::AppMainWindow_I* owner)
        : FX_AbsEditorToolbarText(owner, "Relative Move X", 349) {}
};

class FX_RelativeMoveEditorYText final : public FX_AbsEditorToolbarText {
public:
    explicit FX_RelativeMoveEditorYText(zarto::app::inter::AppMainWindow_I* owner)
        : FX_AbsEditorToolbarText(owner, "Y Text", 350) {}
};

class FX_RelativePartMoveEditor final : public FX_AbsEditorToolbar {
public:
    explicit FX_RelativePartMoveEditor(zarto::app::inter::AppMainWindow_I* owner);
    FX_RelativeMoveEditorXText& xField() const { return *x_; }
    FX_RelativeMoveEditorYText& yField() const { return *y_; }
    app::act::FX_ApplyRelativePartMoveButton& apply() const { return *apply_; }

    // Both offsets "0.0".
    void init() override;
    // The texts stay; only the button follows them.
    void updateUI() override;
    void upadeApplyButton() override;

private:
    zarto::doc::core::Ref<FX_RelativeMoveEditorXText> x_;
    zarto::doc::core::Ref<FX_RelativeMoveEditorYText> y_;
    zarto::doc::core::Ref<app::act::FX_ApplyRelativePartMoveButton> apply_;
};

}  // namespace zartofx::uiBuild::ZartoConsole
