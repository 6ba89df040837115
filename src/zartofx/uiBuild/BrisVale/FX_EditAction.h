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
    // Runs the one undo or redo; answers what it can have changed, known
    // only when one step of the active package's went through (all otherwise).
    zarto::app::inter::RefreshKinds historyStep(QObject* event);

private:
    app::core::FX_AppMainWindow* window_;
    Call call_;
    Query query_;
    bool enabledWhenNot_;
};

// Enabled while something can be undone.
class FX_UndoAction : public FX_AbsEditAction {
public:
    explicit FX_UndoAction(app::core::FX_AppMainWindow& owner);
    // The recorder writes no line for the history steps.
    void prePrintActionData() override {}
    void myActionPerformed(QObject* event) override { stepped_ = historyStep(event); }
    zarto::app::inter::RefreshKinds changedByCommand() const override { return stepped_; }

private:
    zarto::app::inter::RefreshKinds stepped_ = zarto::app::inter::refresh::kAll;
};

class FX_RedoAction : public FX_AbsEditAction {
public:
    explicit FX_RedoAction(app::core::FX_AppMainWindow& owner);
    void prePrintActionData() override {}
    void myActionPerformed(QObject* event) override { stepped_ = historyStep(event); }
    zarto::app::inter::RefreshKinds changedByCommand() const override { return stepped_; }

private:
    zarto::app::inter::RefreshKinds stepped_ = zarto::app::inter::refresh::kAll;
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
