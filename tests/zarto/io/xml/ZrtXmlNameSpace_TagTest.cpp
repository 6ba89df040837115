/*
 * Checks how XML names are joined from a namespace prefix and a local name, how they are split
 * again, and how the resulting tags compare. The vocabulary tests run over the tag-list macros, so
 * a tag added to a list is checked without touching a test body, apart from the two totals.
 * Splitting goes through AbsZRT::parseString, which answers with the shared namespace constants,
 * so namespaces are compared by address there. The last test parses a small document and shows
 * that an element made from a tag stands apart from the document's own content.
 */
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"

#include <gtest/gtest.h>

#include <set>

#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/AbsZRT.h"
#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::io::xml {
namespace {

using Tag = ZrtXmlNameSpace_Tag;

TEST(ZrtXmlNameSpace_TagTest, QualifiedNames) {
    EXPECT_EQ(Tag::fullXmlName("rect", &ZrtNamespace::svgNamespace), "svg:rect");
    EXPECT_EQ(Tag::fullXmlName("rect", nullptr), "rect");
    // A missing local name gives an empty text, not a bare "svg:".
    EXPECT_EQ(Tag::fullXmlName(std::nullopt, &ZrtNamespace::svgNamespace), "");
    // An empty prefix brings no colon: the result is "rect", not ":rect".
    const ZrtNamespace unprefixed("", "urn:x");
    EXPECT_EQ(Tag::fullXmlName("rect", &unprefixed), "rect");
    EXPECT_EQ(Tag::zartoBackgroudColor.fullXmlName(), "zarto:backgroud-color");
    EXPECT_EQ(Tag::zartoAutoOpen.fullXmlName(), "zarto:AutoOpen");
    // The written name cannot be derived from the identifier: these two constants differ only in a
    // hyphen against a capital, so the texts are compared literally.
    EXPECT_EQ(Tag::svgClipPathRef.fullXmlName(), "svg:clip-path");
    EXPECT_EQ(Tag::svgClipPath.fullXmlName(), "svg:clipPath");
    EXPECT_EQ(Tag::xlinkHref.fullXmlName(), "xlink:href");
    EXPECT_EQ(Tag::xmlId.fullXmlName(), "xml:id");
    sys::util::TabbedStream s;
    Tag::zartoPage.printLine(s);
    EXPECT_EQ(s.toString(), "zarto:page");
}

TEST(ZrtXmlNameSpace_TagTest, TheVocabularyHasEveryNameOnce) {
    std::set<std::string> zarto, svg;
// insert() answers false in second for a name already collected, so a duplicate is reported with
// its list text. Each list has a set of its own, since the two may share local names.
#define ZRT_COLLECT_ZARTO(id, text) EXPECT_TRUE(zarto.insert(Tag::id.name()).second) << text;
    ZRT_ZARTO_TAGS(ZRT_COLLECT_ZARTO)
#undef ZRT_COLLECT_ZARTO
#define ZRT_COLLECT_SVG(id, text) EXPECT_TRUE(svg.insert(Tag::id.name()).second) << text;
    ZRT_SVG_TAGS(ZRT_COLLECT_SVG)
#undef ZRT_COLLECT_SVG
    EXPECT_EQ(zarto.size(), 120u);
    // Both totals are fixed, so adding or removing a tag means changing the matching number here.
    EXPECT_EQ(svg.size(), 44u);  // with the e-book page names viewBox, x1, y1, x2, y2
    EXPECT_EQ(Tag::zartoName.nameSpace(), &ZrtNamespace::zartoNamespace);
    EXPECT_EQ(Tag::svgRect.nameSpace(), &ZrtNamespace::svgNamespace);
}

TEST(ZrtXmlNameSpace_TagTest, EveryConstantSpellsOutItsOwnQualifiedName) {
    // Trees print the spelt-out name instead of joining prefix and name: the
    // two must never drift apart.
#define ZRT_CHECK_LASTING(id, text) EXPECT_EQ(Tag::id.lastingQualifiedName(), Tag::id.fullXmlName()) << text;
    ZRT_ZARTO_TAGS(ZRT_CHECK_LASTING)
    ZRT_SVG_TAGS(ZRT_CHECK_LASTING)
#undef ZRT_CHECK_LASTING
    EXPECT_EQ(Tag::xlinkHref.lastingQualifiedName(), "xlink:href");
    // Literal texts catch the case where both functions are wrong in the same way, which comparing
    // them with each other cannot show.
    EXPECT_EQ(Tag::xmlId.lastingQualifiedName(), "xml:id");
    EXPECT_EQ(Tag::zartoTextLine.lastingQualifiedName(), "zarto:text-line");
    // A tag made on the way has none: its name may not outlive it.
    EXPECT_EQ(Tag("href").lastingQualifiedName(), "");
    EXPECT_EQ(Tag("x", &ZrtNamespace::svgNamespace).lastingQualifiedName(), "");
}

TEST(ZrtXmlNameSpace_TagTest, NamespacesCompareByPrefix) {
    // The two svg namespaces differ in their URI and still match, because the prefix alone
    // decides. Tag equality below follows the same rule.
    EXPECT_TRUE(ZrtNamespace::svgNamespace.samePrefixAs(&ZrtNamespace::svgNSNamespace));
    EXPECT_NE(ZrtNamespace::svgNamespace.uri(), ZrtNamespace::svgNSNamespace.uri());
    EXPECT_FALSE(ZrtNamespace::svgNamespace.samePrefixAs(&ZrtNamespace::xlinkNamespace));
    EXPECT_FALSE(ZrtNamespace::svgNamespace.samePrefixAs(nullptr));
    EXPECT_TRUE(Tag("rect", &ZrtNamespace::svgNSNamespace) == Tag::svgRect);
    EXPECT_FALSE(Tag("rect") == Tag::svgRect);
    EXPECT_FALSE(Tag::zartoEllipse == Tag::svgEllipse);
}

TEST(AbsZRTTest, QualifiedNamesReadBackAsTags) {
    struct Case {
        const char* qualified;
        const char* name;
        const ZrtNamespace* nameSpace;
    };
    // The split is at the first colon, so "foo:a:b" gives the name "a:b". An unknown prefix is
    // dropped and leaves no namespace, while a colon in first place stays part of the name.
    const Case cases[] = {
        {"zarto:book", "book", &ZrtNamespace::zartoNamespace},
        {"svg:rect", "rect", &ZrtNamespace::svgNSNamespace},
        {"xlink:href", "href", &ZrtNamespace::xlinkNamespace},
        {"container:rootfile", "rootfile", &ZrtNamespace::containerNamespace},
        {"xml:id", "id", &ZrtNamespace::xmlNamespace},
        {"opf:item", "item", &ZrtNamespace::opfNamespace},
        {"epub:type", "type", &ZrtNamespace::epubNamespace},
        {"dc:title", "title", &ZrtNamespace::dcNamespace},
        {"xhtml:p", "p", nullptr},
        {"foo:a:b", "a:b", nullptr},
        {":lead", ":lead", nullptr},
        {"plain", "plain", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const Tag tag = zrt::AbsZRT::parseString(c.qualified);
        EXPECT_EQ(tag.name(), c.name) << c.qualified;
        // This compares pointers: "svg" has to give svgNSNamespace, not svgNamespace, although
        // their prefixes are equal.
        EXPECT_EQ(tag.nameSpace(), c.nameSpace) << c.qualified;
    }
    EXPECT_EQ(zrt::AbsZRT::nameSpaceForPrefix("xhtml"), nullptr);
    // Prefixes are matched with their case.
    EXPECT_EQ(zrt::AbsZRT::nameSpaceForPrefix("Zarto"), nullptr);
}

TEST(AbsZRTTest, CleanTurnsControlsIntoBlanks) {
    // The length is passed because the text holds a NUL, where a plain C string would end. The
    // literal is split after \x1f, as the hex escape would otherwise swallow the "d". Both bytes
    // of the last letter must come through unchanged.
    EXPECT_EQ(zrt::AbsZrtWriter::clean(std::string("a\tb\nc\x1f"
                                                   "d\0e\xC3\xA9",
                                                   11)),
              "a b c d e\xC3\xA9");
}

TEST(ZrtXmlNameSpace_TagTest, APlaceholderElementFindsNothing) {
    W3CXmlDocument doc("<zarto:document><zarto:toc zarto:x=\"1\"/></zarto:document>");
    doc.parse();
    // The new node carries the local name without its prefix, and nothing of the zarto:toc that
    // the document already holds.
    const pugi::xml_node placeholder = Tag::zartoToc.newElement(doc);
    ASSERT_TRUE(placeholder);
    EXPECT_STREQ(placeholder.name(), "toc");
    EXPECT_FALSE(placeholder.first_child());
    EXPECT_FALSE(placeholder.first_attribute());
    const W3CXmlElement wrapped(placeholder, Tag::zartoToc);
    EXPECT_FALSE(wrapped.getChild(Tag::zartoPageItem));
    EXPECT_TRUE(wrapped.getChildren().empty());
    // The parsed document is untouched.
    EXPECT_EQ(doc.root()->getChildren().size(), 1u);
    EXPECT_EQ(doc.root()->getChild(Tag::zartoToc)->getAttributeValue(Tag::zartoX), "1");
}

}  // namespace
}  // namespace zarto::io::xml
