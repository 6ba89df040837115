#include "zarto/io/xml/W3CXmlDocument.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/FileText.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/io/xml/AbsOutputStream.h"

namespace zarto::io::xml {
namespace {

using Tag = ZrtXmlNameSpace_Tag;
constexpr const char* header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";

// Does not report a failed parse; callers see it as a missing root. The document owns the nodes,
// so the returned pointer has to be kept for as long as elements taken from it are in use.
std::unique_ptr<W3CXmlDocument> parsed(std::string text) {
    auto doc = std::make_unique<W3CXmlDocument>(std::move(text));
    doc->parse();
    return doc;
}

TEST(W3CXmlDocumentTest, DescendantsAgainstDirectChildrenByWholeQualifiedName) {
    test::ScopedTestLogger log;
    // The nested pages come first in the text, which separates the two lookups: getChild searches
    // all depths and finds x="1", while getChildren with a tag sees only the direct child with
    // x="3".
    const auto doc = parsed(
        "<zarto:document xmlns:zarto=\"u\" xmlns:s=\"http://www.w3.org/2000/svg\">"
        "<zarto:book><zarto:page zarto:x=\"1\"/><zarto:page zarto:x=\"2\"/><s:rect/></zarto:book>"
        "<zarto:page zarto:x=\"3\"/></zarto:document>");
    ASSERT_TRUE(doc->root());
    const W3CXmlElement& root = *doc->root();

    const auto first = root.getChild(Tag::zartoPage);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getAttributeValue(Tag::zartoX), "1");  // document order, at any depth
    const auto direct = root.getChildren(Tag::zartoPage);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0].getAttributeValue(Tag::zartoX), "3");
    EXPECT_TRUE(root.getChildren(Tag::zartoStyles).empty());

    // Bound to the SVG URI, but under another prefix: not found.
    EXPECT_FALSE(root.getChild(Tag::svgRect));
    const auto all = root.getChildren();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].tag().fullXmlName(), "zarto:book");
    EXPECT_EQ(all[0].getChildren()[2].tag().fullXmlName(), "rect");  // prefix s unknown
    EXPECT_TRUE(all[0].isNamed(Tag::zartoBook));
    // An element without a node still answers from its tag, and svgRect matches a rect made with
    // another namespace.
    EXPECT_TRUE(W3CXmlElement(pugi::xml_node(), Tag::svgRect).isNamed(Tag("rect", &ZrtNamespace::zartoNamespace)));
    EXPECT_TRUE(log.reports().empty());
}

TEST(W3CXmlDocumentTest, AttributesAsTextsAndNumbers) {
    test::ScopedTestLogger log;
    const auto doc = parsed("<zarto:document zarto:name=\"\" zarto:x=\" 12.5 \" zarto:y=\"abc\" r=\"7\"/>");
    const W3CXmlElement& root = *doc->root();
    // An empty attribute and an absent one read the same, as no value.
    EXPECT_EQ(root.getAttributeValue(Tag::zartoName), std::nullopt);
    EXPECT_EQ(root.getAttributeValue(Tag::zartoType), std::nullopt);
    // As text the value keeps its blanks; getDouble ignores them.
    EXPECT_EQ(root.getAttributeValue(Tag::zartoX), " 12.5 ");
    EXPECT_DOUBLE_EQ(root.getDouble(Tag::zartoX), 12.5);
    EXPECT_DOUBLE_EQ(root.getDoubleValueExcept(Tag::zartoX), 12.5);
    // This lookup takes the plain attribute name without a prefix, so asking for "zarto:r" below
    // finds nothing and throws.
    EXPECT_DOUBLE_EQ(root.getDoubleValueExceptNoNS("r"), 7.0);
    EXPECT_TRUE(log.reports().empty());

    // Bad text gives -1 and one report, whereas a missing attribute throws: callers can go on
    // after the first but must handle the second.
    EXPECT_DOUBLE_EQ(root.getDouble(Tag::zartoY), -1.0);
    EXPECT_EQ(log.reports(),
              (std::vector<test::TestLogger::Report>{{"E033", "Failed to prase double number in ZRT file exception"}}));
    EXPECT_THROW(root.getDouble(Tag::zartoWidth), XmlLookupError);
    EXPECT_THROW(root.getDoubleValueExceptNoNS("zarto:r"), XmlLookupError);
}

TEST(W3CXmlDocumentTest, AMissingSectionFailsEveryLookupThroughIt) {
    const auto doc = parsed("<zarto:document><zarto:Settings/></zarto:document>");
    // Looking up a missing section does not fail by itself. It gives an element without a node,
    // and the exception comes from the first lookup through that element.
    const W3CXmlElement missing = doc->root()->getElementNamed(Tag::zartoRecentFiles);
    EXPECT_FALSE(missing.element());
    EXPECT_THROW(missing.getChildren(), XmlLookupError);
    EXPECT_THROW(missing.getAttributeValue(Tag::zartoName), XmlLookupError);
    EXPECT_THROW(missing.getChild(Tag::zartoFile), XmlLookupError);
    EXPECT_TRUE(doc->root()->getElementNamed(Tag::zartoSettings).element());
}

TEST(W3CXmlDocumentTest, UnreadableInputGivesNoRootAndLogsNothing) {
    test::ScopedTestLogger log;
    std::string deep;
    // The limit counts the levels below the root: maxDepth + 1 nested elements are the root and
    // maxDepth levels, which still parses. One more "<a>" around them is refused.
    for (int i = 0; i < W3CXmlDocument::maxDepth + 1; ++i) deep += "<a>";
    for (int i = 0; i < W3CXmlDocument::maxDepth + 1; ++i) deep += "</a>";
    // The refused texts are an element closed by the wrong tag, nothing, text without an element,
    // and nesting that is one level too deep.
    for (const std::string& text : {std::string("<zarto:document><zarto:book></zarto:document>"), std::string(""),
                                    std::string("just text"), std::string("<a>") + deep + "</a>"}) {
        // Only the first 40 characters go into the failure message, as the nested text is long.
        EXPECT_FALSE(parsed(text)->root()) << text.substr(0, 40);
    }
    EXPECT_TRUE(parsed(deep)->root());  // exactly at the limit
    EXPECT_TRUE(log.reports().empty());
}

// The parser would end a text at a reference to the character 0 and drop
// the rest of it unseen: such a text is no XML and is refused, whole and in
// pieces. References to other characters, and texts that only look alike,
// read as before.
TEST(W3CXmlDocumentTest, AReferenceToTheCharacterZeroIsRefused) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"<r>a&#0;b</r>", false},        {"<r>a&#x0;b</r>", false},
        {"<r>a&#X000;b</r>", false},     {"<r a=\"&#00;\"/>", false},
        {"<r>a&#10;b&#x20;c</r>", true}, {"<r>a&amp;#0;b</r>", true},  // the text "&#0;", escaped
        {"<r>a&#100;b</r>", true},       {"<r>&#</r>", true},  // no reference at all: the parser takes it as text
        {"<r>0;&#x</r>", true},          {"<r c=\"#000\">#0;</r>", true},  // marks that stand after no "&"
        {"<r>#&#0;</r>", false},
    };
    test::ScopedTestLogger log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(static_cast<bool>(parsed(c.text)->root()), c.parses);
        std::string text = c.text;
        pugi::xml_document piece;
        EXPECT_EQ(W3CXmlDocument::parsePiece(piece, text.data(), text.size(), true, 2), c.parses);
    }
    EXPECT_EQ(parsed("<r>a&amp;#0;b</r>")->root()->element().text().get(), std::string("a&#0;b"));
    EXPECT_TRUE(log.reports().empty());
}

// Every text node below the root, in document order, with its parent's name.
std::vector<std::string> textNodesOf(const W3CXmlDocument& doc) {
    // The document must have a root, which callers check first. The walk covers the nodes below
    // the root, not the root itself.
    std::vector<std::string> texts;
    struct Collect : pugi::xml_tree_walker {
        std::vector<std::string>& out;
        explicit Collect(std::vector<std::string>& o) : out(o) {}
        bool for_each(pugi::xml_node& n) override {
            // CDATA sections have a node type of their own and are not collected, so they show up
            // only as a gap between two texts.
            if (n.type() == pugi::node_pcdata) out.push_back(std::string(n.parent().name()) + ":" + n.value());
            // Returning false would stop the whole walk at this node.
            return true;
        }
    } collect(texts);
    doc.root()->element().traverse(collect);
    return texts;
}

// A document and the texts it parses into, as textNodesOf lists them.
struct TextsCase {
    const char* input;
    std::vector<std::string> texts;
};

void expectTextsOf(std::span<const TextsCase> cases) {
    for (const TextsCase& c : cases) {
        const auto doc = parsed(c.input);
        ASSERT_TRUE(doc->root()) << c.input;
        EXPECT_EQ(textNodesOf(*doc), c.texts) << c.input;
    }
}

TEST(W3CXmlDocumentTest, TextsAroundADroppedInstructionBecomeOneTextAtEveryDepth) {
    // Processing instructions are not kept: the texts on their two sides
    // are one text, as in the file without them; a comment, kept, still
    // separates two texts.
    const auto doc = parsed("<r>a<?p?>b<?q x?>c<x><y>d<?p?>e</y></x><z>f<!--c-->g</z>h</r>");
    ASSERT_TRUE(doc->root());
    // In r the pieces a, b and c join across two instructions, while h stays apart because whole
    // elements lie between. In z the comment keeps f and g separate.
    EXPECT_EQ(textNodesOf(*doc), (std::vector<std::string>{"r:abc", "y:de", "z:f", "z:g", "r:h"}));
}

TEST(W3CXmlDocumentTest, QuestionMarksThatOpenNoInstructionLeaveTheTextsAsTheyAre) {
    // Texts are merged where a dropped instruction stood, and only there: a
    // declaration at the start, and marks in values and texts before an
    // instruction, must neither hide it nor join texts that stand apart.
    const TextsCase cases[] = {
        {"<?xml version=\"1.0\"?><r q=\"?\">why?<x/>a<?p?>b</r>", {"r:why?", "r:ab"}},
        {"<?xml version=\"1.0\"?><r>a<!--?-->b<![CDATA[?]]>c</r>", {"r:a", "r:b", "r:c"}},
        {"<r>?<x q=\"<?\"/>?</r>", {"r:?", "r:?"}},
        {"<r>a<?p?></r>", {"r:a"}},
        {"<r><?p?>b</r>", {"r:b"}},
        {"<r><x>a<?p?><?q?>b<?s?></x>c</r>", {"x:ab", "r:c"}},
    };
    expectTextsOf(cases);
}

TEST(W3CXmlDocumentTest, TextsMergeOnlyWithTheirOwnSiblings) {
    // A run of texts ends at any other node and at the end of its parent: a
    // text one level up or down, or under another parent at the same depth,
    // never joins it, and each of two runs under one parent keeps its own
    // first text.
    const TextsCase cases[] = {
        {"<r><x>a</x>b<?p?>c</r>", {"x:a", "r:bc"}},
        {"<r>a<?p?>b<x>c<?p?>d</x></r>", {"r:ab", "x:cd"}},
        {"<r><x>a<?p?>b</x><y>c<?p?>d</y></r>", {"x:ab", "y:cd"}},
        {"<r><x><y>a</y></x><z>b<?p?>c</z></r>", {"y:a", "z:bc"}},
        {"<r>a<?p?>b<x/>c<?p?>d<?q?>e<!--n-->f</r>", {"r:ab", "r:cde", "r:f"}},
        {"<r>a<x/>b<y>c</y>d</r>", {"r:a", "r:b", "y:c", "r:d"}},
    };
    expectTextsOf(cases);
    // At the depth limit, and in a fragment whose top-level texts are merged.
    std::string deep = "<r>";
    for (int i = 0; i < W3CXmlDocument::maxDepth - 1; ++i) deep += "<a>";
    deep += "x<?p?>y";
    for (int i = 0; i < W3CXmlDocument::maxDepth - 1; ++i) deep += "</a>";
    deep += "z</r>";
    const auto doc = parsed(deep);
    ASSERT_TRUE(doc->root());
    const std::vector<std::string> texts = textNodesOf(*doc);
    EXPECT_EQ(texts, (std::vector<std::string>{"a:xy", "r:z"}));
    std::string text = "a<?p?>b<p>c</p>d<?p?>e<q/>";
    pugi::xml_document piece;
    ASSERT_TRUE(W3CXmlDocument::parsePiece(piece, text.data(), text.size(), true, 2));
    std::vector<std::string> top;
    for (pugi::xml_node n = piece.first_child(); n; n = n.next_sibling())
        top.push_back(n.type() == pugi::node_pcdata ? n.value() : n.name());
    EXPECT_EQ(top, (std::vector<std::string>{"ab", "p", "de", "q"}));
}

TEST(W3CXmlDocumentTest, APieceParsesOnlyWhenItIsWholeAndWithinTheDepthLeftToIt) {
    struct Case {
        const char* name;
        std::string text;
        bool fragment;
        int level;
        bool parses;
    };
    // Together with a level of 2 these maxDepth - 2 nested elements reach maxDepth exactly. At
    // level 3 the same text comes to maxDepth + 1 and is refused.
    std::string deep;
    for (int i = 0; i < W3CXmlDocument::maxDepth - 2; ++i) deep += "<a>";
    for (int i = 0; i < W3CXmlDocument::maxDepth - 2; ++i) deep += "</a>";
    // A fragment may have several elements side by side, but each must be closed within the piece.
    // An end tag inside a comment closes nothing, so that row counts as left open. Empty text is
    // refused as a fragment too.
    const Case cases[] = {
        {"elements side by side", "<p x=\"1\"/> <p>t</p>", true, 2, true},
        {"an element left open", "<p><q></q>", true, 2, false},
        {"an end tag too many", "<p></p></q>", true, 2, false},
        {"an end in a comment", "<p><!-- </p> -->", true, 2, false},
        {"a document", "<?xml version=\"1.0\"?><r><p/></r>", false, 0, true},
        {"a document left open", "<r><p/>", false, 0, false},
        {"as deep as the limit from two down", deep, true, 2, true},
        {"one too deep from three down", deep, true, 3, false},
        {"nothing", "", true, 2, false},
    };
    test::ScopedTestLogger log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        pugi::xml_document piece;
        EXPECT_EQ(W3CXmlDocument::parsePiece(piece, text.data(), text.size(), c.fragment, c.level), c.parses);
    }
    // Texts are merged around a dropped instruction as in a whole document.
    std::string text = "<p>a<?x?>b</p><p>c</p>";
    pugi::xml_document piece;
    ASSERT_TRUE(W3CXmlDocument::parsePiece(piece, text.data(), text.size(), true, 2));
    // The first child of the piece is the p element, and its first child is the joined text.
    EXPECT_STREQ(piece.first_child().first_child().value(), "ab");
    EXPECT_TRUE(log.reports().empty());
}

TEST(W3CXmlDocumentTest, TheRootIsAlwaysTheDocumentTag) {
    const auto doc = parsed("<Settings><File/></Settings>");
    ASSERT_TRUE(doc->root());
    // The root gets the document tag whatever it was called in the text; the name that was read
    // remains on the node below it.
    EXPECT_EQ(doc->root()->tag(), Tag::zartoDocument);
    EXPECT_STREQ(doc->root()->element().name(), "Settings");
}

TEST(W3CXmlDocumentTest, NoDtdNoEntitiesButBlanksAndReferencesKept) {
    const auto doc = parsed(
        "<!DOCTYPE zarto:document [<!ENTITY boom \"BOOM\"><!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
        "<zarto:document zarto:name=\"&boom;&ext;&amp;&#xe9;\"><zarto:span> </zarto:span>"
        "<zarto:span>a<![CDATA[<b>]]>c</zarto:span></zarto:document>");
    ASSERT_TRUE(doc->root());
    // The document type is not evaluated, so references to its entities stay as plain text and the
    // external file is not read in. The built-in "&amp;" and the character reference are resolved,
    // the latter to the two UTF-8 bytes of U+00E9.
    EXPECT_EQ(doc->root()->getAttributeValue(Tag::zartoName), "&boom;&ext;&\xC3\xA9");
    const auto spans = doc->root()->getChildren(Tag::zartoSpan);
    ASSERT_EQ(spans.size(), 2u);
    // Text that consists of a single blank is kept, since it can be real content between words.
    EXPECT_EQ(spans[0].getTextContent(), " ");
    EXPECT_EQ(spans[0].getTextChildren().size(), 1u);
    EXPECT_EQ(spans[1].getTextContent(), "a<b>c");
    // The CDATA section counts towards the text content but not as a text child, which leaves a
    // and c.
    EXPECT_EQ(spans[1].getTextChildren().size(), 2u);
    EXPECT_EQ(doc->root()->getTextContent(), " a<b>c");
}

TEST(W3CXmlDocumentTest, PrintsInTheCommonLayout) {
    // One text node: the text form; two (a comment between): no form but the
    // empty tag; children: the nested form; the root under the document tag.
    const auto doc = parsed(
        "<Root b=\"2\" a=\"x&quot;&lt;\"><zarto:span>one</zarto:span><zarto:span>a<!--c-->b</zarto:span>"
        "<zarto:book><zarto:page/></zarto:book></Root>");
    // Attributes come out sorted, a before b, although b was read first. The trailing blanks grow
    // by two per level, so the page at level 2 has four.
    EXPECT_EQ(doc->toString(), std::string(header) +
                                   "<zarto:document a=\"x&quot;&lt;\" b=\"2\">\r"
                                   "    <zarto:span>one</zarto:span>  \r"
                                   "    <zarto:span/>  \r"
                                   "    <zarto:book>  \r"
                                   "        <zarto:page/>    \r"
                                   "    </zarto:book>  \r"
                                   "</zarto:document>\r");
}

TEST(W3CXmlDocumentTest, TheSettingsDocumentSortsItsAttributes) {
    auto doc = W3CXmlDocument::newWriteDocment();
    ASSERT_TRUE(doc->root());
    W3CXmlElement root = *doc->root();
    // The variable is a copy of the root handle, yet the attribute lands in the document. The
    // namespace may be added afterwards, because the order is settled by sorting: "xmlns:zarto"
    // comes before "zarto:AutoOpen", and the capital A before the x.
    root.setAttribute(Tag::zartoX, "3");
    doc->addNameSpace();
    root.setAttribute(Tag::zartoAutoOpen, "NO");
    // Setting an attribute again replaces its value and does not add a second one.
    root.setAttribute(Tag::zartoAutoOpen, "YES");
    W3CXmlElement file = doc->newElement(Tag::zartoFile);
    file.setAttribute(Tag::zartoName, "/a & b.zrt");
    // A created element belongs to the tree only once it is appended. This one is not, so it must
    // be missing from the output.
    W3CXmlElement unused = doc->newElement(Tag::zartoDirectory);
    root.appendChild(file);
    const std::string expected = std::string(header) +
                                 "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\""
                                 " zarto:AutoOpen=\"YES\" zarto:x=\"3\">\r"
                                 "    <zarto:File zarto:name=\"/a &amp; b.zrt\"/>  \r"
                                 "</zarto:document>\r";
    EXPECT_EQ(doc->toString(), expected);

    test::ScopedTestLogger log;
    StringOutputStream out;
    EXPECT_TRUE(doc->prettyPrint(out));
    // Printing to a stream gives the same bytes as toString.
    EXPECT_EQ(out.bytes(), expected);
    // What was printed reads back.
    const auto back = parsed(out.bytes());
    ASSERT_TRUE(back->root());
    EXPECT_EQ(back->root()->getChild(Tag::zartoFile)->getAttributeValue(Tag::zartoName), "/a & b.zrt");
    EXPECT_TRUE(log.reports().empty());
}

TEST(W3CXmlDocumentTest, PrettyPrintIntoAFileTellsWhetherItWasWritten) {
    test::TempHome home;
    test::ScopedTestLogger log;
    auto doc = W3CXmlDocument::newWriteDocment();
    doc->addNameSpace();
    const auto path = home.path() / "brisvale.xml";
    {
        // The inner block ends the stream's life before the file is read back, and close() tells
        // whether the output succeeded.
        FileOutputStream out(path.string());
        EXPECT_TRUE(doc->prettyPrint(out));
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(test::fileText(path),
              std::string(header) + "<zarto:document xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\"/>\r");
    EXPECT_TRUE(log.reports().empty());

    // A path that cannot be opened does not throw in the constructor; the stream is just not open.
    FileOutputStream nowhere((home.path() / "no" / "such" / "folder.xml").string());
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(doc->prettyPrint(nowhere));
    EXPECT_FALSE(nowhere.close());
    // A single report is expected, so the failed opening and the failed close are silent and
    // prettyPrint alone logs.
    EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E029", "Output UTF8 exception"}}));
}

TEST(W3CXmlDocumentTest, AByteOrderMarkIsNoContent) {
    // The three bytes of the UTF-8 mark stand before the first tag and must not keep the root from
    // being found.
    const auto doc = parsed("\xEF\xBB\xBF<zarto:document zarto:x=\"1\"/>");
    ASSERT_TRUE(doc->root());
    EXPECT_EQ(doc->root()->getAttributeValue(Tag::zartoX), "1");
}

}  // namespace
}  // namespace zarto::io::xml
