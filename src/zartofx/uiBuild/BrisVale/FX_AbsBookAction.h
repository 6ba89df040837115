#pragma once
// The book and page commands: Add, Delete, Cut, Copy and Paste Book stand in
// the Book menu, Add Page in the Page menu and on the top toolbar, Add
// pages from in the File menu. Each change is one undoable operation of the
// active package.
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsFileAction.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

// Enabled while a book is open.
class FX_AbsBookAction : public app::act::FX_AbsButtonAction {
public:
    void updateUI() override;

protected:
    FX_AbsBookAction(app::core::FX_AppMainWindow& owner, const std::string& text, int eventId,
                     const std::string& tooltip);
    zarto::sys::actions::UserActions& ua() const;

private:
    app::core::FX_AppMainWindow* window_;
};

// A new book of one page with its tab.
class FX_AddBookAction : public FX_AbsBookAction {
public:
    explicit FX_AddBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
};

// The active book goes; the last book of a package stays.
class FX_DeleteBookAction : public FX_AbsBookAction {
public:
    explicit FX_DeleteBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    // The menu item only.
    void updateUI() override;
};

// Enabled as Delete is, but it runs nothing: no operation cuts a whole book.
class FX_CutBookAction : public FX_AbsBookAction {
public:
    explicit FX_CutBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override {}
    // The menu item only.
    void updateUI() override;
};

// The active book to the clipboard; nothing recorded.
class FX_CopyBookAction : public FX_AbsBookAction {
public:
    explicit FX_CopyBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
};

// Enabled while the clipboard holds a book.
class FX_PasteBookAction : public FX_AbsBookAction {
public:
    explicit FX_PasteBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

// One new page in the active book, where the active tip puts it.
class FX_AddPageAction : public app::act::FX_AbsButtonAction {
public:
    explicit FX_AddPageAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;

private:
    app::core::FX_AppMainWindow* window_;
};

// The chooser for another package file, whose books' pages are appended to
// the active book when it is confirmed.
class FX_AddPagesFromBookAction : public FX_AbsFileAction {
public:
    explicit FX_AddPagesFromBookAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

}  // namespace zartofx::uiBuild::BrisVale
