#pragma once
// The commands that create, open, save and close packages and end the
// program. Each has a button and a menu item with the same text; Close and
// Exit stand in the File menu only. Close and Exit first ask whether
// unsaved packages shall be saved.
#include <functional>
#include <string>

#include "zarto/app/inter/FileChooserDialog_I.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"

namespace zartofx::app::core {
class FX_AppMainWindow;
class FX_AppPackagePanel;
}  // namespace zartofx::app::core

namespace zartofx::uiBuild::BrisVale {

class FX_AbsFileAction : public app::act::FX_AbsButtonAction {
public:
    using Answer = zarto::app::inter::ChooserAnswer;
    // What shows a save question and waits for Yes, No or Cancel.
    using Question = std::function<Answer(const std::string& text)>;

    // The toolkit's warning alert with Yes, No and Cancel, or the stand-in
    // set in its place; closing the alert counts as Cancel.
    static Answer ask(const std::string& text);
    // Puts a stand-in in the alert's place; an empty one brings the alert back.
    static void setQuestion(Question question);

    app::core::FX_AppMainWindow& mainWindow() const { return *window_; }

protected:
    FX_AbsFileAction(app::core::FX_AppMainWindow& owner, const std::string& text, app::fx::FX_ImageView icon,
                     int eventId, const std::string& tooltip);

    // Saves the panel's package. One without a file gets the save-as
    // chooser, which here runs modally: this returns only once the chooser
    // is closed. Answers whether the package is saved now (false after
    // Cancel or a failed write).
    bool saveAndWait(app::core::FX_AppPackagePanel& panel);

    // Asks about the package the finder names until none is left: Yes saves
    // it and asks again, No ends at once, Cancel or a save that did not
    // happen means stay. Answers whether closing may go on.
    bool askToSaveUntilSettled(const std::function<app::core::FX_AppPackagePanel*()>& next,
                               const std::function<std::string(app::core::FX_AppPackagePanel&)>& question);

private:
    app::core::FX_AppMainWindow* window_;
};

class FX_NewAction : public FX_AbsFileAction {
public:
    explicit FX_NewAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

class FX_OpenAction : public FX_AbsFileAction {
public:
    explicit FX_OpenAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

class FX_SaveAction : public FX_AbsFileAction {
public:
    explicit FX_SaveAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

class FX_SaveAsAction : public FX_AbsFileAction {
public:
    explicit FX_SaveAsAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

// Closes the whole active package.
class FX_CloseAction : public FX_AbsFileAction {
public:
    explicit FX_CloseAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    // "Save Current Package?" when the active package has changes; false to stay.
    bool canClose();
};

// Also run, without the recorder and the refresh, by the window's close request.
class FX_ExitAction : public FX_AbsFileAction {
public:
    explicit FX_ExitAction(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
    // One question per package with changes, in the root panel's order; No
    // ends the questions, Cancel (or a save that did not happen) stays.
    bool canExit();
};

// The active book as an e-book beside its package, as EPUB 3 or as KF8.
class FX_ExportBookAsEPUB3 : public FX_AbsFileAction {
public:
    explicit FX_ExportBookAsEPUB3(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

class FX_ExportBookAsKF8 : public FX_AbsFileAction {
public:
    explicit FX_ExportBookAsKF8(app::core::FX_AppMainWindow& owner);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;
};

}  // namespace zartofx::uiBuild::BrisVale
