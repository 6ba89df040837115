// Every kind of part the creation tools make, drawn through the facade on a
// package the program's own writer saved and its reader opened: saved,
// opened again and saved again, the document text is the same, and the
// reopened page holds the same parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/PanelFakes.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"

using namespace zarto::doc::core;
using zarto::sys::actions::UserActions;
using zarto::test::Desk;

namespace {

const zarto::doc::events::CoreMouseEvent kMouse{};

// A missing entry comes back as the text <missing> instead of failing here, so it shows up in the
// comparison of the documents.
std::string contentOf(const std::filesystem::path& file) {
    return zarto::io::zrt::ZipReader(file.string())
        .readEntry("content.xml", zarto::io::zrt::ZipReader::maxXmlEntryBytes)
        .value_or("<missing>");
}

bool save(zarto::test::FakePackagePanel& pack, const std::filesystem::path& dir, const std::string& name) {
    return pack.packageBuilder->saveToFileZip(zarto::sys::util::FileDesc(dir.string(), name, "zrt"));
}

// The page's parts, each by its kind and, for a path, its segments' kinds.
std::vector<std::string> kindsOn(const CorePage& page) {
    // The strings keep the order in which the page hands out its children, so the comparison
    // covers the order of the parts as well as their kinds.
    std::vector<std::string> kinds;
    page.forEachChild([&kinds](DocComposite& c) {
        auto* part = dynamic_cast<Part*>(&c);
        // Children that are not parts are passed over and leave no entry.
        if (!part) return;
        std::string k(part->shortName());
        if (auto* path = dynamic_cast<Path*>(part))
            for (int32_t f = 0; f < path->pathBoundary().count(); ++f) {
                const SubPath& figure = path->pathBoundary().subPath(f);
                // One blank goes before each figure, and the segment names follow with nothing
                // added between them. The blanks after Move and Line in the expected strings
                // belong to those names: "Path", " ", "Move " and "Line " give "Path Move Line ",
                // while two curves and a close run together as "CurveCurveClose".
                k += " ";
                for (int32_t i = 0; i < figure.count(); ++i) k += figure.segment(i).shortName();
            }
        kinds.push_back(k);
    });
    return kinds;
}

// The static cast is unchecked, so the package's first child must be a book; the test sees to that
// by making the book its only child.
const CorePage& firstPage(const zarto::test::FakePackagePanel& pack) {
    return static_cast<CoreBook&>(*pack.package().children().first()).pageFrameAt(0);
}

}  // namespace

TEST(CreatedParts, EachKindSavedReopenedAndSavedAgainGivesTheSameDocument) {
    Desk d;
    UserActions program(d.root.window);  // the program's own reader
    const std::filesystem::path dir = d.home.path();
    {
        auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
            true, std::make_shared<zarto::test::FakeToolkitFactory>());
        CorePackage& package = *builder->package();
        package.children().removeAll();
        // The package was emptied just before, so this book becomes the first child, the one
        // firstPage reads.
        auto book = CoreBook::brandNew();
        book->name("Drawn");
        for (int p = 0; p < 3; ++p) book->addNewPage();
        package.add(book);
        ASSERT_TRUE(builder->saveToFileZip(zarto::sys::util::FileDesc(dir.string(), "empty", "zrt")));
    }
    program.openFileAction((dir / "empty.zrt").string());
    program.twoPageModeAction();
    program.zoomAction(1.0);
    // The drag goes straight to the end point, and the release repeats it, so the last dragged
    // point and the release agree.
    auto drag = [&program](double x, double y, double x2, double y2) {
        program.mousePressedUA(kMouse, x, y);
        program.mouseDraggedUA(kMouse, x2, y2);
        program.mouseReleasedUA(kMouse, x2, y2);
    };
    auto click = [&program](double x, double y) {
        program.mousePressedUA(kMouse, x, y);
        program.mouseReleasedUA(kMouse, x, y);
    };
    program.activateRectangleTool();
    drag(10, 10, 110, 60);
    program.activateEllipseTool();
    drag(120, 10, 220, 60.5);
    program.activateLineTool();
    drag(230.25, 60, 330, 10);
    program.activateTextTool();
    drag(10, 100, 200, 300);
    program.activatePoly();
    // The points are (10, 405), (60, 430) and (110, 455): the first click gives the move, the
    // other two a line each.
    for (double x : {10.0, 60.0, 110.0}) click(x, 400 + x / 2);
    program.finishAndLeaveOpenAction();
    program.activateBezier();
    // The first click is the move; the next three are the two control points and the end of one
    // cubic curve.
    for (double x : {210.0, 230.0, 260.0, 300.0}) click(x, 500 - x / 4);
    // Changing the mode keeps the unfinished path, so the quadratic curve joins the figure the
    // cubic one began. Its two clicks are the control point and the end, which leaves no step half
    // done when the path is closed.
    program.activateQuad();
    for (double x : {320.0, 350.0}) click(x, 450);
    program.finishAndcloseAction();

    auto& first = *d.root.activeFake();
    // Six parts in the order they were drawn; the last is the single path built in two modes.
    const std::vector<std::string> expected = {
        "Rect", "Ellipse", "Path Move Line ", "Cell", "Path Move Line Line ", "Path Move CurveCurveClose"};
    EXPECT_EQ(kindsOn(firstPage(first)), expected);
    ASSERT_TRUE(save(first, dir, "drawn"));
    const std::string saved = contentOf(dir / "drawn.zrt");

    // A copy: the saved file is the open package's own now.
    std::filesystem::copy_file(dir / "drawn.zrt", dir / "copy.zrt");
    program.openFileAction((dir / "copy.zrt").string());
    auto& again = *d.root.activeFake();
    // Without a panel of its own for the copy, the checks below would compare the drawn package
    // with itself.
    ASSERT_NE(&again, &first);
    EXPECT_EQ(kindsOn(firstPage(again)), expected);
    ASSERT_TRUE(save(again, dir, "again"));
    EXPECT_EQ(contentOf(dir / "again.zrt"), saved);
}
