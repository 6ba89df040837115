#include "zarto/io/zrt/ZrtReaderV100.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::io::zrt {
namespace {

namespace fs = std::filesystem;
using doc::core::AbsPageSizeStyle;
using doc::core::BookStyle;
using doc::core::CellStyle;
using doc::core::CoreBook;
using doc::core::CorePage;
using doc::core::GraphStyle;
using doc::core::makeRef;
using doc::core::Ref;
using doc::supp::ZrtColor;
using sys::actions::PackageBuilder;
using sys::util::FileDesc;
using test::Opened;
using Report = test::TestLogger::Report;

const Report kE011{"E011", "Build ZRT package exception"};
const Report kE004{"E004", "Build ZRT IO exception"};
const Report kE033{"E033", "Failed to prase double number in ZRT file exception"};
const Report kE037{"E037", "Build image in ZRT file exception"};

// The styles every document below may name, written by hand.
const std::string kStyles =
    "<zarto:style zarto:name=\"C1\" zarto:family=\"cell\">"
    "<zarto:cell-properties zarto:text-vertical-align=\"bottom\"/>"
    "<zarto:paragraph-properties zarto:text-horizontal-align=\"center\" zarto:line-space=\"2.0pt\"/>"
    "<zarto:span-properties zarto:text-fill-color=\"#112233\" zarto:font-name=\"Tinos Regular\" "
    "zarto:font-size=\"14.0pt\" zarto:text-decoration=\"solid\" zarto:word-space=\"3.0pt\" "
    "zarto:char-space=\"4.0pt\"/></zarto:style>"
    "<zarto:style zarto:name=\"B1\" zarto:family=\"book\"><zarto:book-properties zarto:number-of-columns=\"2\" "
    "zarto:page-scroll-direction=\"vert\" zarto:page-gap=\"12.5\" zarto:preferred-view=\"fourPage\"/></zarto:style>"
    "<zarto:style zarto:name=\"PS1\" zarto:family=\"page\"><zarto:page-properties zarto:page-size-name=\"Custom\" "
    "zarto:page-width=\"500.0\" zarto:page-height=\"700.0\" zarto:print-orientation=\"landscape\" "
    "zarto:backgroud-color=\"#FFFFFF\"/></zarto:style>"
    "<zarto:style zarto:name=\"G1\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-line-width=\"2.0pt\" zarto:shape-line-color=\"#000000\" zarto:shape-fill-color=\"#FFFFFF\" "
    "zarto:shape-fill-opacity=\"1.0\"/></zarto:style>"
    "<zarto:style zarto:name=\"G2\" zarto:family=\"graphic\"><zarto:graphic-properties "
    "zarto:shape-fill-color=\"0xFF0000\" zarto:shape-line-width=\"0.5pt\"/></zarto:style>";
const std::string kBookOpen =
    "<zarto:book zarto:name=\"Atlas\" zarto:text-style=\"C1\" zarto:book-style=\"B1\" zarto:page-style=\"PS1\" "
    "zarto:page-graph-style=\"G1\" zarto:part-graph-style=\"G1\">";

std::string document(const std::string& packageBody, const std::string& version = "1.00",
                     const std::string& extraStyles = "") {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zarto:document xmlns:zarto=\"urn:z\" "
        "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:svg=\"http://www.w3.org/2000/svg\">";
    if (!version.empty()) out += "<zarto:version zarto:zrt-version=\"" + version + "\"/>";
    return out + "<zarto:styles>" + kStyles + extraStyles + "</zarto:styles><zarto:package>" + packageBody +
           "</zarto:package></zarto:document>";
}
std::string onePage(const std::string& pageBody) {
    return document(kBookOpen + "<zarto:page xml:id=\"p1\">" + pageBody + "</zarto:page></zarto:book>");
}

class ZrtReaderV100Test : public test::TempHomeTest {
protected:
    Opened open(const test::ZipEntries& entries) {
        const fs::path file = home.path() / ("f" + std::to_string(++files) + ".zrt");
        test::writeZip(file, entries);
        return test::openPackage(file, factory);
    }
    Opened openContent(const std::string& content) { return open({{"content.xml", content}}); }
    static CoreBook& bookOf(const Opened& o, int i = 0) {
        return static_cast<CoreBook&>(*o.package()->children().get(i));
    }
    static doc::core::Part& partOf(const Opened& o, int i) {
        return static_cast<doc::core::Part&>(*bookOf(o).pageFrameAt(0).children().get(i));
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    int files = 0;
};

TEST_F(ZrtReaderV100Test, BooksPagesAndTheirStylesAreBuiltAsWritten) {
    const Opened o = openContent(document(kBookOpen + "<zarto:page xml:id=\"p1\"/><zarto:page xml:id=\"p2\" "
                                                      "zarto:graph-style=\"G2\"/></zarto:book>"
                                                      "<zarto:book zarto:book-style=\"B1\" zarto:page-style=\"B1\"/>",
                                          "1.00",
                                          "<zarto:style zarto:name=\"PS1\"><zarto:page-properties "
                                          "zarto:page-width=\"1.0\" zarto:page-height=\"1.0\" "
                                          "zarto:print-orientation=\"NA\"/></zarto:style>"));
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    EXPECT_FALSE(o.builder->isNew());
    ASSERT_EQ(o.package()->children().count(), 2);
    const CoreBook& book = bookOf(o);
    EXPECT_EQ(book.name(), "Atlas");
    EXPECT_EQ(book.bookStyle, BookStyle::newBookStyle(2, std::string("vert"), 3, 12.5));
    // The first style of a name wins.
    EXPECT_EQ(book.pageSizeStyle->width(), 500.0);
    EXPECT_EQ(book.pageSizeStyle->height(), 700.0);
    EXPECT_EQ(book.pageSizeStyle->orientation(), AbsPageSizeStyle::LANDSCAPE);
    // The book's default cell style has no spacings whatever the file says.
    EXPECT_EQ(book.textStyle(),
              CellStyle::newCellStyle("Tinos Regular", ZrtColor(0x112233), 78, 82, 13, 14.0, 2.0, 0.0, 0.0));
    EXPECT_EQ(book.graphPageStyle(), GraphStyle::defaultStyle());
    ASSERT_EQ(book.pageCount(), 2);
    EXPECT_EQ(book.pageFrameAt(0).uuid(), "p1");
    EXPECT_EQ(book.pageFrameAt(1).uuid(), "p2");
    EXPECT_EQ(book.pageFrameAt(1).book(), &book);
    EXPECT_EQ(book.pageFrameAt(1).graphStyle().get(),
              GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY).get());
    EXPECT_EQ(book.pageFrameAt(0).graphStyle().get(), GraphStyle::nullStyle().get());
    // "B1" as a page size names "PS1"; a book without a name reads with the
    // empty one; a book without pages gets one empty page.
    const CoreBook& second = bookOf(o, 1);
    EXPECT_EQ(second.pageSizeStyle, book.pageSizeStyle);
    EXPECT_EQ(second.name(), "");
    EXPECT_EQ(second.pageCount(), 1);
    EXPECT_EQ(second.textStyle(), CellStyle::nullStyle());
}

TEST_F(ZrtReaderV100Test, ShapesTakeIdentifierStyleFrameAndRotation) {
    const Opened o = openContent(onePage(
        "<zarto:rectangle xml:id=\"r1\" zarto:graph-style=\"G2\" zarto:x=\"10.0\" zarto:x2=\"110.0\" "
        "zarto:y=\"20.0\" zarto:y2=\"70.0\" zarto:rotation=\"90.0\"/>"
        "<zarto:ellipse xml:id=\"e1\" svg:class=\"G2\" zarto:x=\"0.0\" zarto:x2=\"50.0\" zarto:y=\"0.0\" "
        "zarto:y2=\"25.0\"/>"
        "<zarto:line xml:id=\"l1\" zarto:x=\"1.0E-4\" zarto:x2=\"1.2345678E7\" zarto:y=\"0.25\" zarto:y2=\"3.0\" "
        "zarto:rotation=\" -45.5 \"/>"
        "<zarto:unknown><zarto:rectangle zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"1\" zarto:y2=\"1\"/></zarto:unknown>"
        "<zarto:rectangle zarto:type=\"pageRect\"/>"));
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    ASSERT_EQ(bookOf(o).pageFrameAt(0).children().count(), 3);
    const auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY);
    auto& rect = dynamic_cast<doc::core::RectPart&>(partOf(o, 0));
    EXPECT_EQ(rect.uuid(), "r1");
    EXPECT_EQ(rect.graphStyle().get(), red.get());
    EXPECT_EQ(rect.rotation(), 90.0);
    auto* frame = dynamic_cast<doc::core::FrameBoundary*>(&rect.boundary());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->insideShare(), 0.5);
    EXPECT_EQ(frame->inner()->x(), 10.0);
    EXPECT_EQ(frame->inner()->y(), 20.0);
    EXPECT_EQ(frame->inner()->x2(), 110.0);
    EXPECT_EQ(frame->inner()->y2(), 70.0);
    EXPECT_EQ(frame->inner()->w(), 100.0);
    EXPECT_EQ(frame->inner()->h(), 50.0);
    auto& ellipse = dynamic_cast<doc::core::EllipsePart&>(partOf(o, 1));
    EXPECT_EQ(ellipse.graphStyle().get(), red.get());  // by "class" when "graph-style" is missing
    EXPECT_EQ(ellipse.rotation(), 0.0);
    auto& line = dynamic_cast<doc::core::LinePart&>(partOf(o, 2));
    EXPECT_EQ(line.graphStyle().get(), GraphStyle::nullStyle().get());
    EXPECT_EQ(line.boundary().x(), 1.0e-4);
    EXPECT_EQ(line.boundary().x2(), 12345678.0);
    EXPECT_EQ(line.rotation(), -45.5);
}

TEST_F(ZrtReaderV100Test, GroupsCheckBoxesPathsAndImagesAreBuilt) {
    const Opened o = open(
        {{"content.xml",
          onePage("<svg:g zarto:type=\"group\" xml:id=\"g1\" svg:class=\"G2\" zarto:x=\"5\" zarto:y=\"6\" "
                  "zarto:x2=\"50\" zarto:y2=\"60\" zarto:rotation=\"30\">"
                  "<zarto:rectangle zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"1\" zarto:y2=\"1\"/>"
                  "<svg:g zarto:type=\"radio\" xml:id=\"rg\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"9\" zarto:y2=\"9\">"
                  "<zarto:checkbox xml:id=\"cb1\" zarto:value=\"true\" zarto:name=\"yes\" zarto:x=\"0\" zarto:y=\"0\" "
                  "zarto:x2=\"9\" zarto:y2=\"9\" zarto:checkbox-security=\"CBS3\"/>"
                  "<zarto:checkbox xml:id=\"cb2\" zarto:value=\"TRUE\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"9\" "
                  "zarto:y2=\"9\" zarto:checkbox-security=\"CBS99\"/>"
                  "</svg:g></svg:g>"
                  "<zarto:checkbox xml:id=\"cb3\" zarto:formula=\"1 &lt; 2\" zarto:value=\"false\" zarto:x=\"0\" "
                  "zarto:y=\"0\" zarto:x2=\"9\" zarto:y2=\"9\"/>"
                  "<zarto:checkbox xml:id=\"cb4\" zarto:value=\"undefined\" zarto:x=\"0\" zarto:y=\"0\" "
                  "zarto:x2=\"9\" zarto:y2=\"9\"/>"
                  "<zarto:path xml:id=\"path1\" zarto:graph-style=\"G2\" zarto:rotation=\"15.0\" "
                  "zarto:d=\"M 1.0 2.0  L 3.0 4.0 x Q 1 2 3 4 C 1 2 3 4 5 6 Z M 7 8\"/>"
                  "<zarto:image xml:id=\"pic\" zarto:x=\"1\" zarto:y=\"2\" zarto:x2=\"41\" zarto:y2=\"32\">"
                  "<zarto:path zarto:d=\"M 0 0 L 1 1 Z\"/><zarto:rectangle zarto:x=\"1\" zarto:y=\"1\" "
                  "zarto:x2=\"3\" zarto:y2=\"3\"/></zarto:image>")},
         {"images/pic.png", "PNG"}});
    ASSERT_NE(o.package(), nullptr);
    // The unknown rights code keeps the default, with a warning.
    EXPECT_EQ(o.reports, (std::vector<Report>{{"W121", "Warning: Unknown security code in ZRT file"}}));
    const auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), std::nullopt, 0.5, GraphStyle::UNSET_OPACITY);
    ASSERT_EQ(bookOf(o).pageFrameAt(0).children().count(), 5);

    // The group keeps its own rectangle and its "class" style.
    auto& group = dynamic_cast<doc::core::Group&>(partOf(o, 0));
    EXPECT_EQ(group.uuid(), "g1");
    EXPECT_EQ(group.graphStyle().get(), red.get());
    EXPECT_EQ(group.rotation(), 30.0);
    EXPECT_EQ(group.boundary().x(), 5.0);
    EXPECT_EQ(group.boundary().y2(), 60.0);
    ASSERT_EQ(group.children().count(), 2);
    auto& radio = dynamic_cast<doc::core::RadioGroup&>(*group.children().get(1));
    ASSERT_EQ(radio.children().count(), 2);
    auto& yes = dynamic_cast<doc::core::CheckBox&>(*radio.children().get(0));
    auto& caps = dynamic_cast<doc::core::CheckBox&>(*radio.children().get(1));
    EXPECT_EQ(yes.name(), "yes");
    EXPECT_EQ(yes.value().get(), doc::core::Bool::TRUE().get());
    EXPECT_EQ(yes.rights().code(), "CBS3");
    EXPECT_EQ(caps.value().get(), doc::core::Bool::FALSE().get());  // "TRUE" is not "true"
    EXPECT_EQ(caps.rights().code(), "CBS1");

    auto& formula = dynamic_cast<doc::core::CheckBox&>(partOf(o, 1));
    ASSERT_TRUE(formula.value()->isExpression());
    EXPECT_EQ(formula.value()->rawString(), "1 < 2");
    EXPECT_EQ(dynamic_cast<doc::core::CheckBox&>(partOf(o, 2)).value().get(), doc::core::Undefined::UNDEFINED().get());

    // Letters between commands are skipped; M always starts a figure.
    auto& path = dynamic_cast<doc::core::Path&>(partOf(o, 3));
    EXPECT_EQ(path.uuid(), "path1");
    EXPECT_EQ(path.rotation(), 15.0);
    EXPECT_EQ(path.graphStyle().get(), red.get());
    EXPECT_EQ(path.pathBoundary().count(), 2);

    auto& image = dynamic_cast<doc::core::CoreImage&>(partOf(o, 4));
    EXPECT_EQ(image.uuid(), "pic");
    EXPECT_EQ(image.image()->width(), 4);
    EXPECT_EQ(image.boundary().x2(), 41.0);
    EXPECT_EQ(dynamic_cast<doc::core::FrameBoundary*>(&image.boundary()), nullptr);
    // A clip rectangle wins over a clip path, in the clip style.
    auto* clip = dynamic_cast<doc::core::RectPart*>(image.clipPart());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->graphStyle().get(), GraphStyle::clearStyle().get());
    EXPECT_EQ(clip->boundary().x2(), 3.0);
}

}  // namespace
}  // namespace zarto::io::zrt
