#pragma once
// The edit commands: Undo, Redo, Macro Undo and Macro Redo move through the
// active package's undo history; Cut, Copy, Paste and Delete hand the
// active tip's selection to the clipboard or delete it. Each is a toolbar
// button and a menu item, enabled together while a book is open and the
// facade allows the command.
#include "zartofx/app/act/FX_AbsButtonAction.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

// The shared shape of the eight: one facade call and one can-query.
class FX_AbsEditAction : public app::act::FX_AbsButtonAction {
public:
    void myActionPerformed(QObject* event) override;
    // The facade is asked only with a book open.
    void updateUI() override;

protected:
    using Call = void (zarto::sys::actions::UserActions::*)();
    using Query = bool (zarto::sys::actions::UserActions::*)() const;
    // A history command is enabled where its query answers false.
    FX_AbsEditAction(app::core::FX_AppMainWindow& owner, const std::string& text, const char* iconFile, int eventId,
                     const std::string& tooltip, Call call, Query query, bool enabledWhenNot);
    zarto::sys::actions::UserActions& ua() const;
    app::core::FX_AppMainWindow& window() const { return *window_; }

private:
    app::core::FX_AppMainWindow* window_;
    Call call_;
    Query query_;
    bool enabledWhenNot_;
};

// Undo and Redo: one step of the active package's history. The refresh
// after it covers what that step can have changed, known only when exactly
// one step of the same package went through (all otherwise).
class FX_HistoryStepAction : public FX_AbsEditAction {
public:
    // The recorder writes no line for the history steps.
    void prePrintActionData() override {}
    void myActionPerformed(QObject* event) override;
    zarto::app::inter::RefreshKinds changedByCommand() const override { return stepped_; }

protected:
    using FX_AbsEditAction::FX_AbsEditAction;

private:
    zarto::app::inter::RefreshKinds stepped_ = zarto::app::inter::refresh::kAll;
};

// Enabled while something can be undone.
class FX_UndoAction : public FX_HistoryStepAction {
public:
    explicit FX_UndoAction(app::core::FX_AppMainWindow& owner);
};

class FX_RedoAction : public FX_HistoryStepAction {
public:
    explicit FX_RedoAction(app::core::FX_AppMainWindow& owner);
};

// Back to the start of the recorded history, newest first, each step with its own repaint.
class FX_MacroUndoAction : public FX_AbsEditAction {
public:
    explicit FX_MacroUndoAction(app::core::FX_AppMainWindow& owner);
};

// Every undone step again, oldest first.
class FX_MacroRedoAction : public FX_AbsEditAction {
public:
    explicit FX_MacroRedoAction(app::core::FX_AppMainWindow& owner);
};

class FX_CutAction : public FX_AbsEditAction {
public:
    explicit FX_CutAction(app::core::FX_AppMainWindow& owner);
};

class FX_CopyAction : public FX_AbsEditAction {
public:
    explicit FX_CopyAction(app::core::FX_AppMainWindow& owner);
};

class FX_PasteAction : public FX_AbsEditAction {
public:
    explicit FX_PasteAction(app::core::FX_AppMainWindow& owner);
};

// The tip's delete; with nothing selected it deletes the active book of two or more.
class FX_DeleteAction : public FX_AbsEditAction {
public:
    explicit FX_DeleteAction(app::core::FX_AppMainWindow& owner);
};

}  // namespace zartofx::uiBuild::BrisVale
