// The facade over a root panel of fake package and book panels: opening,
// creating, closing and switching packages, the window title, and commands
// and queries reaching the current tip of the active view.
#include "zarto/sys/actions/UserActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "support/FakeToolkit.h"
#include "support/FakeZrtFormat.h"
#include "support/PanelFakes.h"
#include "support/TempHome.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/app/PanXOperation.h"
#include "zarto/op/app/PanYOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/io/AbsAddPackageOperation.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;
using zarto::sys::actions::UserActions;
using zarto::test::FakePackagePanel;

using Desk = zarto::test::Desk;

TEST(PackageCommands, OpeningAPackageOfThreeBooksShowsThemAsTabsTheFirstActiveAndFitted) {
    Desk d;
    const int updatesBefore = d.root.window.updates;
    auto& pack = d.open("/docs/three.zrt", {2, 3, 1});
    ASSERT_EQ(d.root.packagePanelCount(), 1);
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"Book 1", "Book 2", "Book 3"}));
    ASSERT_TRUE(pack.active);
    EXPECT_EQ(pack.active->shown->name(), "Book 1");
    EXPECT_EQ(pack.selectedTab, pack.active);
    EXPECT_EQ(d.ua.activeBook(), pack.active->shown.get());
    for (auto* tab : pack.tabOrder) {
        EXPECT_EQ(tab->fits, 1);
        // Modes 1 to 5 fitted; the eighteen-page view keeps its start zoom.
        for (int mode = 1; mode <= 5; ++mode) {
            auto& a = *tab->adapters[mode - 1];
            EXPECT_EQ(a.transform().zoom, a.zoomValueToFitBook()) << tab->shown->name() << " mode " << mode;
        }
        EXPECT_EQ(tab->adapters[5]->transform().zoom, 0.75);
    }
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher - /docs/three.zrt");
    EXPECT_FALSE(d.opMan().canUndo());
    EXPECT_FALSE(d.opMan().isModified());
    EXPECT_GT(d.root.window.updates, updatesBefore);
}

TEST(PackageCommands, AnUnreadableFileAddsNothingAndChangesNothing) {
    Desk d;
    // Nothing open: nothing added, nothing painted, the bare title.
    d.format.readerAnswer = zarto::test::FakeZrtFormat::ReaderAnswer::nothing;
    auto first = d.ua.openFileAction("/docs/broken.zrt");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->packagePanel());
    EXPECT_FALSE(first->builder()->package());
    EXPECT_TRUE(d.ua.isRootPanelEmpty());
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher");

    d.format.readerAnswer = zarto::test::FakeZrtFormat::ReaderAnswer::package;
    auto& pack = d.open("/docs/good.zrt");
    d.ua.addPageAction();
    for (auto answer :
         {zarto::test::FakeZrtFormat::ReaderAnswer::nothing, zarto::test::FakeZrtFormat::ReaderAnswer::throws}) {
        d.format.readerAnswer = answer;
        auto op = d.ua.openFileAction("/docs/broken.zrt");
        EXPECT_FALSE(op->packagePanel());
        EXPECT_EQ(d.root.packagePanelCount(), 1);
        EXPECT_EQ(d.root.activeFake(), &pack);
        EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher - /docs/good.zrt");
        EXPECT_EQ(pack.manager->topIndex(), 0);
    }
}

TEST(PackageCommands, NewGivesTheNewTitleAndAFileOpenedTwiceGivesTwoPackages) {
    Desk d;
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher");
    d.ua.newPackageAction();
    ASSERT_EQ(d.root.packagePanelCount(), 1);
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher - NEW");
    EXPECT_EQ(d.root.activeFake()->tabNames(), std::vector<std::string>{"New Book"});
    EXPECT_FALSE(d.opMan().canUndo());

    // Without a toolkit there is no factory for the package's fonts: nothing is made.
    zarto::sys::central::AbsToolkitFactory::installProvider(nullptr);
    d.ua.newPackageAction();
    EXPECT_EQ(d.root.packagePanelCount(), 1);
    Desk::installFakeToolkit();

    auto& a = d.open("/docs/twice.zrt");
    auto& b = d.open("/docs/twice.zrt");
    EXPECT_NE(&a, &b);
    EXPECT_NE(&a.package(), &b.package());
    EXPECT_EQ(d.root.packagePanelCount(), 3);
    EXPECT_EQ(d.ua.activePack(), &b.package());
}

TEST(PackageCommands, ClosingActivatesTheFirstLeftAndTheLastLeavesTheBareTitle) {
    Desk d;
    auto& first = d.open("/docs/a.zrt");
    auto& second = d.open("/docs/b.zrt");
    d.open("/docs/c.zrt");
    d.ua.activatePackPanelAction(second);
    ASSERT_EQ(d.root.activeFake(), &second);
    Ref<zarto::sys::actions::PackageBuilder> closedBuilder(second.packageBuilder);
    d.ua.closeCurrentBook();
    EXPECT_EQ(d.root.packagePanelCount(), 2);
    EXPECT_EQ(d.root.activeFake(), &first);
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher - /docs/a.zrt");
    // The closed package went with its panel and undo stack.
    EXPECT_EQ(closedBuilder->refCount(), 1);

    d.ua.closeCurrentBook();
    d.ua.closeCurrentBook();
    EXPECT_TRUE(d.ua.isRootPanelEmpty());
    EXPECT_FALSE(d.ua.activeAdapter());
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher");
    d.ua.closeCurrentBook();  // nothing left: nothing happens
}

TEST(PackageCommands, AfterASwitchTheFacadeReachesTheNewPackageAndUndoUndoesItsOwnStep) {
    Desk d;
    auto& a = d.open("/docs/a.zrt", {2});
    d.ua.addPageAction();
    auto& b = d.open("/docs/b.zrt", {2});
    d.ua.addPageAction();
    d.ua.addPageAction();
    d.ua.activatePackPanelAction(a);
    EXPECT_EQ(d.ua.tooltip(), a.active->activeAdapter()->tool()->currentTip());
    EXPECT_EQ(d.ua.windowTitle(), "Brisvale Publisher - /docs/a.zrt");
    d.ua.undoAction();
    EXPECT_EQ(a.active->shown->pageCount(), 2);
    EXPECT_EQ(b.active->shown->pageCount(), 4);
    EXPECT_EQ(b.manager->topIndex(), 1);
    EXPECT_FALSE(a.manager->canUndo());
}

TEST(UserActions, WithNoPackageEverythingAnswersNeutrallyAndDoesNothing) {
    Desk d;
    EXPECT_FALSE(d.ua.activeAdapter());
    EXPECT_FALSE(d.ua.activeBook());
    EXPECT_FALSE(d.ua.tooltip());
    EXPECT_FALSE(d.ua.packBuilder());
    EXPECT_FALSE(d.ua.bookOpen());
    d.ua.windowResizedWidth();
    d.ua.windowResizedHeight();
    d.ua.scroll(40, 77);
    d.ua.scrollContinue(60, 77);
    d.ua.zoomInAction();
    d.ua.keyPressedUA(zarto::doc::events::CoreKeyEvent{});
    EXPECT_FALSE(d.ua.canPaste());
    EXPECT_FALSE(d.ua.isBookMode());
    EXPECT_FALSE(d.ua.needSave());
    EXPECT_EQ(d.ua.xPointValue(), -1.0);
    EXPECT_EQ(d.ua.yPointValue(), -1.0);
    EXPECT_EQ(d.ua.pageTotal(), 0);
    EXPECT_EQ(d.ua.pageScrollDirection(), "");
    EXPECT_FALSE(d.ua.nameOfSelection());
    EXPECT_FALSE(d.ua.zoomSet());
    EXPECT_EQ(d.root.window.updates, 0);
}

TEST(UserActions, EachViewModeKeepsItsOwnTipAndTheModeQueriesFollowTheGrid) {
    Desk d;
    d.open("/docs/a.zrt", {30});
    d.ua.pageModeAction();
    auto* onePageTip = d.ua.tooltip();
    d.ua.fourPageModeAction();
    EXPECT_NE(d.ua.tooltip(), onePageTip);
    d.ua.pageModeAction();
    EXPECT_EQ(d.ua.tooltip(), onePageTip);

    struct Case {
        void (UserActions::*command)();
        bool four, eight, eighteen, book;
    };
    const Case cases[] = {
        {&UserActions::fourPageModeAction, true, false, false, false},
        {&UserActions::eightPageModeAction, false, true, false, false},
        {&UserActions::eighteenPageModeAction, false, false, true, false},
        {&UserActions::bookModeAction, false, false, false, true},
    };
    for (const Case& c : cases) {
        (d.ua.*c.command)();
        EXPECT_EQ(d.ua.isFourPageMode(), c.four);
        EXPECT_EQ(d.ua.isEightPageMode(), c.eight);
        EXPECT_EQ(d.ua.isEighteenPageMode(), c.eighteen);
        EXPECT_EQ(d.ua.isBookMode(), c.book);
        EXPECT_EQ(d.ua.isPageMode(), !c.book);
    }
    // None of these changed the document.
    EXPECT_FALSE(d.ua.needSave());
}

TEST(UserActions, AScrollGestureIsOneUndoStepAndCode88PansVertically) {
    Desk d;
    d.open("/docs/a.zrt", {30});
    d.ua.pageModeAction();
    d.ua.zoomAction(4.0);  // wider and higher than the canvas
    auto& b = d.adapter().adapterBoundary();
    const double nx = b.normX, ny = b.normY;
    const int32_t steps = d.opMan().topIndex();
    d.ua.scroll(40, 77);
    d.ua.scrollContinue(60, 77);
    EXPECT_EQ(d.opMan().topIndex(), steps + 1);
    EXPECT_EQ(b.scrollX, 60);
    EXPECT_EQ(b.normY, ny);
    d.ua.undoAction();
    EXPECT_DOUBLE_EQ(b.normX, nx);

    d.ua.scroll(40, 88);
    d.ua.scrollContinue(70, 88);
    EXPECT_EQ(b.scrollY, 70);
    EXPECT_DOUBLE_EQ(b.normX, nx);
    EXPECT_EQ(d.opMan().topIndex(), steps + 1);

    // A continuation after a switch of tips starts a pan of its own.
    d.ua.activateRectangleTool();
    const int32_t before = d.opMan().topIndex();
    d.ua.scrollContinue(90, 77);
    EXPECT_EQ(d.opMan().topIndex(), before + 1);
    EXPECT_EQ(b.scrollX, 90);
}

TEST(UserActions, AWindowResizeLaysTheViewOutWithoutRecording) {
    Desk d;
    auto& pack = d.open("/docs/a.zrt", {30});
    d.ua.pageModeAction();
    d.ua.zoomAction(4.0);
    const int32_t steps = d.opMan().topIndex();
    const double nx = d.adapter().adapterBoundary().normX;
    pack.active->canvasW = 500;
    d.ua.windowResizedWidth();
    d.ua.windowResizedHeight();
    EXPECT_EQ(d.opMan().topIndex(), steps);
    EXPECT_EQ(d.adapter().canvasWidth(), 500);
    EXPECT_DOUBLE_EQ(d.adapter().adapterBoundary().normX, nx);
}

TEST(UserActions, ATabSelectionReachesTheTipOfThePanelThatReportedIt) {
    Desk d;
    auto& a = d.open("/docs/a.zrt", {2, 2});
    auto& b = d.open("/docs/b.zrt", {2});
    auto* second = a.tabOrder[1];
    d.ua.activateBookAction(a, *second);
    EXPECT_EQ(a.active, second);
    EXPECT_EQ(a.selectedTab, second);
    EXPECT_EQ(a.manager->topIndex(), 0);
    EXPECT_FALSE(a.manager->isModified());
    EXPECT_FALSE(b.manager->canUndo());
    // Undo in that package brings the first book back with its focus.
    a.manager->undo();
    EXPECT_EQ(a.active, a.tabOrder[0]);
    EXPECT_EQ(a.selectedTab, a.tabOrder[0]);
    EXPECT_GT(a.tabOrder[0]->focusTaken, 0);
    EXPECT_TRUE(a.manager->topIndex() == -1 && a.manager->topMostIndex() == 0);
}

namespace {

// Writes a package of books of the page counts, named "First", "Second" ...,
// through the program's own writer; answers its path.
std::string writtenPackage(const std::filesystem::path& dir, const std::string& name, const std::vector<int>& pages) {
    static const char* names[] = {"First", "Second", "Third"};
    auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
        true, std::make_shared<zarto::test::FakeToolkitFactory>());
    CorePackage& package = *builder->package();
    package.children().removeAll();
    for (size_t b = 0; b < pages.size(); ++b) {
        auto book = CoreBook::brandNew();
        book->name(names[b]);
        for (int p = 0; p < pages[b]; ++p) book->addNewPage();
        package.add(book);
    }
    EXPECT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(dir.string(), name, "zrt")));
    return (dir / (name + ".zrt")).string();
}

}  // namespace

TEST(PackageCommands, FilesWrittenByTheProgramOpenAndGiveTheirPages) {
    Desk d;
    UserActions program(d.root.window);  // the program's own reader
    const std::filesystem::path dir = d.home.path();
    const std::string three = writtenPackage(dir, "three", {2, 3, 1});
    const std::string other = writtenPackage(dir, "other", {3, 2});

    program.openFileAction(three);
    ASSERT_EQ(d.root.packagePanelCount(), 1);
    auto& pack = *d.root.activeFake();
    EXPECT_EQ(pack.tabNames(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(program.activeBook()->name(), "First");
    EXPECT_EQ(program.windowTitle(), "Brisvale Publisher - " + three);

    program.addPagesFromBookAction(other);
    EXPECT_EQ(program.activeBook()->pageCount(), 7);
    EXPECT_EQ(pack.manager->topIndex(), 0);
    program.undoAction();
    EXPECT_EQ(program.activeBook()->pageCount(), 2);

    // An unreadable file: nothing is added and nothing recorded.
    const auto broken = dir / "broken.zrt";
    std::ofstream(broken) << "not a zip";
    EXPECT_FALSE(program.openFileAction(broken.string())->packagePanel());
    program.addPagesFromBookAction(broken.string());
    EXPECT_EQ(d.root.packagePanelCount(), 1);
    EXPECT_EQ(pack.manager->topIndex(), -1);
}

// Opening a file that is open already, by whatever path names it, shows
// its package rather than reading a second one that a save of either would
// overwrite; what was done in it stays.
TEST(PackageCommands, AFileOpenAlreadyIsActivatedInsteadOfReadAgain) {
    namespace fs = std::filesystem;
    Desk d;
    UserActions program(d.root.window);  // the program's own reader
    const fs::path dir = d.home.path();
    const std::string a = writtenPackage(dir, "a", {2});
    const std::string b = writtenPackage(dir, "b", {3});
    fs::create_directory(dir / "sub");
    fs::create_symlink(a, dir / "sub" / "link.zrt");

    program.openFileAction(a);
    ASSERT_EQ(d.root.packagePanelCount(), 1);
    auto* first = d.root.activeFake();
    CorePackage* package = first->packageBuilder->package();
    program.activeBook()->addNewPage();  // an unsaved change the second opening must not lose
    program.openFileAction(b);
    ASSERT_EQ(d.root.packagePanelCount(), 2);
    auto* second = d.root.activeFake();

    struct Road {
        const char* name;
        std::function<Ref<zarto::op::io::AddZrtPackageOperation>()> open;
    };
    const Road roads[] = {
        {"the same path", [&] { return program.openFileAction(a); }},
        {"a symbolic link", [&] { return program.openFileAction((dir / "sub" / "link.zrt").string()); }},
        {"a path through another folder",
         [&] { return program.openFileAction((dir / "sub" / ".." / "a.zrt").string()); }},
        {"a file description", [&] { return program.openFileAction(zarto::sys::util::FileDesc::newDesc(a)); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        program.activatePackPanelAction(*second);
        ASSERT_EQ(d.root.activeFake(), second);
        const auto op = road.open();
        ASSERT_TRUE(op);
        EXPECT_EQ(d.root.packagePanelCount(), 2);
        EXPECT_EQ(d.root.activeFake(), first);
        EXPECT_EQ(op->packagePanel(), first);
        ASSERT_TRUE(op->builder());
        EXPECT_EQ(op->builder()->package(), package);
        EXPECT_EQ(program.activeBook()->pageCount(), 3);
    }
    // Another file still opens beside them.
    const std::string c = writtenPackage(dir, "c", {1});
    program.openFileAction(c);
    EXPECT_EQ(d.root.packagePanelCount(), 3);
}

TEST(UserActions, TheToolQueriesNameTheToolOfTheCurrentTipOnly) {
    Desk d;
    d.open("/docs/a.zrt", {3});
    using Query = bool (UserActions::*)() const;
    const Query queries[] = {&UserActions::isSelectionTool,  &UserActions::isTextTool,
                             &UserActions::isRectTool,       &UserActions::isEllipseTool,
                             &UserActions::isLineTool,       &UserActions::isEyeHelperTool,
                             &UserActions::isPathTool,       &UserActions::isPathLineTool,
                             &UserActions::isPathBezierTool, &UserActions::isPathQuadTool};
    const char* names[] = {"selection", "text", "rect", "ellipse", "line", "eye", "path", "pathLine", "bezier", "quad"};
    struct Case {
        void (UserActions::*command)();
        std::vector<int> chosen;  // the indices of the queries that answer true
    };
    // A path mode names the path tool and its own kind of segment.
    const Case cases[] = {
        {&UserActions::activateTextTool, {1}},      {&UserActions::activateRectangleTool, {2}},
        {&UserActions::activateEllipseTool, {3}},   {&UserActions::activateLineTool, {4}},
        {&UserActions::activateEyeHelperTool, {5}}, {&UserActions::activatePoly, {6, 7}},
        {&UserActions::activateBezier, {6, 8}},     {&UserActions::activateQuad, {6, 9}},
        {&UserActions::activateSelectionTool, {0}},
    };
    for (int q = 0; q < 10; ++q) EXPECT_EQ((d.ua.*queries[q])(), q == 0) << "at start: " << names[q];
    for (const Case& c : cases) {
        (d.ua.*c.command)();
        for (int q = 0; q < 10; ++q)
            EXPECT_EQ((d.ua.*queries[q])(), std::count(c.chosen.begin(), c.chosen.end(), q) == 1)
                << "chosen " << names[c.chosen.front()] << ", asked " << names[q];
    }
    // One step per tool chosen; the path tool starts with straight segments,
    // so its first mode is one switch, and each later mode one step more. A
    // mode step marks the package modified, a tool switch does not.
    EXPECT_EQ(d.opMan().count(), 9);
    EXPECT_TRUE(d.opMan().isModified());
    // Undo walks back through the tools and modes: the path tool drawing
    // quadratic curves, then cubic ones, then straight lines, then the eye helper.
    d.ua.undoAction();
    EXPECT_TRUE(d.ua.isPathTool() && d.ua.isPathQuadTool());
    d.ua.undoAction();
    EXPECT_TRUE(d.ua.isPathTool() && d.ua.isPathBezierTool());
    d.ua.undoAction();
    EXPECT_TRUE(d.ua.isPathTool() && d.ua.isPathLineTool());
    d.ua.undoAction();
    EXPECT_TRUE(d.ua.isEyeHelperTool());
    EXPECT_FALSE(d.opMan().isModified());
    EXPECT_FALSE(d.ua.isSelectionTool());
}

// Opening a file hands the recorder its header (silent unless switched on):
// the file's name for a path, the base name for a description; a failed
// opening with nothing open has no window layout to describe.
TEST(PackageCommands, OpeningAFileGivesTheRecorderItsHeader) {
    Desk d;
    zarto::sys::util::AbsLogger::eventLoggerOn = true;
    testing::internal::CaptureStdout();
    d.format.readerAnswer = zarto::test::FakeZrtFormat::ReaderAnswer::nothing;
    d.ua.openFileAction("/docs/broken.zrt");
    d.format.readerAnswer = zarto::test::FakeZrtFormat::ReaderAnswer::package;
    d.ua.openFileAction("/docs/three.zrt");
    d.ua.openFileAction(zarto::sys::util::FileDesc::newDesc("/docs/other.zrt"));
    const std::string out = testing::internal::GetCapturedStdout();
    zarto::sys::util::AbsLogger::eventLoggerOn = false;
    EXPECT_EQ(out,
              "Header,ID,1,book,three.zrt,X,0,Y,0,W,0,H,0,RX,0,RY,0,RW,0,RH,0,FX;\n"
              "Header,ID,1,book,other,X,0,Y,0,W,0,H,0,RX,0,RY,0,RW,0,RH,0,FX;\n");
    EXPECT_EQ(d.root.packagePanelCount(), 2);
}

namespace {

struct Toggle {
    const char* name;
    void (zarto::sys::actions::UserActions::*press)();
    bool zarto::test::RecordingWindow::*flag;
};
const Toggle kToggles[] = {
    {"outline", &zarto::sys::actions::UserActions::toggleOutline, &zarto::test::RecordingWindow::outlineOn},
    {"chains", &zarto::sys::actions::UserActions::togglePaintChains, &zarto::test::RecordingWindow::chainsOn},
    {"markers", &zarto::sys::actions::UserActions::toggleParagMarker, &zarto::test::RecordingWindow::markersOn},
    {"guides", &zarto::sys::actions::UserActions::togglePartGuide, &zarto::test::RecordingWindow::guidesOn},
};

}  // namespace

// Each aid flips its own flag of the window, also with no package open (then
// nothing is painted); with a package the active panel is repainted whole
// and painted, and neither the history nor the changed state moves.
TEST(DesignToggles, FlipTheirOwnFlagRepaintAndNeverRecord) {
    for (const Toggle& t : kToggles) {
        Desk d;
        (d.ua.*t.press)();
        EXPECT_TRUE(d.root.window.*t.flag) << t.name;
        EXPECT_EQ(d.root.window.updates, 1) << t.name;
        auto& pack = d.open("a.zrt");
        auto& panel = *pack.active;
        const int count = d.opMan().count(), whole = panel.wholeRepaints, paints = panel.paints;
        (d.ua.*t.press)();
        EXPECT_FALSE(d.root.window.*t.flag) << t.name;
        EXPECT_EQ(panel.wholeRepaints, whole + 2) << t.name;
        EXPECT_EQ(panel.paints, paints + 1) << t.name;
        (d.ua.*t.press)();
        EXPECT_TRUE(d.root.window.*t.flag) << t.name;
        EXPECT_EQ(d.opMan().count(), count) << t.name;
        EXPECT_FALSE(d.opMan().isModified()) << t.name;
        // The other three stayed off.
        int on = 0;
        for (const Toggle& o : kToggles) on += d.root.window.*o.flag ? 1 : 0;
        EXPECT_EQ(on, 1) << t.name;
    }
}

TEST(UserActions, ABookCanBePastedWhenTheClipboardHoldsOneAndPastingRecordsNothingYet) {
    Desk d;
    EXPECT_FALSE(d.ua.canInputBook());  // no package: the clipboard is not asked
    EXPECT_TRUE(d.root.clip.asked.empty());
    d.open("a.zrt");
    EXPECT_FALSE(d.ua.canInputBook());
    d.root.clip.book = true;
    EXPECT_TRUE(d.ua.canInputBook());
    const int count = d.opMan().count();
    d.ua.pasteBookAction();
    EXPECT_EQ(d.opMan().count(), count);
}

// Macro Undo is one undo after another, each with its own paint; Macro Redo
// the same forward.
TEST(UserActions, MacroUndoAndRedoPaintOncePerStep) {
    Desk d;
    auto& pack = d.open("a.zrt", {1});
    for (int i = 0; i < 3; ++i) d.ua.addPageAction();
    ASSERT_EQ(d.ua.activeBook()->pageCount(), 4);
    auto& panel = *pack.active;
    const int paints = panel.paints, updates = d.root.window.updates;
    d.ua.undoAllAction();
    EXPECT_EQ(d.ua.activeBook()->pageCount(), 1);
    EXPECT_EQ(panel.paints, paints + 3);
    EXPECT_EQ(d.root.window.updates, updates + 3);
    EXPECT_TRUE(d.ua.opManIsEmpty());
    EXPECT_FALSE(d.ua.opManAtTop());
    d.ua.redoAllAction();
    EXPECT_EQ(d.ua.activeBook()->pageCount(), 4);
    EXPECT_EQ(panel.paints, paints + 6);
    EXPECT_TRUE(d.ua.opManAtTop());
}
