#pragma once
// The left toolbar's commands: eight tool buttons that switch the active
// view's tool, the two that finish the path being drawn, Chain and Unchain,
// and the four design toggles that flip a painting aid of the window.
// Buttons only. The refresh shows the active tool's button and every aid
// that is on as checked.
#include "zartofx/app/act/FX_AbsButtonAction.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

// The shared shape of the sixteen: one facade call, an enabling rule and
// the query of the checked state.
class FX_AbsToolAction : public app::act::FX_AbsButtonAction {
public:
    using Call = void (zarto::sys::actions::UserActions::*)();
    using Query = bool (zarto::sys::actions::UserActions::*)() const;

    void myActionPerformed(QObject* event) override;
    void updateUI() override;

protected:
    FX_AbsToolAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                     const std::string& tooltip, Call call);
    zarto::sys::actions::UserActions& ua() const;
    app::core::FX_AppMainWindow& window() const { return *window_; }
    // Enabled while a book is open and, where given, the query allows it.
    virtual bool enabledNow() const { return bookOpen(); }
    // Shown as checked; none for a command without a state.
    virtual bool checkedNow() const { return false; }

private:
    // The button takes the state checkedNow answers.
    void showChecked();

    app::core::FX_AppMainWindow* window_;
    Call call_;
};

// A tool button: checked while its tool is the active one.
class FX_AbsToolSwitchAction : public FX_AbsToolAction {
protected:
    FX_AbsToolSwitchAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile,
                           int eventId, const std::string& tooltip, Call call, Query active);
    bool checkedNow() const override;

private:
    Query active_;
};

class FX_SelectionToolAction : public FX_AbsToolSwitchAction {
public:
    FX_SelectionToolAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile,
                           int eventId, const std::string& tooltip);
};

class FX_TextToolAction : public FX_AbsToolSwitchAction {
public:
    explicit FX_TextToolAction(app::core::FX_AppMainWindow& owner);
};

class FX_RectToolAction : public FX_AbsToolSwitchAction {
public:
    explicit FX_RectToolAction(app::core::FX_AppMainWindow& owner);
};

class FX_EllipseToolAction : public FX_AbsToolSwitchAction {
public:
    FX_EllipseToolAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                         const std::string& tooltip);
};

class FX_LineToolAction : public FX_AbsToolSwitchAction {
public:
    FX_LineToolAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                      const std::string& tooltip);
};

// The path buttons: three segment kinds and the two ways to finish.
class FX_AbsPathAction : public FX_AbsToolSwitchAction {
protected:
    using FX_AbsToolSwitchAction::FX_AbsToolSwitchAction;
};

class FX_PathLineAction : public FX_AbsPathAction {
public:
    FX_PathLineAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                      const std::string& tooltip);
};

class FX_PathBezierAction : public FX_AbsPathAction {
public:
    FX_PathBezierAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                        const std::string& tooltip);
};

class FX_PathBezierQuadAction : public FX_AbsPathAction {
public:
    FX_PathBezierQuadAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile,
                            int eventId, const std::string& tooltip);
};

// Enabled while the path tool holds a path that can be finished.
class FX_PathCloseAction : public FX_AbsPathAction {
public:
    FX_PathCloseAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                       const std::string& tooltip);

protected:
    bool enabledNow() const override;
    bool checkedNow() const override { return false; }
};

class FX_PathOpenAction : public FX_AbsPathAction {
public:
    FX_PathOpenAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                      const std::string& tooltip);

protected:
    bool enabledNow() const override;
    bool checkedNow() const override { return false; }
};

class FX_ChainAction : public FX_AbsToolAction {
public:
    explicit FX_ChainAction(app::core::FX_AppMainWindow& owner);

protected:
    bool enabledNow() const override;
};

class FX_UnchainAction : public FX_AbsToolAction {
public:
    FX_UnchainAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                     const std::string& tooltip);

protected:
    bool enabledNow() const override;
};

// A design toggle: always enabled, checked while its aid is on.
class FX_AbsDesignToggleAction : public FX_AbsToolAction {
protected:
    using FX_AbsToolAction::FX_AbsToolAction;
    bool enabledNow() const override { return true; }
};

class FX_ParagMarkerAction : public FX_AbsDesignToggleAction {
public:
    FX_ParagMarkerAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                         const std::string& tooltip);

protected:
    bool checkedNow() const override;
};

class FX_OutlineAction : public FX_AbsDesignToggleAction {
public:
    FX_OutlineAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                     const std::string& tooltip);

protected:
    bool checkedNow() const override;
};

class FX_PaintChainAction : public FX_AbsDesignToggleAction {
public:
    FX_PaintChainAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                        const std::string& tooltip);

protected:
    bool checkedNow() const override;
};

class FX_PartGuideAction : public FX_AbsDesignToggleAction {
public:
    FX_PartGuideAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                       const std::string& tooltip);

protected:
    bool checkedNow() const override;
};

}  // namespace zartofx::uiBuild::BrisVale
