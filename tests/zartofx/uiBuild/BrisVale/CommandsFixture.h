#pragma once
// The whole program started on a temporary home folder, for driving its
// commands through their real buttons and menu items, with a scripted
// stand-in for the save questions.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/file/FileManager.h"
#include "zartofx/app/core/FX_AppPackagePanel.h"
#include "zartofx/app/core/FX_AppRootPanel.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_AbsFileAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::test {

using Answer = zarto::app::inter::ChooserAnswer;

class CommandsFixture : public zarto::test::TempHomeTest {
public:  // rows of member pointers name the helpers from outside the fixture
    void SetUp() override {
        ensureQtApp();
        // The clipboard is the process's: what an earlier test put there would
        // enable the pastes of this program.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        sys::fx::ZrtFxFactory::install();
        uiBuild::BrisVale::FX_AbsFileAction::setQuestion([this](const std::string& text) {
            asked.push_back(text);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text;
                return Answer::cancel;
            }
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        });
        app.start(top);
    }
    void TearDown() override {
        uiBuild::BrisVale::FX_AbsFileAction::setQuestion({});
        if (app.mainWindow()) app.mainWindow()->stopCaretThread();
    }

    uiBuild::BrisVale::FX_ZartoFX& w() const { return *app.mainWindow(); }
    zarto::sys::actions::UserActions& ua() const { return w().ua(); }
    app::core::FX_AppRootPanel& root() const { return *w().rootPanel(); }
    uiBuild::FileChooser::FX_FileChooserDialog& chooser() const { return *w().fileChooser(); }
    template <class Command>
    Command& cmd() const {
        auto* c = w().command<Command>();
        if (!c) throw std::logic_error("command not built");
        return *c;
    }
    // Presses the command's button, as the user would.
    template <class Command>
    void press() const {
        cmd<Command>().fxButton()->click();
    }
    // Chooses the command's menu item.
    template <class Command>
    void choose() const {
        cmd<Command>().menuItem()->trigger();
    }

    static void type(QLineEdit* field, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &release);
        }
    }
    // In the open save-as chooser: the name typed, then OK.
    void saveAsInChooser(const QString& name) const {
        ASSERT_TRUE(chooser().window()->isVisible());
        type(chooser().selectedFileField().textField(), name);
        chooser().okButton().fxButton()->click();
    }
    // Runs once the nested wait of a question's save has begun.
    static void later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

    // A new package with one change (a page added): it needs saving.
    void newChangedPackage() const {
        ua().newPackageAction();
        ua().addPageAction();
        w().updateUI();
    }
    // The active package written to the file (as Save As does), then changed.
    void saveActiveAs(const std::filesystem::path& file, bool changeAfter) const {
        auto& files = *w().fileManager();
        files.showSaveAs(root().activePackPanel());
        files.saveAs(file.string());
        if (changeAfter) ua().addPageAction();
        w().updateUI();
    }
    bool activeModified() const {
        auto* p = root().activePackPanel();
        return p && p->opMan() && p->opMan()->isModified();
    }

    QWidget* const top = new QWidget;  // the window takes it over
    uiBuild::BrisVale::ZartoFX app;
    std::deque<Answer> answers;
    std::vector<std::string> asked;
};

}  // namespace zartofx::test
