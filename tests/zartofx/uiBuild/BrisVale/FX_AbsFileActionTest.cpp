// The file commands driven through their buttons and menu items in the
// started program: enabled states per package state, New, Save As, and the
// save questions of Close and Exit answered by a stand-in.
#include "zartofx/uiBuild/BrisVale/FX_AbsFileAction.h"

#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "support/TestLogger.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/FX_PageViewAction.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

namespace fs = std::filesystem;
using test::Answer;

class FileCommandsTest : public test::CommandsFixture {};

enum class State { none, fresh, changed, saved };

// Enabled state of each placed command per package state: button and menu
// item alike. Columns: no package, new, changed, saved.
TEST_F(FileCommandsTest, EnabledStatesFollowThePackageStateOnButtonAndMenuItem) {
    struct Row {
        const char* name;
        app::act::FX_AbsButtonAction* command;
        bool enabled[4];
    };
    const Row rows[] = {
        {"New", &cmd<FX_NewAction>(), {true, true, true, true}},
        {"Open", &cmd<FX_OpenAction>(), {true, true, true, true}},
        {"Save", &cmd<FX_SaveAction>(), {false, false, true, false}},
        {"Save As", &cmd<FX_SaveAsAction>(), {false, true, true, true}},
        {"Close", &cmd<FX_CloseAction>(), {false, true, true, true}},
        {"Exit", &cmd<FX_ExitAction>(), {true, true, true, true}},
        {"Export As EPUB3", &cmd<FX_ExportBookAsEPUB3>(), {false, true, true, true}},
        {"Export As KF8", &cmd<FX_ExportBookAsKF8>(), {false, true, true, true}},
        {"One", &cmd<FX_PageViewAction>(), {false, true, true, true}},
        {"Two", &cmd<FX_TwoPageViewAction>(), {false, true, true, true}},
        {"Eight", &cmd<FX_EightPageViewAction>(), {false, true, true, true}},
        {"Eighteen", &cmd<FX_EighteenPageViewAction>(), {false, true, true, true}},
        {"Book", &cmd<FX_BookViewAction>(), {false, true, true, true}},
        {"Zoom In", &cmd<FX_ZoomInAction>(), {false, true, true, true}},
        {"Zoom Out", &cmd<FX_ZoomOutAction>(), {false, true, true, true}},
        {"Fit View", &cmd<FX_FitBookAction>(), {false, true, true, true}},
        // Nothing is selected under the book selection: nothing to fit.
        {"Fit Selection", &cmd<FX_FitSelectionAction>(), {false, false, false, false}},
    };
    auto check = [&](State s) {
        const int col = static_cast<int>(s);
        for (const Row& r : rows) {
            EXPECT_EQ(r.command->fxButton()->isEnabled(), r.enabled[col]) << r.name << " button, state " << col;
            if (QAction* item = r.command->menuItem()) {
                EXPECT_EQ(item->isEnabled(), r.enabled[col]) << r.name << " menu item, state " << col;
            }
        }
    };
    check(State::none);
    press<FX_NewAction>();
    check(State::fresh);
    ua().addPageAction();
    w().updateUI();
    check(State::changed);
    saveActiveAs(home.path() / "t.zrt", false);
    check(State::saved);
    // The file commands but Close and Exit also stand on the top toolbar.
    for (const Row& r : rows) {
        const bool menuOnly = r.command == &cmd<FX_CloseAction>() || r.command == &cmd<FX_ExitAction>();
        EXPECT_EQ(r.command->fxButton()->parentWidget() != nullptr, !menuOnly) << r.name;
    }
}

// The File menu in its order, and the two toolbars' buttons left to right.
TEST_F(FileCommandsTest, TheFileMenuAndTheToolbarsHoldTheCommandsInOrder) {
    QMenu* file = w().menuBar()->actions().at(0)->menu();
    QStringList items;
    for (QAction* a : file->actions()) items << a->text();
    EXPECT_EQ(items, QStringList({"New", "Open", "Close", "Save", "Save As ..", "Add pages from ..", "Exit"}));
    EXPECT_EQ(w().menuBar()->actions().at(1)->text(), "Export");
    QStringList exports;
    for (QAction* a : w().menuBar()->actions().at(1)->menu()->actions()) exports << a->text();
    EXPECT_EQ(exports, QStringList({"Export As EPUB3", "Export As KF8"}));

    auto tips = [](app::fx::FX_AppToolBar& bar) {
        QStringList t;
        QLayout* l = bar.fxNode()->layout();
        for (int i = 0; i < l->count(); ++i)
            if (auto* b = qobject_cast<QPushButton*>(l->itemAt(i)->widget())) t << b->toolTip();
        return t;
    };
    EXPECT_EQ(tips(*w().toolBar(0)).mid(0, 6),
              QStringList({"New", "Open", "Save", "Save As", "Export As EPUB3", "Export As KF8"}));
    EXPECT_EQ(tips(*w().toolBar(3)),
              QStringList({"Zoom Out", "Zoom In", "Fit Selection", "Fit View", "Page View", "Two Page View",
                           "Eight Page View", "Eighteen Page View", "Book View", "Page First", "Page Left",
                           "Page Min Left", "Page Min Right", "Page Right", "Page Last"}));
    EXPECT_EQ(cmd<FX_ZoomInAction>().fxButton()->size(), QSize(32, 32));
    EXPECT_EQ(cmd<FX_FourPageViewAction>().fxButton()->parentWidget(), nullptr);  // placed nowhere
}

// Each export writes its file beside the saved package, once per click or choice.
TEST_F(FileCommandsTest, TheExportCommandsWriteTheActiveBookBesideThePackage) {
    press<FX_NewAction>();
    saveActiveAs(home.path() / "t.zrt", false);
    zarto::test::ScopedTestLogger log;
    press<FX_ExportBookAsEPUB3>();
    const fs::path epub = home.path() / "New_Book-0.0-EPUB3.epub";
    const fs::path kf8 = home.path() / "New_Book-0.0-KF8.epub";
    EXPECT_TRUE(fs::is_regular_file(epub));
    EXPECT_FALSE(fs::exists(kf8));
    // Each export reads the settings file once and warns that there is none.
    EXPECT_EQ(log.reports().size(), 1u);
    choose<FX_ExportBookAsKF8>();
    EXPECT_TRUE(fs::is_regular_file(kf8));
    EXPECT_EQ(log.reports().size(), 2u);
    for (const auto& r : log.reports()) EXPECT_EQ(r.code, "W117");
}

TEST_F(FileCommandsTest, NewGivesTheNewTitleAndSaveAsReportWritesTheFileTitleAndRecents) {
    press<FX_NewAction>();
    EXPECT_EQ(top->windowTitle().toStdString(), "Brisvale Publisher - NEW");
    press<FX_SaveAsAction>();
    const fs::path folder = chooser().fileManager().selectionModel().currentFolder()->getAbsolutePath().value();
    saveAsInChooser("report");
    const fs::path report = folder / "report.zrt";
    EXPECT_TRUE(fs::is_regular_file(report));
    EXPECT_FALSE(chooser().window()->isVisible());
    const std::string path = fs::weakly_canonical(report).string();
    EXPECT_EQ(top->windowTitle().toStdString(),
              "Brisvale Publisher - " + root().activePackPanel()->builder()->fileDesc().fullPath());
    EXPECT_EQ(fs::weakly_canonical(root().activePackPanel()->builder()->fileDesc().fullPath()).string(), path);
    zarto::io::settings::ZartoSettings back;
    back.read();
    ASSERT_FALSE(back.recentFiles.empty());
    EXPECT_EQ(back.recentFiles.front(), path);
    EXPECT_FALSE(cmd<FX_SaveAction>().fxButton()->isEnabled());
}

// Close: a question only with changes; No closes, Cancel stays, Yes saves a
// package with a file and closes it without asking again.
TEST_F(FileCommandsTest, CloseAsksOnlyWithChangesAndFollowsTheAnswer) {
    struct Case {
        const char* name;
        bool changed, withFile;
        std::vector<Answer> answers;
        std::size_t questions;
        bool closed, written;
    };
    const Case cases[] = {
        {"unchanged", false, false, {}, 0, true, false},
        {"no", true, false, {Answer::no}, 1, true, false},
        {"cancel", true, false, {Answer::cancel}, 1, false, false},
        {"yes with a file", true, true, {Answer::yes}, 1, true, true},
        {"cancel with a file", true, true, {Answer::cancel}, 1, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path file = home.path() / ("c" + std::to_string(n++) + ".zrt");
        press<FX_NewAction>();
        if (c.withFile) saveActiveAs(file, true);
        if (c.changed && !c.withFile) {
            ua().addPageAction();
            w().updateUI();
        }
        const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
        if (c.withFile) fs::last_write_time(file, stamp);
        asked.clear();
        answers.assign(c.answers.begin(), c.answers.end());
        choose<FX_CloseAction>();
        EXPECT_EQ(asked.size(), c.questions) << c.name;
        for (const std::string& q : asked) EXPECT_EQ(q, "Save Current Package?") << c.name;
        EXPECT_EQ(root().packagePanelCount(), c.closed ? 0 : 1) << c.name;
        if (c.withFile) {
            EXPECT_EQ(fs::last_write_time(file) != stamp, c.written) << c.name;
        }
        while (root().packagePanelCount() > 0) {  // clean slate for the next case
            answers.assign({Answer::no});
            choose<FX_CloseAction>();
        }
    }
}

// The mend: Yes on a package without a file shows the save-as chooser
// modally; the question waits for it, and Cancel there keeps the package.
TEST_F(FileCommandsTest, CloseWaitsForTheChooserOfANewPackage) {
    newChangedPackage();
    answers.assign({Answer::yes});
    later([this] {
        EXPECT_TRUE(chooser().window()->isModal());
        chooser().cancelButton().fxButton()->click();
    });
    choose<FX_CloseAction>();
    EXPECT_EQ(asked.size(), 1u);  // not asked again after the Cancel
    EXPECT_EQ(root().packagePanelCount(), 1);
    EXPECT_TRUE(activeModified());
    EXPECT_FALSE(chooser().window()->isModal());

    // Yes again, and this time "report" is chosen: written, then closed.
    answers.assign({Answer::yes});
    fs::path folder;
    later([&] {
        folder = chooser().fileManager().selectionModel().currentFolder()->getAbsolutePath().value();
        saveAsInChooser("report");
    });
    choose<FX_CloseAction>();
    EXPECT_TRUE(fs::is_regular_file(folder / "report.zrt"));
    EXPECT_EQ(root().packagePanelCount(), 0);
}

struct ExitCase {
    const char* name;
    std::vector<Answer> answers;
    std::size_t questions;
    bool firstWritten, secondWritten, exited;
};

// Two changed packages with files; the first in the root panel's order is
// asked about first.
class ExitTest : public test::CommandsFixture, public ::testing::WithParamInterface<ExitCase> {
protected:
    void twoChangedPackages() {
        press<FX_NewAction>();
        saveActiveAs(home.path() / "a.zrt", true);
        press<FX_NewAction>();
        saveActiveAs(home.path() / "b.zrt", true);
        first = root().packPanelList().at(0)->builder()->fileDesc().fullPath();
        second = root().packPanelList().at(1)->builder()->fileDesc().fullPath();
        for (const std::string& f : {first, second}) fs::last_write_time(f, stamp);
    }
    bool written(const std::string& f) const { return fs::last_write_time(f) != stamp; }

    std::string first, second;
    const fs::file_time_type stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_P(ExitTest, AnswersDecideWhatIsSavedAndWhetherTheProgramEnds) {
    const ExitCase& c = GetParam();
    twoChangedPackages();
    answers.assign(c.answers.begin(), c.answers.end());
    choose<FX_ExitAction>();
    ASSERT_EQ(asked.size(), c.questions);
    EXPECT_EQ(asked[0], "Save Package: " + first + "?");
    if (asked.size() > 1) {
        EXPECT_EQ(asked[1], "Save Package: " + second + "?");
    }
    EXPECT_EQ(written(first), c.firstWritten);
    EXPECT_EQ(written(second), c.secondWritten);
    EXPECT_EQ(w().exited(), c.exited);
    EXPECT_EQ(top->isVisible(), !c.exited);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitTest,
                         ::testing::Values(ExitCase{"YesYes", {Answer::yes, Answer::yes}, 2, true, true, true},
                                           ExitCase{"NoEndsAtOnce", {Answer::no}, 1, false, false, true},
                                           ExitCase{"YesThenNo", {Answer::yes, Answer::no}, 2, true, false, true},
                                           ExitCase{"CancelStays", {Answer::cancel}, 1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close button runs Exit's questions; Cancel keeps the window, No ends
// and the settings keep the geometry and the recents.
TEST_F(FileCommandsTest, TheCloseButtonAsksLikeExit) {
    press<FX_NewAction>();
    saveActiveAs(home.path() / "kept.zrt", true);
    const std::string file = root().activePackPanel()->builder()->fileDesc().fullPath();
    answers.assign({Answer::cancel});
    EXPECT_FALSE(top->close());
    EXPECT_EQ(asked, std::vector<std::string>{"Save Package: " + file + "?"});
    EXPECT_FALSE(w().exited());
    EXPECT_TRUE(top->isVisible());

    top->move(70, 90);
    answers.assign({Answer::no});
    EXPECT_FALSE(top->close());
    EXPECT_TRUE(w().exited());
    zarto::io::settings::ZartoSettings back;
    back.read();
    EXPECT_EQ(back.mainWindowX, 70.0);
    EXPECT_EQ(back.mainWindowY, 90.0);
    EXPECT_EQ(back.mainWindowWidth, 1200.0);
    EXPECT_EQ(back.mainWindowHeight, 1000.0);
    ASSERT_FALSE(back.recentFiles.empty());
    EXPECT_EQ(back.recentFiles.front(), file);
}

// The mend: Exit's Yes on a package without a file waits for its chooser;
// Cancel there means the program goes on.
TEST_F(FileCommandsTest, ExitWaitsForTheChooserOfANewPackage) {
    newChangedPackage();
    answers.assign({Answer::yes});
    later([this] { chooser().cancelButton().fxButton()->click(); });
    choose<FX_ExitAction>();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(w().exited());
    EXPECT_EQ(root().packagePanelCount(), 1);

    answers.assign({Answer::yes});
    later([this] { saveAsInChooser("report"); });
    choose<FX_ExitAction>();
    EXPECT_EQ(asked.size(), 2u);  // the package is saved: no second question
    EXPECT_TRUE(w().exited());
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
