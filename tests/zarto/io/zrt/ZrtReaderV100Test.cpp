#include "zarto/io/zrt/ZrtReaderV100.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/LinePart.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/PathSegment.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/io/zrt/ZrtVersionReader.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/BlockArena.h"
#include "zarto/sys/util/Utf.h"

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
using sys::util::BlockArena;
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
    // The first line of the first part, a cell, once read.
    static const doc::core::AbsLine& firstLineOf(const Opened& o) {
        return *dynamic_cast<doc::core::Cell&>(partOf(o, 0)).textCanvas()->topLine()->nextLine();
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

TEST_F(ZrtReaderV100Test, PartsTakingTurnsAmongManyStylesEachGetTheirOwn) {
    // Seven styles, six of their names of one length and one a longer name
    // starting like another; the parts name them in an order that comes
    // back to each after several others.
    const char* const names[] = {"H1", "H2", "H3", "H4", "H5", "H6", "H10"};
    const double widths[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 10.0};
    std::string styles;
    for (size_t i = 0; i < std::size(names); ++i)
        styles += std::string("<zarto:style zarto:name=\"") + names[i] +
                  "\" zarto:family=\"graphic\"><zarto:graphic-properties zarto:shape-line-width=\"" +
                  std::to_string(static_cast<int>(widths[i])) + ".0pt\"/></zarto:style>";
    const size_t order[] = {0, 1, 2, 3, 4, 0, 5, 1, 0, 0, 6, 4, 2, 6, 0, 3, 5, 5, 1, 6};
    std::string parts;
    for (size_t k : order)
        parts += std::string("<zarto:rectangle zarto:graph-style=\"") + names[k] +
                 "\" zarto:x=\"0.0\" zarto:x2=\"1.0\" zarto:y=\"0.0\" zarto:y2=\"1.0\"/>";
    const Opened o = openContent(
        document(kBookOpen + "<zarto:page xml:id=\"p1\">" + parts + "</zarto:page></zarto:book>", "1.00", styles));
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    ASSERT_EQ(bookOf(o).pageFrameAt(0).children().count(), static_cast<int>(std::size(order)));
    for (size_t i = 0; i < std::size(order); ++i) {
        const double width = widths[order[i]];
        const auto expected = GraphStyle::newGraphStyle(std::nullopt, std::nullopt, width, GraphStyle::UNSET_OPACITY);
        EXPECT_EQ(partOf(o, static_cast<int>(i)).graphStyle().get(), expected.get()) << "part " << i << ", " << width;
    }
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
    // An unknown code is kept for the next save, with a new check box's rights.
    EXPECT_EQ(caps.rights().code(), "CBS99");
    EXPECT_EQ(caps.rights().rightA(), doc::core::CheckboxSecurity::defaultSecurity()->rightA());
    EXPECT_EQ(caps.rights().rightB(), doc::core::CheckboxSecurity::defaultSecurity()->rightB());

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

// The edges of every line and pad of every cell below `top`, in groups too,
// in document order.
using LineEdges = std::vector<std::array<double, 4>>;
LineEdges lineEdges(doc::core::DocComposite& top) {
    LineEdges out;
    const auto add = [&out](const doc::core::Boundary& b) { out.push_back({b.x(), b.y(), b.x2(), b.y2()}); };
    std::function<void(doc::core::DocComposite&)> visit = [&](doc::core::DocComposite& part) {
        doc::core::Cell* cell = part.asCell();
        if (cell == nullptr) {
            part.forEachChild(visit);
            return;
        }
        for (doc::core::AbsLine* l = cell->textCanvas()->topLine(); l; l = l->nextLine()) {
            add(l->boundary());
            if (auto* v = dynamic_cast<doc::core::VisibleLine*>(l))
                for (doc::core::Tile* t = v->leftPad(); t; t = t->next().get()) {
                    add(t->boundary());
                    if (t == v->rightPad()) break;
                }
            if (l == cell->textCanvas()->bottomLine()) break;
        }
    };
    visit(top);
    return out;
}

// Without fields the finishing registers and caches one page after the other:
// every cell of every page of every book ends up laid out, exactly as a later
// walk over the whole package lays it out again.
TEST_F(ZrtReaderV100Test, EveryPageOfEveryBookIsCachedAfterReadingWithoutFields) {
    const auto page = [](const std::string& id, const std::string& x2, const std::string& words) {
        return "<zarto:page xml:id=\"" + id + "\"><zarto:cell xml:id=\"c" + id +
               "\" zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"" + x2 +
               "\" zarto:y2=\"90\"><zarto:text-canvas zarto:name=\"n" + id +
               "\"><zarto:text-line zarto:first=\"yes\"><zarto:span>" + words +
               "</zarto:span></zarto:text-line></zarto:text-canvas></zarto:cell></zarto:page>";
    };
    const std::string books = kBookOpen + page("p1", "90", "one two") + page("p2", "60", "three") + "</zarto:book>" +
                              kBookOpen + page("p3", "75", "four five six") + page("p4", "45", "seven") +
                              "</zarto:book>";
    const Opened o = openContent(document(books));
    ASSERT_NE(o.package(), nullptr);
    const LineEdges read = lineEdges(*o.package());
    // Four cells of at least a top line, a text line with its pads and a
    // bottom line each; every text line starts at its cell's left.
    ASSERT_GE(read.size(), 4u * 5u);
    size_t wide = 0;
    for (const auto& e : read) wide += e[2] > e[0] ? 1 : 0;
    EXPECT_GE(wide, 4u * 3u);
    o.package()->setMetricsAndCachePropagate();
    EXPECT_EQ(lineEdges(*o.package()), read);
}

}  // namespace
}  // namespace zarto::io::zrt

namespace zarto::io::zrt {
namespace {

// Every kind of part the writer writes, in two books: styles of every
// family, nested groups, a radio group, a formula check box, a path of
// every segment, an image with a clip rectangle and one with a clip path,
// and cells chained across pages.
doc::core::Ref<PackageBuilder> fullCoveragePackage(const std::shared_ptr<test::FakeToolkitFactory>& factory) {
    using namespace doc::core;  // NOLINT(google-build-using-namespace)
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    CorePackage& package = *builder->package();
    CoreBook& book = static_cast<CoreBook&>(*package.children().first());
    book.name("Full <coverage> & \"more\"");
    book.bookStyle = BookStyle::newBookStyle(3, std::string("vert"), 2, 9.5);
    book.pageSizeStyle = AbsPageSizeStyle::newPageSizeStyle("Custom", "XXX", AbsPageSizeStyle::PORTRAIT, 400, 600);
    CorePage& page = book.pageFrameAt(0);
    page.uuid("page-1");
    const auto red = GraphStyle::newGraphStyle(ZrtColor(0xFF0000), ZrtColor(0x00FF00), 0.5, 0.75);
    page.graphStyle(red);

    auto rect = RectPart::brandNew(10, 20, 110, 70);
    rect->uuid("rect-1");
    rect->rotation(90.0);
    rect->graphStyle(red);
    auto ellipse = EllipsePart::brandNew(0, 0, 50, 25);
    ellipse->uuid("ellipse-1");
    page.add(rect);
    page.add(ellipse);

    auto inner = RectPart::brandNew(1, 2, 3, 4);
    inner->uuid("rect-2");
    auto line = makeRef<LinePart>();
    line->boundary().rect(makeRef<RectDouble>(5, 6, 7, 8));
    line->uuid("line-1");
    auto group = Group::brandNew();
    group->uuid("group-1");
    group->graphStyle(red);
    page.add(inner);
    page.add(line);
    group->gather(std::vector<Ref<Part>>{inner, line});
    page.add(group);

    auto radio = makeRef<RadioGroup>();
    radio->uuid("radio-1");
    auto on = CheckBox::brandNew(0, 0, 10, 10);
    on->uuid("box-1");
    on->name("on");
    on->value(Bool::TRUE());
    auto off = CheckBox::brandNew(20, 0, 30, 10);
    off->uuid("box-2");
    off->value(Undefined::UNDEFINED());
    off->rights(CheckboxSecurity::securityForCode("CBS4"));
    page.add(on);
    page.add(off);
    radio->gather(std::vector<Ref<Part>>{on, off});
    page.add(radio);

    auto formula = CheckBox::brandNew(40, 40, 50, 50);
    formula->uuid("box-3");
    formula->value(makeRef<Expression>(std::string("on & 1 < 2")));
    page.add(formula);

    auto path = Path::brandNew();
    path->uuid("path-1");
    path->rotation(12.5);
    path->startNewSubpath();
    path->appendSegment(makeRef<MoveSegment>(1, 2));
    path->appendSegment(makeRef<LineSegment>(3, 4));
    path->appendSegment(makeRef<QuadSegment>(5, 6, 7, 8));
    path->appendSegment(makeRef<CubicSegment>(9, 10, 11, 12, 13, 14));
    path->closeSubpath();
    page.add(path);

    auto picture = CoreImage::brandNew(makeRef<test::FakeImage>(), 5, 5, 40, 30);
    picture->uuid("image-1");
    picture->clipPart(RectPart::brandNew(6, 6, 20, 20));
    page.add(picture);
    auto clipped = CoreImage::brandNew(makeRef<test::FakeImage>(), 50, 5, 40, 30);
    clipped->uuid("image-2");
    auto clip = Path::brandNew();
    clip->startNewSubpath();
    clip->appendSegment(makeRef<MoveSegment>(50, 5));
    clip->appendSegment(makeRef<LineSegment>(90, 35));
    clip->closeSubpath();
    clipped->clipPart(clip);
    page.add(clipped);

    CorePage& second = book.addNewPage();
    second.uuid("page-2");
    auto first = Cell::brandNew(100, 50, 200, 150);
    first->uuid("text-1");
    first->name("price");
    first->rights(CellSecurity::securityForCode("CS3"));
    first->cellStyle(CellStyle::newCellStyle("Arimo", ZrtColor(0x0000FF), 78, 83, 12, 10.0, 1.5, 2.0, 3.0));
    // Its text: words, white space, markup characters, an emoji, a field
    // and a second paragraph with a style of its own.
    VisibleLine& opening = *dynamic_cast<VisibleLine*>(first->textCanvas()->topLine()->nextLine());
    auto append = [](VisibleLine& line, const std::string& text, Ref<const TextStyle> style) {
        TextStream stream(Text(text), std::move(style));
        while (!stream.atEnd()) line.insertBefore(*line.rightPad(), stream.nextToken());
    };
    const auto bold = FragmentStyle::newFragmentStyle("Arimo", ZrtColor(0x123456), 78, 14.0, 1.0, 2.0);
    append(opening, "Price <b> & \xF0\x9F\x98\x80 ", FragmentStyle::nullStyle());
    append(opening, "big", bold);
    auto field = makeRef<ExpToken>("1+2", FragmentStyle::nullStyle());
    field->nameField("sum");
    opening.insertBefore(*opening.rightPad(), field);
    auto later = VisibleLine::newParagLine();
    auto cr = makeRef<CarriageReturn>();
    cr->textStyle33(
        ParagStyle::newParagStyle("X", std::nullopt, 77, ParagStyle::ALIGN_CENTER, -1.0, -999.0, 87.0, 88.0));
    later->addAfter(*later->leftPad(), cr);
    first->textCanvas()->insertBefore(*first->textCanvas()->bottomLine(), later);
    append(*later, "end", FragmentStyle::nullStyle());

    auto next = Cell::brandNew(0, 0, 10, 10);
    next->uuid("text-2");
    next->textCanvas(TextCanvas::newInstance());  // the chain's text begins in the first cell
    page.add(first);
    second.add(next);
    auto link = makeRef<Chain>();
    link->from = first.get();
    link->fromId = "text-1";
    link->toId = "text-2";
    first->chainOut(link);
    book.buildChainsClone();

    auto other = CoreBook::brandNew();
    other->name("Second");
    other->addNewPage().uuid("page-3");
    package.add(other);
    // As a package read from a file has them: its names registered.
    package.addYourExp(package);
    return builder;
}

// The books' debug texts without the object numbers, which every copy draws anew.
std::string treeDump(const doc::core::CorePackage& package) {
    std::string out;
    package.forEachChild([&out](doc::core::DocComposite& book) { out += book.toString(); });
    out = std::regex_replace(out, std::regex("(NULL|[0-9]+) <- ?\\[\\* [0-9]+ \\*\\]-> (NULL|[0-9]+)"), "link");
    return std::regex_replace(out, std::regex("\\[[0-9]+\\]"), "[]");
}

std::string contentOf(const fs::path& file) {
    return ZipReader(file.string()).readEntry("content.xml", ZipReader::maxXmlEntryBytes).value_or("<missing>");
}

TEST_F(ZrtReaderV100Test, AFullCoveragePackageSavedOpenedAndSavedAgainIsTheSame) {
    test::ScopedTestLogger log;
    auto original = fullCoveragePackage(factory);
    const FileDesc firstFile(home.path().string(), "first", "zrt");
    ASSERT_TRUE(original->saveToFileZip(firstFile));
    const Opened read = test::openPackage(home.path() / "first.zrt", factory);
    ASSERT_NE(read.package(), nullptr);
    EXPECT_TRUE(read.reports.empty());
    const FileDesc secondFile(home.path().string(), "second", "zrt");
    ASSERT_TRUE(read.builder->saveToFileZip(secondFile));
    EXPECT_EQ(contentOf(home.path() / "second.zrt"), contentOf(home.path() / "first.zrt"));
    const Opened again = test::openPackage(home.path() / "second.zrt", factory);
    ASSERT_NE(again.package(), nullptr);
    EXPECT_EQ(treeDump(*again.package()), treeDump(*read.package()));
    // The model read back has what the original had, laid out: the first
    // cell's first line among it (the writer stores no text lines yet).
    original->package()->setMetricsPropagate();
    original->package()->cachePropagate();
    EXPECT_EQ(treeDump(*read.package()), treeDump(*original->package()));

    // What the dumps may not show: links and values.
    CoreBook& book = bookOf(read);
    EXPECT_EQ(book.name(), "Full <coverage> & \"more\"");
    ASSERT_EQ(book.pageCount(), 2);
    EXPECT_EQ(book.pageFrameAt(1).zOrder(), 1);
    auto& first = dynamic_cast<doc::core::Cell&>(*doc::core::Cell::indexCells(book).at("text-1"));
    ASSERT_NE(first.nextCell(), nullptr);
    EXPECT_EQ(first.nextCell()->uuid(), "text-2");
    EXPECT_EQ(first.nextCell()->prevCell(), &first);
    EXPECT_EQ(first.name(), "price");
    EXPECT_EQ(first.rights().code(), "CS3");
    EXPECT_EQ(read.package()->valueAt("on")->bool_(), true);
    // The field's name is a named value of the package read.
    EXPECT_EQ(read.package()->evalOf("sum")->number(), 3.0);
    const std::string content = contentOf(home.path() / "first.zrt");
    EXPECT_NE(content.find("&lt;b>"), std::string::npos) << content;
    EXPECT_NE(content.find("zarto:formula=\"1+2\" zarto:name=\"sum\""), std::string::npos) << content;
}

// Many pages in two books: shapes, named check boxes whose formulas name
// the page before, and cells chained from page to page, also across the
// runs a text read in pieces is parsed in.
constexpr int kManyPages = 24;

doc::core::Ref<PackageBuilder> manyPagesPackage(const std::shared_ptr<test::FakeToolkitFactory>& factory) {
    using namespace doc::core;  // NOLINT(google-build-using-namespace)
    auto builder = PackageBuilder::newPackageBuilder(true, factory);
    CorePackage& package = *builder->package();
    auto second = CoreBook::brandNew();
    package.add(second);
    int n = 0;
    for (CoreBook* book : {&static_cast<CoreBook&>(*package.children().first()), second.get()}) {
        Cell* previous = nullptr;
        for (int p = 0; p < kManyPages; ++p, ++n) {
            CorePage& page = p < book->pageCount() ? book->pageFrameAt(p) : book->addNewPage();
            page.add(RectPart::brandNew(p, 2 * p, 100 + p, 70.5));
            auto box = CheckBox::brandNew(200, 200, 212, 212);
            box->name("b" + std::to_string(n));
            if (p == 0) {
                box->value(Bool::TRUE());
            } else {
                box->value(makeRef<Expression>("b" + std::to_string(n - 1)));
            }
            page.add(box);
            auto cell = Cell::brandNew(300, 300, 400, 500);
            cell->uuid("cell-" + std::to_string(n));
            if (previous != nullptr) {
                cell->textCanvas(TextCanvas::newInstance());  // the chain's text begins in its first cell
                auto link = makeRef<Chain>();
                link->from = previous;
                link->fromId = previous->uuid();
                link->toId = cell->uuid();
                previous->chainOut(link);
            }
            previous = cell.get();
            page.add(cell);
        }
        book->buildChainsClone();
    }
    package.addYourExp(package);
    return builder;
}

class ZrtReaderV100ManyPagesTest : public test::TempHomeTest {
protected:
    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
};

TEST_F(ZrtReaderV100ManyPagesTest, ManyPagesReadBackWithTheirChainsAndValuesAndSaveAsTheyWere) {
    test::ScopedTestLogger log;
    ASSERT_TRUE(manyPagesPackage(factory)->saveToFileZip(FileDesc(home.path().string(), "many", "zrt")));
    const fs::path file = home.path() / "many.zrt";
    const Opened read = test::openPackage(file, factory);
    ASSERT_NE(read.package(), nullptr);
    EXPECT_TRUE(read.reports.empty());
    ASSERT_TRUE(read.builder->saveToFileZip(FileDesc(home.path().string(), "again", "zrt")));
    EXPECT_EQ(contentOf(home.path() / "again.zrt"), contentOf(file));
    for (int b = 0; b < 2; ++b) {
        auto& book = static_cast<CoreBook&>(*read.package()->children().get(b));
        ASSERT_EQ(book.pageCount(), kManyPages);
        const auto cells = doc::core::Cell::indexCells(book);
        for (int p = 0; p + 1 < kManyPages; ++p) {
            auto* cell = dynamic_cast<doc::core::Cell*>(cells.at("cell-" + std::to_string(kManyPages * b + p)));
            ASSERT_NE(cell, nullptr);
            ASSERT_NE(cell->nextCell(), nullptr);
            EXPECT_EQ(cell->nextCell()->uuid(), "cell-" + std::to_string(kManyPages * b + p + 1));
        }
    }
    EXPECT_EQ(read.package()->valueAt("b" + std::to_string(2 * kManyPages - 1))->bool_(), true);
}

TEST_F(ZrtReaderV100Test, BooksWithoutPagesKeepTheirPlacesAmongBooksWithPages) {
    const std::string empty = "<zarto:book zarto:book-style=\"B1\" zarto:page-style=\"PS1\"/>";
    const std::string rect = "<zarto:rectangle zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"9\" zarto:y2=\"9\"/>";
    const Opened o =
        openContent(document(empty + kBookOpen + "<zarto:page>" + rect + rect + "</zarto:page><zarto:page>" + rect +
                             "</zarto:page></zarto:book>" + empty + kBookOpen + "<zarto:page/></zarto:book>"));
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    ASSERT_EQ(o.package()->children().count(), 4);
    const std::vector<std::vector<int>> parts = {{0}, {2, 1}, {0}, {0}};
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        CoreBook& book = bookOf(o, b);
        ASSERT_EQ(book.pageCount(), static_cast<int>(parts[b].size()));
        for (int p = 0; p < book.pageCount(); ++p) EXPECT_EQ(book.pageFrameAt(p).children().count(), parts[b][p]);
    }
}

}  // namespace
}  // namespace zarto::io::zrt

namespace zarto::io::zrt {
namespace {

const std::string kBox = "zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"9\" zarto:y2=\"9\"";
const std::string kAbc = "<zarto:rectangle zarto:x=\"abc\" zarto:y=\"NaN\" zarto:x2=\"1\" zarto:y2=\"1\"/>";

// A book of pages with these bodies.
std::string pages(const std::vector<std::string>& bodies) {
    std::string book = kBookOpen;
    for (const std::string& body : bodies) book += "<zarto:page>" + body + "</zarto:page>";
    return document(book + "</zarto:book>");
}

// Groups nested that many deep.
std::string nestedGroups(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<svg:g zarto:type=\"group\" " + kBox + ">";
    for (int i = 0; i < depth; ++i) out += "</svg:g>";
    return out;
}

TEST_F(ZrtReaderV100Test, HostileFilesNeverCrashAndGiveTheirCodes) {
    const std::string deep = std::string(20000, '(') + "1" + std::string(20000, ')');
    const std::string nested = nestedGroups(300);
    struct Row {
        const char* name;
        test::ZipEntries entries;
        std::vector<Report> reports;
        bool opens;
    };
    const std::vector<Row> rows = {
        {"no version: the first format's reader finds no book",
         {{"content.xml", document(kBookOpen + "<zarto:page/></zarto:book>", "")}},
         {kE011},
         false},
        {"version 1.0", {{"content.xml", document(kBookOpen + "</zarto:book>", "1.0")}}, {kE011}, false},
        {"version with a blank", {{"content.xml", document(kBookOpen + "</zarto:book>", "1.00 ")}}, {kE011}, false},
        {"a rectangle without y2",
         {{"content.xml", onePage("<zarto:rectangle zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"1\"/>")}},
         {kE011},
         false},
        {"abc coordinates", {{"content.xml", onePage(kAbc)}}, {kE033, kE033}, true},
        {"a dangling chain",
         {{"content.xml", onePage("<zarto:cell xml:id=\"a\" zarto:chained-to=\"nowhere\" " + kBox +
                                  "><zarto:text-canvas/></zarto:cell>")}},
         {kE011},
         false},
        {"a cell without its canvas", {{"content.xml", onePage("<zarto:cell " + kBox + "/>")}}, {kE011}, false},
        // The image keeps its place without a picture, the rest opens.
        {"a missing picture",
         {{"content.xml", onePage("<zarto:image xml:id=\"gone\" " + kBox + "/>")}},
         {{"W132", "Warning: Missing picture in ZRT file: images/gone.png"}},
         true},
        {"a picture that does not decode",
         {{"content.xml", onePage("<zarto:image xml:id=\"bad\" " + kBox + "/>")}, {"images/bad.png", "GIF89a"}},
         {kE037},
         true},
        {"no books", {{"content.xml", document("")}}, {kE011}, false},
        {"a book without a page size",
         {{"content.xml", document("<zarto:book zarto:book-style=\"B1\"/>")}},
         {kE011},
         false},
        {"a style that names nothing",
         {{"content.xml", onePage("<zarto:rectangle zarto:graph-style=\"G9\" " + kBox + "/>")}},
         {kE011},
         false},
        {"a path command without its numbers",
         {{"content.xml", onePage("<zarto:path zarto:d=\"M 1 2 L 3\"/>")}},
         {kE011},
         false},
        {"a path number that does not parse",
         {{"content.xml", onePage("<zarto:path zarto:d=\"M 1 x\"/>")}},
         {kE011},
         false},
        // As a reference: a tab written as it is reads as a blank in an
        // attribute's text.
        {"a path number with a tab after it",
         {{"content.xml", onePage("<zarto:path zarto:d=\"M 1.0&#9; 2.0\"/>")}},
         {kE011},
         false},
        {"a path number with a second point",
         {{"content.xml", onePage("<zarto:path zarto:d=\"M 1.0 2.0.5\"/>")}},
         {kE011},
         false},
        {"a check box without value or formula",
         {{"content.xml", onePage("<zarto:checkbox " + kBox + "/>")}},
         {kE011},
         false},
        {"a rotation that is no number",
         {{"content.xml", onePage("<zarto:ellipse zarto:rotation=\"left\" " + kBox + "/>")}},
         {kE011},
         false},
        {"deep formula nesting",
         {{"content.xml",
           onePage("<zarto:checkbox zarto:name=\"deep\" zarto:formula=\"" + deep + "\" " + kBox + "/>")}},
         {},
         true},
        {"deep element nesting", {{"content.xml", onePage(nested)}}, {kE011}, false},
        {"an identifier with ../",
         {{"content.xml",
           onePage("<zarto:image xml:id=\"../up\" " + kBox + "/><zarto:rectangle xml:id=\"../r\" " + kBox + "/>")},
          {"images/../up.png", "PNG"}},
         {{"W124", "Warning: Unsafe image identifier in ZRT file"}},
         true},
        {"emoji and < in formulas and names",
         {{"content.xml",
           onePage("<zarto:checkbox zarto:name=\"\xF0\x9F\x98\x80\" zarto:formula=\"&quot;\xF0\x9F\x98\x80"
                   "&lt;&quot; &lt; 2\" " +
                   kBox + "/>")}},
         {},
         true},
        {"content.xml that is no XML", {{"content.xml", "<zarto:document><"}}, {kE011}, false},
        {"elements nested as deep as may be", {{"content.xml", onePage(nestedGroups(253))}}, {}, true},
        {"elements nested one deeper", {{"content.xml", onePage(nestedGroups(254))}}, {kE011}, false},
        // Whatever was reported of the pages before a fault of the text
        // itself goes unreported: the text does not parse, nothing is read.
        {"abc coordinates, then a text cut short after the pages",
         {{"content.xml", onePage(kAbc) + "<zarto:x"}},
         {kE011},
         false},
        {"abc coordinates, then a page that does not parse",
         {{"content.xml", pages({kAbc, "<zarto:rectangle " + kBox + ">"})}},
         {kE011},
         false},
        {"abc coordinates, then a page that cannot be read",
         {{"content.xml", pages({kAbc, "<zarto:rectangle zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"1\"/>"})}},
         {kE033, kE033, kE011},
         false},
        {"a page's end tag in a comment in it",
         {{"content.xml", pages({"<!-- </zarto:page> --><zarto:rectangle " + kBox + "/>", ""})}},
         {},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Opened o = open(row.entries);
        EXPECT_EQ(o.package() != nullptr, row.opens);
        EXPECT_EQ(o.reports, row.reports);
    }
}

// The objects a reading makes are cut from chunks. Once the package read is
// closed every chunk is back: nothing made while reading outlives it (a
// cycle of links among its objects would keep its chunk). A reading that
// fails after building pages gives its chunks back too.
TEST_F(ZrtReaderV100Test, WhatAReadingMakesGoesBackWithThePackage) {
    test::ScopedTestLogger log;
    ASSERT_TRUE(manyPagesPackage(factory)->saveToFileZip(FileDesc(home.path().string(), "many", "zrt")));
    const fs::path file = home.path() / "many.zrt";
    test::openPackage(file, factory);  // what the process makes once, on its first reading
    const size_t before = BlockArena::chunksInUse();
    {
        const Opened read = test::openPackage(file, factory);
        ASSERT_NE(read.package(), nullptr);
        EXPECT_GT(BlockArena::chunksInUse(), before);
    }
    EXPECT_EQ(BlockArena::chunksInUse(), before);
    const Opened failed = openContent(onePage(kAbc + "<zarto:cell xml:id=\"a\" zarto:chained-to=\"nowhere\" " + kBox +
                                              "><zarto:text-canvas/></zarto:cell>"));
    EXPECT_EQ(failed.package(), nullptr);
    EXPECT_EQ(BlockArena::chunksInUse(), before);
}

TEST_F(ZrtReaderV100Test, WhatWouldCrashLaterIsMendedWhileReading) {
    // An unknown preferred view opens as one page; an unsafe picture id is
    // looked up as written and replaced.
    const Opened o = open(
        {{"content.xml",
          document(kBookOpen + "<zarto:page><zarto:image xml:id=\"../up\" " + kBox +
                       "/></zarto:page></zarto:book><zarto:book zarto:book-style=\"B2\" zarto:page-style=\"PS1\"/>",
                   "1.00",
                   "<zarto:style zarto:name=\"B2\"><zarto:book-properties zarto:number-of-columns=\"1\" "
                   "zarto:page-scroll-direction=\"horz\" zarto:page-gap=\"0\" zarto:preferred-view=\"sixPage\"/>"
                   "</zarto:style>")},
         {"images/../up.png", "PNG"}});
    ASSERT_NE(o.package(), nullptr);
    EXPECT_EQ(bookOf(o, 1).bookStyle->preferredView(), 1);
    EXPECT_EQ(bookOf(o, 1).pageCount(), 1);
    auto& image = dynamic_cast<doc::core::CoreImage&>(partOf(o, 0));
    EXPECT_TRUE(doc::core::CoreImage::isSafeFileName(image.uuid()));
    EXPECT_NE(image.image(), nullptr);
}

TEST_F(ZrtReaderV100Test, APictureOverItsCapIsNotInflated) {
    const size_t saved = ZrtLimits::pictureBytes;
    ZrtLimits::pictureBytes = 16;
    const Opened o = open({{"content.xml", onePage("<zarto:image xml:id=\"big\" " + kBox + "/>")},
                           {"images/big.png", "PNG" + std::string(64, 'x')}});
    ZrtLimits::pictureBytes = saved;
    EXPECT_EQ(o.package(), nullptr);
    EXPECT_EQ(o.reports, (std::vector<Report>{kE011}));
}

}  // namespace
}  // namespace zarto::io::zrt

namespace zarto::io::zrt {
namespace {

// The texts of a line's tokens between its pads, each as "kind:text".
std::vector<std::string> tokensOf(const doc::core::AbsLine& line) {
    std::vector<std::string> out;
    for (const doc::core::Tile* t = line.firstToken()->next().get(); t != nullptr && t != line.lastToken();
         t = t->next().get()) {
        const auto& token = dynamic_cast<const doc::core::VisibleToken&>(*t);
        out.push_back(std::string(token.shortName()) + ":" + sys::util::Utf::toUtf8(token.string()));
    }
    return out;
}

TEST_F(ZrtReaderV100Test, TextLinesAndSpansBecomeTokensAfterTheirParagraphToken) {
    const Opened o = openContent(onePage(
        "<zarto:cell xml:id=\"c\" zarto:text-style=\"C1\" " + kBox +
        "><zarto:text-canvas zarto:name=\"total\">"
        "<zarto:text-line zarto:first=\"yes\" zarto:text-style=\"NULL\"><zarto:span>Hello  w\xC3\xB6rld</zarto:span>"
        "<zarto:span zarto:text-style=\"C1\">&lt;\xF0\x9F\x98\x80&gt;</zarto:span><zarto:span/>"
        "<zarto:span zarto:formula=\"2*3\" zarto:name=\"six\">stale</zarto:span>"
        "<zarto:span zarto:formula=\"NULL\">kept</zarto:span></zarto:text-line>"
        "<zarto:text-line zarto:text-style=\"C1\"><zarto:span>on</zarto:span></zarto:text-line>"
        "<zarto:text-line zarto:cr=\"1\" zarto:text-style=\"C1\"/>"
        "</zarto:text-canvas></zarto:cell>"));
    ASSERT_NE(o.package(), nullptr);
    EXPECT_TRUE(o.reports.empty());
    auto& cell = dynamic_cast<doc::core::Cell&>(partOf(o, 0));
    doc::core::TextCanvas& canvas = *cell.textCanvas();
    ASSERT_EQ(canvas.lines().count(), 5);
    const doc::core::AbsLine* first = canvas.topLine()->nextLine();
    const std::vector<std::string> opening = tokensOf(*first);
    ASSERT_GE(opening.size(), 2u);
    EXPECT_NE(dynamic_cast<const doc::core::FirstToken*>(first->firstToken()->next().get()), nullptr);
    EXPECT_EQ(o.package()->evalOf("six")->number(), 6.0);
    // Words and white space as runs; the field shows its value, not the text stored.
    std::string joined;
    for (const std::string& t : opening) joined += t.substr(t.find(':') + 1);
    EXPECT_EQ(joined, "Hello  w\xC3\xB6rld<\xF0\x9F\x98\x80>6.00kept");
    // A continuation line holds its text only; a paragraph line its break.
    EXPECT_EQ(tokensOf(*first->nextLine()).size(), 1u);
    const std::vector<std::string> para = tokensOf(*first->nextLine()->nextLine());
    ASSERT_EQ(para.size(), 1u);
    const auto* cr =
        dynamic_cast<const doc::core::CarriageReturn*>(first->nextLine()->nextLine()->firstToken()->next().get());
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->paragStyle()->alignmentHorz(), 82);
}

// A first line's tokens after the paragraph token that starts it.
std::vector<std::string> tokensAfterParagraph(const doc::core::AbsLine& line) {
    std::vector<std::string> tokens = tokensOf(line);
    if (!tokens.empty()) tokens.erase(tokens.begin());
    return tokens;
}

// Fields of one formula read alike and fields of another each as their own:
// alike texts, texts alike but for a blank, a formula that does not parse
// (shown as the undefined value, an empty text) repeated, a formula naming a
// value registered later.
TEST_F(ZrtReaderV100Test, EachFieldShowsItsOwnFormulasValueWhereFormulasRepeat) {
    const auto field = [](const std::string& formula) {
        return "<zarto:span zarto:formula=\"" + formula + "\">0</zarto:span>";
    };
    const Opened o = openContent(
        onePage("<zarto:cell xml:id=\"c\" " + kBox + "><zarto:text-canvas><zarto:text-line zarto:first=\"yes\">" +
                field("2*3") + field("2*4") + field("2*3") + field("2* 3") + field("2*") + field("2*") +
                field("ten+1") + field("ten+1") + field("2*3") +
                "</zarto:text-line></zarto:text-canvas></zarto:cell><zarto:checkbox zarto:name=\"ten\" "
                "zarto:formula=\"5*2\" zarto:value=\"false\" " +
                kBox + "/>"));
    ASSERT_NE(o.package(), nullptr);
    auto& cell = dynamic_cast<doc::core::Cell&>(partOf(o, 0));
    EXPECT_EQ(tokensAfterParagraph(*cell.textCanvas()->topLine()->nextLine()),
              (std::vector<std::string>{"ExpToken:6.00", "ExpToken:8.00", "ExpToken:6.00", "ExpToken:6.00", "ExpToken:",
                                        "ExpToken:", "ExpToken:11.00", "ExpToken:11.00", "ExpToken:6.00"}));
}

// One page with one cell whose first line holds the spans.
std::string firstLineHolding(const std::string& spans) {
    return onePage("<zarto:cell xml:id=\"c\" " + kBox + "><zarto:text-canvas><zarto:text-line zarto:first=\"yes\">" +
                   spans + "</zarto:text-line></zarto:text-canvas></zarto:cell>");
}

// A span's text may come in pieces (character data, CDATA sections, the
// text of elements inside it): the pieces are joined before the text is cut,
// so that a word or a character across two of them stays whole.
TEST_F(ZrtReaderV100Test, ASpanInPiecesReadsAsItsJoinedText) {
    struct Case {
        const char* what;
        std::string span;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"one piece", "<zarto:span>ab c</zarto:span>", {"TextToken:ab", "WhiteSpace: ", "TextToken:c"}},
        {"CDATA alone", "<zarto:span><![CDATA[x<y]]></zarto:span>", {"TextToken:x<y"}},
        {"a word across CDATA",
         "<zarto:span>ab<![CDATA[c d]]>e</zarto:span>",
         {"TextToken:abc", "WhiteSpace: ", "TextToken:de"}},
        {"an element inside",
         "<zarto:span>a<zarto:x>b </zarto:x>c</zarto:span>",
         {"TextToken:ab", "WhiteSpace: ", "TextToken:c"}},
        {"a character across CDATA", "<zarto:span>w\xC3<![CDATA[\xB6]]>rld</zarto:span>", {"TextToken:w\xC3\xB6rld"}},
        // A byte that starts no whole character reads as U+FFFD, in one piece or in several.
        {"a character cut short in one piece",
         "<zarto:span>w\xC3 rld</zarto:span>",
         {"TextToken:w\xEF\xBF\xBD", "WhiteSpace: ", "TextToken:rld"}},
        {"a character cut short at the end of pieces",
         "<zarto:span>a<![CDATA[\xC3]]></zarto:span>",
         {"TextToken:a\xEF\xBF\xBD"}},
        {"an em space by reference",
         "<zarto:span>a&#x2003;b</zarto:span>",
         {"TextToken:a", "WhiteSpace:\xE2\x80\x83", "TextToken:b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(firstLineHolding(c.span));
        ASSERT_NE(o.package(), nullptr);
        EXPECT_EQ(tokensAfterParagraph(firstLineOf(o)), c.tokens);
    }
}

// Blanks between elements are text only inside a span, where they join its
// other pieces; between spans, beside a comment or an instruction in a line,
// they are nothing. A reading that drops the indentation between elements
// must keep every such blank inside a span.
TEST_F(ZrtReaderV100Test, BlanksBetweenElementsReadAsTextOnlyInsideASpan) {
    struct Case {
        const char* what;
        std::string spans;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        // Where blanks carry no text.
        {"indented spans",
         "\n\t\t<zarto:span>a</zarto:span>\n\t\t<zarto:span>b</zarto:span>\n\t",
         {"TextToken:a", "TextToken:b"}},
        {"a span of blanks", "\n\t<zarto:span> \t</zarto:span>\n", {"WhiteSpace: \t"}},
        {"a comment between spans",
         "<zarto:span>a</zarto:span> <!--c--> <zarto:span>b</zarto:span>",
         {"TextToken:a", "TextToken:b"}},
        {"an instruction between spans",
         "<zarto:span>a</zarto:span> <?p?> <zarto:span>b</zarto:span>",
         {"TextToken:a", "TextToken:b"}},
        // Where they are part of a span's text.
        {"blanks between elements inside a span",
         "\n\t<zarto:span><zarto:x>a</zarto:x> <zarto:x>b</zarto:x></zarto:span>\n",
         {"TextToken:a", "WhiteSpace: ", "TextToken:b"}},
        {"a blank before an element inside a span",
         "<zarto:span> <zarto:x>a</zarto:x></zarto:span>",
         {"WhiteSpace: ", "TextToken:a"}},
        {"a blank after a comment inside a span",
         "<zarto:span>a<!--c--> </zarto:span>",
         {"TextToken:a", "WhiteSpace: "}},
        {"a blank after CDATA inside a span",
         "<zarto:span><![CDATA[a]]> </zarto:span>",
         {"TextToken:a", "WhiteSpace: "}},
        {"a blank after an instruction inside a span",
         "<zarto:span>a<?p?> </zarto:span>",
         {"TextToken:a", "WhiteSpace: "}},
        {"a blank before an instruction inside a span", "<zarto:span> <?p?></zarto:span>", {"WhiteSpace: "}},
        {"a blank after a declaration inside a span",
         "<zarto:span>a<?xml version=\"1.0\"?> </zarto:span>",
         {"TextToken:a", "WhiteSpace: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(firstLineHolding(c.spans));
        ASSERT_NE(o.package(), nullptr);
        EXPECT_TRUE(o.reports.empty());
        EXPECT_EQ(tokensAfterParagraph(firstLineOf(o)), c.tokens);
    }
}

// The tokens of a line's spans join it span by span: in order, each with
// the line as its parent, linked both ways and counted, whether the spans
// follow each other, a field stands between them or a line feed inside one
// makes a paragraph token.
TEST_F(ZrtReaderV100Test, TheSpansOfALineJoinItInOrderLinkedAndCounted) {
    struct Case {
        const char* what;
        std::string spans;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"two spans",
         "<zarto:span>ab </zarto:span><zarto:span>cd</zarto:span>",
         {"TextToken:ab", "WhiteSpace: ", "TextToken:cd"}},
        {"a field between",
         "<zarto:span>x</zarto:span><zarto:span zarto:formula=\"1+1\">0</zarto:span><zarto:span> y</zarto:span>",
         {"TextToken:x", "ExpToken:2.00", "WhiteSpace: ", "TextToken:y"}},
        {"a line feed inside",
         "<zarto:span>a\nb c</zarto:span>",
         {"TextToken:a", "CarriageReturn:", "TextToken:b", "WhiteSpace: ", "TextToken:c"}},
        {"an empty span first", "<zarto:span/><zarto:span>z</zarto:span>", {"TextToken:z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(firstLineHolding(c.spans));
        ASSERT_NE(o.package(), nullptr);
        const doc::core::AbsLine& line = firstLineOf(o);
        EXPECT_EQ(tokensAfterParagraph(line), c.tokens);
        int32_t n = 0;
        const doc::core::Tile* before = line.firstToken()->prev();
        for (const doc::core::Tile* t = line.firstToken();; t = t->next().get()) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->prev(), before);
            EXPECT_EQ(t->parent(), &line);
            ++n;
            before = t;
            if (t == line.lastToken()) break;
        }
        // Both pads, the paragraph token and the tokens read.
        EXPECT_EQ(n, static_cast<int32_t>(c.tokens.size()) + 3);
        EXPECT_EQ(line.tokens().count(), n);
    }
}

// The named values are registered in document order (pages, then parts
// top-down, a group's parts in their place, a cell before the fields of its
// text), whether or not any text holds a field; the formulas find the names
// they use.
TEST_F(ZrtReaderV100Test, NamedValuesAreRegisteredInDocumentOrderWithOrWithoutFields) {
    const auto cell = [](const std::string& spans) {
        return "<zarto:cell xml:id=\"c1\" " + kBox +
               "><zarto:text-canvas zarto:name=\"total\"><zarto:text-line zarto:first=\"yes\">" + spans +
               "</zarto:text-line></zarto:text-canvas></zarto:cell>";
    };
    const auto package = [&cell](const std::string& spans) {
        return document(kBookOpen + "<zarto:page xml:id=\"p1\"><zarto:checkbox zarto:name=\"a\" zarto:value=\"true\" " +
                        kBox + "/>" + cell(spans) + "<svg:g zarto:type=\"group\" " + kBox +
                        "><zarto:checkbox zarto:name=\"b\" zarto:formula=\"a\" zarto:value=\"false\" " + kBox +
                        "/></svg:g></zarto:page><zarto:page xml:id=\"p2\"><zarto:cell xml:id=\"c2\" " + kBox +
                        "><zarto:text-canvas/></zarto:cell><zarto:checkbox zarto:name=\"c\" "
                        "zarto:formula=\"b &amp; a\" zarto:value=\"false\" " +
                        kBox + "/></zarto:page></zarto:book>");
    };
    struct Case {
        const char* what;
        std::string spans;
        std::vector<std::string> order;
        std::vector<std::string> formulas;
    };
    const Case cases[] = {
        {"no field", "<zarto:span>sum</zarto:span>", {"a", "total", "b", "c"}, {"b", "c"}},
        {"a field in the cell's text",
         "<zarto:span>sum</zarto:span><zarto:span zarto:formula=\"2*3\" zarto:name=\"six\">0</zarto:span>",
         {"a", "total", "six", "b", "c"},
         {"six", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(package(c.spans));
        ASSERT_NE(o.package(), nullptr);
        EXPECT_TRUE(o.reports.empty());
        const auto names = [](const std::vector<doc::core::ValueHolder*>& holders) {
            std::vector<std::string> out;
            for (const doc::core::ValueHolder* h : holders) out.push_back(h->name());
            return out;
        };
        const doc::core::ExpressionRegistery& registry = o.package()->registry();
        EXPECT_EQ(names(registry.order()), c.order);
        EXPECT_EQ(names(registry.expressions()), c.formulas);
        EXPECT_EQ(names(registry.dependantsOf("a")), (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(names(registry.dependantsOf("b")), (std::vector<std::string>{"c"}));
        EXPECT_TRUE(o.package()->evalOf("c")->bool_());
    }
}

// The caches of the books read before the first field come from their own
// finishing, the rest after the registration: whichever book holds a field,
// every cell (on a page, in a group, down a chain running back to an earlier
// page) is laid out as a later walk of the whole package lays it out, and
// the names are registered in document order.
TEST_F(ZrtReaderV100Test, EveryCellIsCachedAndEveryNameRegisteredWhicheverBookHoldsAField) {
    const auto cell = [](const std::string& id, const std::string& x2, const std::string& name,
                         const std::string& words, const std::string& chainedTo = "") {
        return "<zarto:cell xml:id=\"" + id + "\"" +
               (chainedTo.empty() ? "" : " zarto:chained-to=\"" + chainedTo + "\"") +
               " zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"" + x2 + "\" zarto:y2=\"90\"><zarto:text-canvas zarto:name=\"" +
               name + "\">" +
               (words.empty() ? "" : "<zarto:text-line zarto:first=\"yes\">" + words + "</zarto:text-line>") +
               "</zarto:text-canvas></zarto:cell>";
    };
    const std::string plainWords = "<zarto:span>one two three</zarto:span>";
    const std::string field =
        "<zarto:span>sum</zarto:span><zarto:span zarto:formula=\"2*3\" zarto:name=\"six\">0</zarto:span>";
    const auto book = [&](const std::string& n, const std::string& words) {
        // Page 1: a cell the chain of page 2 runs back to; page 2: a check box,
        // the chain's first cell, and a group holding a cell.
        return kBookOpen + "<zarto:page xml:id=\"p" + n + "a\">" + cell("down" + n, "40", "down" + n, "") +
               "</zarto:page><zarto:page xml:id=\"p" + n + "b\"><zarto:checkbox zarto:name=\"box" + n +
               "\" zarto:value=\"true\" " + kBox + "/>" + cell("head" + n, "55", "head" + n, words, "down" + n) +
               "<svg:g zarto:type=\"group\" " + kBox + ">" + cell("inner" + n, "70", "inner" + n, plainWords) +
               "</svg:g></zarto:page></zarto:book>";
    };
    struct Case {
        const char* what;
        std::string first, second;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"no field", plainWords, plainWords, {"down1", "box1", "head1", "inner1", "down2", "box2", "head2", "inner2"}},
        {"a field in the first book",
         field,
         plainWords,
         {"down1", "box1", "head1", "six", "inner1", "down2", "box2", "head2", "inner2"}},
        {"a field in the second book",
         plainWords,
         field,
         {"down1", "box1", "head1", "inner1", "down2", "box2", "head2", "six", "inner2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(document(book("1", c.first) + book("2", c.second)));
        ASSERT_NE(o.package(), nullptr);
        EXPECT_TRUE(o.reports.empty());
        std::vector<std::string> order;
        for (const doc::core::ValueHolder* h : o.package()->registry().order()) order.push_back(h->name());
        EXPECT_EQ(order, c.order);
        const LineEdges read = lineEdges(*o.package());
        // Two texts with words in each book, each laid out to widths.
        size_t wide = 0;
        for (const auto& e : read) wide += e[2] > e[0] ? 1 : 0;
        EXPECT_GE(wide, 2u * 2u * 3u);
        o.package()->setMetricsAndCachePropagate();
        EXPECT_EQ(lineEdges(*o.package()), read);
    }
}

}  // namespace
}  // namespace zarto::io::zrt

namespace zarto::io::zrt {
namespace {

// Cells are laid out at the end of their page as they are read, and what a
// later page or the registration changes (a chain into a cell read before, a
// field showing a named value, a canvas read without lines) is laid out at
// the end: either way every cache ends as a
// whole layout of the package leaves it, and the first lines made for
// canvases read without lines come after every cell of their book.
TEST_F(ZrtReaderV100Test, CellsLaidOutWithTheirPageEndAsAWholeLayoutLeavesThem) {
    const auto cell = [](const std::string& id, const std::string& lines, const std::string& chainedTo = "") {
        return "<zarto:cell xml:id=\"" + id + "\"" +
               (chainedTo.empty() ? "" : " zarto:chained-to=\"" + chainedTo + "\"") +
               " zarto:x=\"0\" zarto:y=\"0\" zarto:x2=\"60\" zarto:y2=\"40\"><zarto:text-canvas>" + lines +
               "</zarto:text-canvas></zarto:cell>";
    };
    const auto page = [](const std::string& id, const std::string& parts) {
        return "<zarto:page xml:id=\"" + id + "\">" + parts + "</zarto:page>";
    };
    const std::string words =
        "<zarto:text-line zarto:first=\"yes\"><zarto:span>one two three</zarto:span></zarto:text-line>";
    // A line without a paragraph token: in a chain its paragraph is the one
    // of the text before it, so it measures differently once linked.
    const std::string rest = "<zarto:text-line><zarto:span>four five</zarto:span></zarto:text-line>";
    const std::string field =
        "<zarto:text-line zarto:first=\"yes\"><zarto:span zarto:formula=\"2*3\" "
        "zarto:name=\"six\">0</zarto:span></zarto:text-line>";
    // A field showing the check box read before it: laid out before the
    // registration, it would stand at the width of the undefined value.
    const std::string box = "<zarto:checkbox zarto:name=\"a\" zarto:value=\"true\" " + kBox + "/>";
    const std::string showsBox = "<zarto:span>is</zarto:span><zarto:span zarto:formula=\"a\">0</zarto:span>";
    // Enough cells with words for the page they end to be laid out at once.
    const auto many = [&](const std::string& prefix) {
        std::string out;
        for (size_t i = 0; i < ZrtReaderV000::kCellsPerLayout; ++i) out += cell(prefix + std::to_string(i), words);
        return out;
    };
    struct Case {
        const char* what;
        std::string pages;
        std::vector<std::string> withoutLines;  // the cells whose first line the reading makes
    };
    const Case cases[] = {
        {"a chain back to a cell laid out with its page",
         page("p1", cell("down", rest) + many("m")) + page("p2", cell("head", words, "down")),
         {}},
        {"a chain forward",
         page("p1", cell("head", words, "up") + many("m")) + page("p2", cell("up", rest) + many("n")),
         {}},
        {"canvases without lines among cells with text",
         page("p1", cell("a", words) + cell("empty1", "") + many("m")) + page("p2", cell("b", words)) +
             page("p3", cell("empty2", "") + many("n") + cell("c", words)),
         {"empty1", "empty2"}},
        {"a field on a later page",
         page("p1", cell("empty1", "") + many("m")) + page("p2", cell("f", field) + many("n")),
         {"empty1"}},
        {"a chain back, then a field",
         page("p1", cell("down", rest) + many("m")) + page("p2", cell("head", words, "down")) +
             page("p3", cell("f", field)),
         {}},
        {"pages of fewer cells than a layout takes", page("p1", cell("a", words)) + page("p2", cell("b", words)), {}},
        {"a field showing a value registered before it",
         page("p1",
              box + cell("f", "<zarto:text-line zarto:first=\"yes\">" + showsBox + "</zarto:text-line>") + many("m")),
         {}},
        {"fields of one formula showing a value registered before them, in two cells",
         page("p1", box + cell("f", "<zarto:text-line zarto:first=\"yes\">" + showsBox + "</zarto:text-line>") +
                        cell("g", "<zarto:text-line zarto:first=\"yes\">" + showsBox + "</zarto:text-line>") +
                        many("m")),
         {}},
        {"a chain whose later cell shows a named value",
         page("p1", box + cell("down", "<zarto:text-line>" + showsBox + "</zarto:text-line>") + many("m")) +
             page("p2", cell("head", words, "down") + many("n")),
         {}},
        // A first line taller than its cell stands in the next one: the chain
        // needs no second first line.
        {"a chain whose first line stands in its second cell",
         page("p1", cell("head", "", "down") + many("m")) + page("p2", cell("down", words)),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openContent(document(kBookOpen + c.pages + "</zarto:book>"));
        ASSERT_NE(o.package(), nullptr);
        EXPECT_TRUE(o.reports.empty());
        const LineEdges read = lineEdges(*o.package());
        // The same objects before and after: their debug texts as they are.
        const auto dumpOf = [](const doc::core::CorePackage& package) {
            std::string out;
            package.forEachChild([&out](doc::core::DocComposite& book) { out += book.toString(); });
            return out;
        };
        const std::string dump = dumpOf(*o.package());
        size_t wide = 0;
        for (const auto& e : read) wide += e[2] > e[0] ? 1 : 0;
        EXPECT_GE(wide, 3u);
        o.package()->setMetricsAndCachePropagate();
        EXPECT_EQ(lineEdges(*o.package()), read);
        EXPECT_EQ(dumpOf(*o.package()), dump);

        // The last object read: the newest line or token of a canvas read with lines.
        const auto cells = doc::core::Cell::indexCells(bookOf(o));
        int32_t lastRead = 0;
        for (const auto& [id, made] : cells) {
            if (std::find(c.withoutLines.begin(), c.withoutLines.end(), id) != c.withoutLines.end()) continue;
            const doc::core::TextCanvas& canvas = *made->textCanvas();
            for (doc::core::AbsLine* l = canvas.topLine(); l; l = l->nextLine()) {
                lastRead = std::max(lastRead, l->oid());
                for (doc::core::Tile* t = l->firstToken(); t && t->parent() == l; t = t->next().get())
                    lastRead = std::max(lastRead, t->oid());
                if (l == canvas.bottomLine()) break;
            }
        }
        for (const std::string& id : c.withoutLines) {
            SCOPED_TRACE(id);
            const doc::core::TextCanvas& canvas = *cells.at(id)->textCanvas();
            ASSERT_EQ(canvas.lines().count(), 3);
            EXPECT_GT(canvas.topLine()->nextLine()->oid(), lastRead);
        }
        // Every text opens once, wherever its first line stands.
        for (const auto& [id, made] : cells) {
            if (made->hasIncomingChain()) continue;
            SCOPED_TRACE(id);
            int openings = 0;
            for (doc::core::Cell* k = made; k; k = k->nextCell()) {
                const doc::core::TextCanvas& canvas = *k->textCanvas();
                for (doc::core::AbsLine* l = canvas.topLine(); l && l != canvas.bottomLine(); l = l->nextLine())
                    for (doc::core::Tile* t = l->firstToken(); t && t->parent() == l; t = t->next().get())
                        if (auto* token = dynamic_cast<doc::core::AbsToken*>(t); token && token->isFirst()) ++openings;
            }
            EXPECT_EQ(openings, 1);
        }
    }
}

}  // namespace
}  // namespace zarto::io::zrt
