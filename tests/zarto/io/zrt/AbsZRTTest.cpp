/*
 * Checks the element lookups of AbsZRT on small pugixml trees, and the conversions between stored
 * texts and numbers. The lookup tests parse their document with parsed() and tell nodes apart by
 * name or id. The conversion tests run through tables: view names are converted in both
 * directions, rotation texts only into numbers.
 */
#include "zarto/io/zrt/AbsZRT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/io/zrt/ZrtUtil.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::io::zrt {
namespace {

using Tag = xml::ZrtXmlNameSpace_Tag;

// By default pugixml drops comments and blank text, so they are asked for here and the lookups
// have to skip them themselves. The returned document owns its nodes, so a caller must keep it
// while using them.
pugi::xml_document parsed(const char* text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata));
    return doc;
}

std::vector<std::string> names(const std::vector<pugi::xml_node>& nodes) {
    std::vector<std::string> out;
    for (const pugi::xml_node& n : nodes) out.emplace_back(n.name());
    return out;
}

TEST(AbsZRT, ElementChildrenLeaveOutTextCommentsAndGrandchildren) {
    auto doc = parsed("<r a='1'><x/>text<!--c--><y><z/></y> </r>");
    EXPECT_EQ(names(AbsZRT::getAttributeChildren(doc.child("r"))), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(AbsZRT::getAttributeChildren(doc.child("r").child("x")).empty());
    auto textOnly = parsed("<r>only text</r>");
    EXPECT_TRUE(AbsZRT::getAttributeChildren(textOnly.child("r")).empty());
}

TEST(AbsZRT, GetChildSearchesEveryDepthInDocumentOrderByTheNameAsWritten) {
    auto doc = parsed(
        "<zarto:document xmlns:zarto='u' xmlns:z='u'>"
        "  <a><book id='bare'/><z:book id='other-prefix'/><zarto:book id='first'><zarto:book "
        "id='inner'/></zarto:book></a>"
        "  <zarto:book id='second'/>"
        "</zarto:document>");
    const pugi::xml_node root = doc.document_element();
    // The prefix counts as written: "book" and "z:book" are passed over, although z is bound to
    // the same URI. "first" lies deeper than "second" but comes earlier in the document.
    EXPECT_STREQ(AbsZRT::getChild(root, Tag::zartoBook).attribute("id").value(), "first");
    // Below the found book: its own descendant, never the element itself.
    const pugi::xml_node first = AbsZRT::getChild(root, Tag::zartoBook);
    EXPECT_STREQ(AbsZRT::getChild(first, Tag::zartoBook).attribute("id").value(), "inner");
    // The inner book has no descendants, and the null node returned tests as false.
    EXPECT_FALSE(AbsZRT::getChild(AbsZRT::getChild(first, Tag::zartoBook), Tag::zartoBook));
    EXPECT_FALSE(AbsZRT::getChild(root, Tag::zartoPage));
    // The search stays below the element: the later sibling is not found from "a"'s first child.
    EXPECT_FALSE(AbsZRT::getChild(root.child("a").first_child(), Tag::zartoBook));
}

TEST(AbsZRT, PreferredViewTextsBothWays) {
    // Only exact texts match: another case or a trailing blank gives -1, the answer for an unknown
    // view.
    const std::pair<const char*, int32_t> table[] = {
        {"onePage", 1},      {"twoPage", 2},    {"fourPage", 3}, {"eightPage", 4}, {"book", 5},
        {"eighteenPage", 6}, {"EightPage", -1}, {"", -1},        {"book ", -1},    {"EighteenPage", -1},
    };
    for (const auto& [text, code] : table) {
        EXPECT_EQ(AbsZRT::preferredViewFromZRT(text), code) << text;
        // The rows with -1 have no way back, so only the codes 1 to 6 are turned into text again.
        if (code > 0) {
            EXPECT_EQ(AbsZRT::preferredViewToZRT(code), text);
        }
    }
    for (int32_t code : {0, 7, -1, 99}) EXPECT_FALSE(AbsZRT::preferredViewToZRT(code)) << code;
}

TEST(ZrtUtil, RotationTextsAreTrimmedDecimals) {
    // Underflow and overflow are treated differently: 1e-400 is too small for a double and is
    // accepted as 0, while 1e400 in the list below is refused.
    const std::pair<const char*, double> table[] = {
        {"90.0", 90.0}, {" 45.5\t", 45.5}, {"-0.5", -0.5}, {"1.0E-4", 1.0e-4}, {"\n1.2345678E7 ", 1.2345678e7},
        {"0", 0.0},     {"1e-400", 0.0},
    };
    for (const auto& [text, value] : table) EXPECT_EQ(ZrtUtil::rotationZRT(text), value) << text;
    // Texts that are no finite number are refused alike.
    for (const char* bad : {"", "ninety", "90deg", "9 0", "NaN", "Infinity", "-Infinity", "1e400"})
        EXPECT_THROW(ZrtUtil::rotationZRT(bad), sys::util::NumberFormatError) << bad;
}

}  // namespace
}  // namespace zarto::io::zrt
