#pragma once
// Paging through the active book: six paging buttons made twice (set 0 on
// the bottom toolbar for books that scroll their pages sideways, set 1 on
// the right toolbar for the rest), the page scroll direction button, three
// read-only fields with the pages on screen and the page count, and the
// columns spinner of the whole-book layout.
#include <optional>
#include <string>
#include <utility>

#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AbsSpinner.h"
#include "zartofx/app/act/FX_AppTextField.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
}

namespace zartofx::uiBuild::BrisVale {

class FX_AbsPageAction : public app::act::FX_AbsButtonAction {
protected:
    FX_AbsPageAction(app::core::FX_AppMainWindow& owner, const std::string& text, app::fx::FX_ImageView icon,
                     int eventId);
    zarto::sys::actions::UserActions& ua() const;
    const app::core::FX_AppMainWindow* ownerWindow() const { return window_; }

private:
    app::core::FX_AppMainWindow* window_;
};

// One paging button; its level is the toolbar index (0 bottom, 1 right).
// Shown while the active view shows pages and the book's direction belongs
// to its toolbar; a hidden button keeps its place.
class FX_AbsPagingAction : public FX_AbsPageAction {
public:
    using Call = void (zarto::sys::actions::UserActions::*)();
    using Query = bool (zarto::sys::actions::UserActions::*)() const;

    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    // What the last refresh decided.
    bool shown() const { return shown_; }

protected:
    FX_AbsPagingAction(app::core::FX_AppMainWindow& owner, const std::string& name, const char* iconFile,
                       int toolbarIndex, int eventId, Call call, Query can);

private:
    Call call_;
    Query can_;
    bool shown_ = true;
};

class FX_PageFirstAction : public FX_AbsPagingAction {
public:
    FX_PageFirstAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

class FX_PageLeftAction : public FX_AbsPagingAction {
public:
    FX_PageLeftAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

class FX_PageMinLeftAction : public FX_AbsPagingAction {
public:
    FX_PageMinLeftAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

// Enabled exactly when Page Right is.
class FX_PageMinRightAction : public FX_AbsPagingAction {
public:
    FX_PageMinRightAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

class FX_PageRightAction : public FX_AbsPagingAction {
public:
    FX_PageRightAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

class FX_PageLastAction : public FX_AbsPagingAction {
public:
    FX_PageLastAction(app::core::FX_AppMainWindow& owner, const char* iconFile, int toolbarIndex);
};

// Gives the active book the other direction; its icon shows the current one
// (blank outside a page view, kept for a direction it does not know).
class FX_PageScrollDirectionAction : public FX_AbsPageAction {
public:
    explicit FX_PageScrollDirectionAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    // The icon file shown; empty before the first refresh.
    const std::string& graphic() const { return graphic_; }

private:
    void showGraphic(const char* iconFile);

    std::string graphic_;
};

// A page-number field: its number while a book is open, else disabled and empty.
class FX_AbsPageNum : public app::act::FX_ReadOnlyTextField {
public:
    void updateUI() override;

protected:
    FX_AbsPageNum(app::core::FX_AppMainWindow& owner, const std::string& text, int eventId);
    virtual int32_t number(const zarto::sys::actions::UserActions& ua) const = 0;

private:
    app::core::FX_AppMainWindow* window_;
    std::optional<std::pair<bool, std::string>> shown_;  // enabled and the number, as last put in
};

// The first page on screen, counted from 1.
class FX_PageFromText : public FX_AbsPageNum {
public:
    explicit FX_PageFromText(app::core::FX_AppMainWindow& owner);

protected:
    int32_t number(const zarto::sys::actions::UserActions& ua) const override;
};

// The last page on screen.
class FX_PageToText : public FX_AbsPageNum {
public:
    explicit FX_PageToText(app::core::FX_AppMainWindow& owner);

protected:
    int32_t number(const zarto::sys::actions::UserActions& ua) const override;
};

class FX_TotalPagesText : public FX_AbsPageNum {
public:
    explicit FX_TotalPagesText(app::core::FX_AppMainWindow& owner);

protected:
    int32_t number(const zarto::sys::actions::UserActions& ua) const override;
};

// The whole-book layout's column count. Every change of the value goes to
// the facade outside the command protocol; it is never read back from a book.
class FX_NumOfRowsSpinner : public app::act::FX_AbsSpinner {
public:
    explicit FX_NumOfRowsSpinner(app::core::FX_AppMainWindow& owner);
    void changed(int oldValue, int newValue) override;

private:
    app::core::FX_AppMainWindow* window_;
};

}  // namespace zartofx::uiBuild::BrisVale
