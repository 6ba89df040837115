/*
 * Pins down, byte for byte, the text that trees of ZrtXmlElement print to, the ownership rules of
 * those trees, and a print that runs while the tree is still being built. The tests for finished
 * trees hand a root to a ZrtXmlDocument, which owns it from then on, and compare the whole output
 * with a literal. The growing print takes the same kind of tree through printUpTo, as often as
 * wanted, and then finish; its output reaches the tests in pieces and must equal the text of the
 * finished tree. Two tests go on to a parser, one to W3CXmlDocument and one to xmllint, to check
 * that the output can be read back.
 */
#include "zarto/io/xml/ZrtXmlElement.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::xml {
namespace {

using Tag = ZrtXmlNameSpace_Tag;
// The line ends in a bare carriage return, as do the element lines in the expected texts below.
// With a line feed here, the comparisons of whole outputs would fail.
constexpr const char* header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";

// The element starts on its own, outside any tree. The pointer is its only owner until it is moved
// into appendChild or setRoot.
std::unique_ptr<ZrtXmlElement> element(const Tag& tag) { return std::make_unique<ZrtXmlElement>(tag); }

// Uses up the tree: the document that takes the root dies on return. References to elements of the
// tree must not be used after this call, so tests that look at elements as well do so before it.
std::string printed(std::unique_ptr<ZrtXmlElement> root) {
    ZrtXmlDocument doc;
    doc.setRoot(std::move(root));
    return doc.toString();
}

// No text and no children give the short form that closes itself, with no blanks around it, since
// the root stands at level 0.
TEST(ZrtXmlDocumentTest, ABareRootIsTheHeaderAndAnEmptyElementTag) {
    EXPECT_EQ(printed(element(Tag::zartoDocument)), std::string(header) + "<zarto:document/>\r");
}

// Each level adds four blanks before a line and two after its tag. The book at level 1 has 4 and
// 2, the page at level 2 has 8 and 4, and the root has none. The blanks after the tag are part of
// the format, so an editor that strips line ends inside these literals breaks the test.
TEST(ZrtXmlDocumentTest, LinesCarryTheirLevelsIndentation) {
    auto root = element(Tag::zartoDocument);
    auto& book = root->appendChild(element(Tag::zartoBook));
    book.appendChild(element(Tag::zartoPage));
    auto& text = book.appendChild(element(Tag::zartoSpan));
    text.setText("hi");
    root->appendChild(element(Tag::zartoStyles));
    EXPECT_EQ(printed(std::move(root)), std::string(header) +
                                            "<zarto:document>\r"
                                            "    <zarto:book>  \r"
                                            "        <zarto:page/>    \r"
                                            "        <zarto:span>hi</zarto:span>    \r"
                                            "    </zarto:book>  \r"
                                            "    <zarto:styles/>  \r"
                                            "</zarto:document>\r");
}

// An element that has text prints the text alone: the zarto:cr child stays in the tree but is not
// in the output. Setting an empty text is not the same as setting none, as it gives an opening and
// a closing tag instead of the short form.
TEST(ZrtXmlDocumentTest, TextWinsOverChildrenAndEmptyTextStillCloses) {
    auto root = element(Tag::zartoDocument);
    auto& span = root->appendChild(element(Tag::zartoSpan));
    span.setText("a");
    span.appendChild(element(Tag::zartoCr));
    root->appendChild(element(Tag::zartoValue)).setText("");
    EXPECT_EQ(printed(std::move(root)), std::string(header) +
                                            "<zarto:document>\r"
                                            "    <zarto:span>a</zarto:span>  \r"
                                            "    <zarto:value></zarto:value>  \r"
                                            "</zarto:document>\r");
}

// Text and values have different rules. A quote is escaped in a value only, and a ">" in text
// only, where it follows "]]". In "]>a>b]]]>" that is just the last one.
TEST(ZrtXmlDocumentTest, TextAndValuesAreEscaped) {
    struct Case {
        std::string in;
        std::string text;
        std::string value;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: "\x01b"
    // would be one character. The string with a zero byte gives its length, 7, or it would end at
    // that byte. In the UTF-16 case 0xDC00 and the first 0xD83D stand alone and become one U+FFFD
    // each, while the last two units form a pair and give U+1F600.
    const Case cases[] = {
        {"a&b<c", "a&amp;b&lt;c", "a&amp;b&lt;c"},
        {"x]]>y", "x]]&gt;y", "x]]>y"},
        {"]>a>b]]]>", "]>a>b]]]&gt;", "]>a>b]]]>"},
        {"say \"hi\"", "say \"hi\"", "say &quot;hi&quot;"},
        {"caf\xC3\xA9", "caf&#xe9;", "caf&#xe9;"},
        {"\xF0\x9F\x98\x80", "&#x1f600;", "&#x1f600;"},
        {"\xE4\xB8\xAD", "&#x4e2d;", "&#x4e2d;"},
        // What XML cannot hold: controls become blanks, the rest U+FFFD.
        {std::string("a\x01"
                     "b\x1f"
                     "c\0d",
                     7),
         "a b c d", "a b c d"},
        // Those a reader would change: a carriage return in text, all three in a value.
        {"\t\n\r", "\t\n&#xd;", "&#x9;&#xa;&#xd;"},
        {"a\xFF"
         "b",
         "a&#xfffd;b", "a&#xfffd;b"},
        {"\xEF\xBF\xBE", "&#xfffd;", "&#xfffd;"},
        // Lone surrogates: one reference each, whether the text came from
        // UTF-16 or holds the surrogate's three bytes.
        {sys::util::Utf::toUtf8(std::u16string{u'a', 0xD800, u'b'}), "a&#xfffd;b", "a&#xfffd;b"},
        {sys::util::Utf::toUtf8(std::u16string{0xDC00, 0xD83D, 0xD83D, 0xDE00}), "&#xfffd;&#xfffd;&#x1f600;",
         "&#xfffd;&#xfffd;&#x1f600;"},
        {"\xED\xA0\x80", "&#xfffd;", "&#xfffd;"},
        {"x\xED\xBF\xBFy", "x&#xfffd;y", "x&#xfffd;y"},
    };
    // The same input goes in as text and as value of one element, so one print checks both sets of
    // rules.
    for (const Case& c : cases) {
        auto root = element(Tag::zartoSpan);
        root->setText(c.in);
        root->setAttribute(Tag::zartoValue, c.in);
        EXPECT_EQ(printed(std::move(root)),
                  std::string(header) + "<zarto:span zarto:value=\"" + c.value + "\">" + c.text + "</zarto:span>\r")
            << c.in;
    }
}

TEST(ZrtXmlDocumentTest, TabsAndLineEndsReadBackAsTheyWere) {
    // A parser turns a carriage return in text into a line feed, and tabs and
    // line ends in a value into blanks, unless they are written as references.
    const std::string in = "a\tb\nc\rd\r\ne";
    // The input has a carriage return alone and one before a line feed. Written raw, the pair
    // "\r\n" would come back as a single "\n"; written as a reference, it comes back as two
    // characters.
    auto root = element(Tag::zartoDocument);
    root->setAttribute(Tag::zartoName, in);
    root->appendChild(element(Tag::zartoSpan)).setText(in);
    W3CXmlDocument read(printed(std::move(root)));
    read.parse();
    // Stops the test here if there is no root, because the next lines read through it.
    ASSERT_TRUE(read.root().has_value());
    EXPECT_EQ(read.root()->getAttributeValue(Tag::zartoName), in);
    EXPECT_EQ(read.root()->getElementNamed(Tag::zartoSpan).getTextContent(), in);
}

TEST(ZrtXmlDocumentTest, LongValuesAreEscapedWhereverTheCharacterStands) {
    // Each character that a value may not hold as it is, at every place of a
    // 17-byte value: long values are looked at eight bytes at a time.
    struct Case {
        std::string in;
        std::string out;
    };
    // The last column is what the value must show. ">" and "]" are there as characters that must
    // come out unchanged, so that escaping too much is noticed as well as too little.
    const Case kinds[] = {{"&", "&amp;"}, {"<", "&lt;"}, {"\"", "&quot;"},       {"\x01", " "},
                          {"\x1f", " "},  {">", ">"},    {"\xC3\xA9", "&#xe9;"}, {"]", "]"}};
    for (const Case& k : kinds) {
        // Places 0 to 7 lie in the first eight bytes, 8 to 15 in the second, and 16 is the single
        // byte left over. A fault at the edge of a word or in the remainder shows up as a failure
        // at that place alone. The two-byte character makes the value 18 bytes long.
        for (size_t at = 0; at <= 16; ++at) {
            const std::string before(at, 'a');
            const std::string after(16 - at, 'z');
            auto root = element(Tag::zartoSpan);
            root->addAttribute(Tag::zartoValue, before + k.in + after);
            EXPECT_EQ(printed(std::move(root)),
                      std::string(header) + "<zarto:span zarto:value=\"" + before + k.out + after + "\"/>\r")
                << k.out << " at " << at;
        }
    }
}

TEST(ZrtXmlDocumentTest, BrokenTextStillPrintsAFileThatParses) {
    // A lone surrogate (as CESU bytes), controls and stray bytes, in text and value.
    const std::string bad = std::string("\xED\xA0\x80 \x02 \xC0\xAF \x80 ok", 13);
    auto root = element(Tag::zartoDocument);
    root->setAttribute(Tag::zartoName, bad);
    root->appendChild(element(Tag::zartoSpan)).setText(bad);
    ZrtXmlDocument doc;
    doc.setRoot(std::move(root));
    const std::string text = doc.toString();
    // Anything beyond ASCII is written as a numeric reference, so no byte may reach 128. The cast
    // matters: where char is signed, a byte such as 0xC3 is negative and would pass the
    // comparison.
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128u);
    // A reference to a surrogate is plain ASCII and would pass the check above, yet XML does not
    // allow it.
    EXPECT_EQ(text.find("&#xd800;"), std::string::npos);

    test::TempHome home;
    const auto path = home.path() / "broken.xml";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before xmllint opens it.
    std::ofstream(path, std::ios::binary) << text;
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    // xmllint returns 0 only for a file it could parse. Its messages are discarded, and the test
    // also fails where the program is not installed.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The default namespace is declared as a bare xmlns, and names in it lose their prefix, attributes
// as well as elements, at every level down to the rect. Names in other namespaces keep theirs, as
// zarto:name and xml:lang show. An element made without a namespace has no prefix to begin with.
TEST(ZrtXmlDocumentTest, DefaultNamespacesShortenNamesBelowThem) {
    auto root = std::make_unique<ZrtXmlElement>("svg", &ZrtNamespace::svgNamespace);
    root->nameSpaces = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::svgNamespace};
    root->defaultNameSpace = &ZrtNamespace::svgNamespace;
    root->setAttribute(Tag::svgWidth, "10");
    root->setAttribute(Tag::zartoName, "n");
    auto& g = root->appendChild(element(Tag::svgG));
    // The second svg constant has the same prefix: shortened as well.
    g.appendChild(std::make_unique<ZrtXmlElement>("rect", &ZrtNamespace::svgNSNamespace)).setAttribute(Tag::svgX, "1");
    g.appendChild(std::make_unique<ZrtXmlElement>("plain")).setAttribute("lang", "en", &ZrtNamespace::xmlNamespace);
    EXPECT_EQ(printed(std::move(root)), std::string(header) +
                                            "<svg xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\" "
                                            "xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" zarto:name=\"n\">\r"
                                            "    <g>  \r"
                                            "        <rect x=\"1\"/>    \r"
                                            "        <plain xml:lang=\"en\"/>    \r"
                                            "    </g>  \r"
                                            "</svg>\r");
}

// Declarations come out in the order of the list, ahead of the attributes. With no default set,
// svg is declared with its prefix like the others.
TEST(ZrtXmlDocumentTest, WithoutADefaultNamespaceEveryDeclarationHasItsPrefix) {
    auto root = element(Tag::zartoDocument);
    root->nameSpaces = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::xmlNamespace, &ZrtNamespace::svgNamespace};
    root->setAttribute(Tag::zartoVersion, "1.0");
    EXPECT_EQ(printed(std::move(root)), std::string(header) +
                                            "<zarto:document"
                                            " xmlns:zarto=\"http://www.brisvale-publisher.org/2026/zarto\""
                                            " xmlns:xml=\"http://www.w3.org/XML/1998/namespace\""
                                            " xmlns:svg=\"http://www.w3.org/2000/svg\" zarto:version=\"1.0\"/>\r");
}

// A replaced attribute keeps its first place: zarto:x stays in front with the value 4. The local
// name alone does not decide, as zarto:x and svg:x live side by side. The namespace object does
// not either: svg:x set through the second svg constant replaces the one set through the first,
// because their prefixes are equal.
TEST(ZrtXmlDocumentTest, SettingAnAttributeAgainReplacesItsValue) {
    auto root = element(Tag::zartoPage);
    root->setAttribute(Tag::zartoX, "1");
    root->setAttribute(Tag::svgX, "2");
    root->setAttribute(Tag::zartoY, "3");
    root->setAttribute(Tag::zartoX, "4");
    root->setAttribute("x", "5", &ZrtNamespace::svgNSNamespace);
    EXPECT_EQ(printed(std::move(root)),
              std::string(header) + "<zarto:page zarto:x=\"4\" svg:x=\"5\" zarto:y=\"3\"/>\r");
}

TEST(ZrtXmlElementTest, AnElementHasOneOwner) {
    auto root = element(Tag::zartoDocument);
    auto& book = root->appendChild(element(Tag::zartoBook));
    auto other = element(Tag::zartoStyles);

    // A second owner of the book: refused, and the caller keeps the pointer.
    std::unique_ptr<ZrtXmlElement> alias(&book);
    EXPECT_THROW(other->appendChild(std::move(alias)), std::logic_error);
    // A refused appendChild must leave the pointer as it was. If it emptied the pointer before
    // throwing, the element would be freed or lost while its real parent still holds it.
    ASSERT_EQ(alias.get(), &book);
    // The book already belongs to the root. Were alias to keep it until the end of the scope, the
    // book would be deleted twice.
    alias.release();
    EXPECT_EQ(book.parent(), root.get());

    // An element inside itself.
    EXPECT_THROW(book.appendChild(std::move(root)), std::logic_error);
    // The root holds the book, so accepting it would have closed a ring in which each owns the
    // other. The refused root must still be held here, because the steps below use it.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(other->children().empty());

    // Taken out, it can go elsewhere.
    auto taken = root->removeChild(book);
    // removeChild hands the ownership back and clears the parent. The element itself does not move
    // in memory, so the reference to the book stays good through the change of owner.
    ASSERT_EQ(taken.get(), &book);
    EXPECT_EQ(book.parent(), nullptr);
    EXPECT_TRUE(root->children().empty());
    other->appendChild(std::move(taken));
    EXPECT_EQ(book.parent(), other.get());
    // The book now has another parent. Asking the old one for it gives null and leaves the book
    // where it is.
    EXPECT_EQ(root->removeChild(book), nullptr);
}

TEST(ZrtXmlElementTest, ElementsMadeInTheTreeAndOnTheirOwnMixInOneTree) {
    // Children made in the tree's store and trees made on their own, each
    // with children of its own kind, in one document: printed in the order
    // appended, and freed without a leak or a double free (the sanitiser's part).
    auto root = element(Tag::zartoDocument);
    ZrtXmlElement& book = root->appendElement(Tag::zartoBook);
    book.addAttribute(Tag::zartoName, "A & B");
    auto page = element(Tag::zartoPage);
    // This cell is made by a page that is not yet in the document, so the page comes with a child
    // of its own when it is appended to the book below.
    page->appendElement(Tag::zartoCell).setText("x<y");
    ZrtXmlElement& pageRef = book.appendChild(std::move(page));
    ZrtXmlElement& gone = book.appendElement(Tag::zartoImage);
    // A null namespace gives a name without a prefix, for the element and for the attribute.
    book.appendElement("item", nullptr).setAttribute("href", "a\"b", nullptr);
    // A child taken out and put back elsewhere in the same tree.
    ZrtXmlElement::Owned taken = book.removeChild(gone);
    ASSERT_EQ(taken.get(), &gone);
    // The image comes back as the last child of the page, after the cell, and no longer stands
    // before the item in the book.
    pageRef.appendChild(std::move(taken));
    EXPECT_EQ(gone.parent(), &pageRef);
    EXPECT_EQ(printed(std::move(root)), std::string(header) +
                                            "<zarto:document>\r"
                                            "    <zarto:book zarto:name=\"A &amp; B\">  \r"
                                            "        <zarto:page>    \r"
                                            "            <zarto:cell>x&lt;y</zarto:cell>      \r"
                                            "            <zarto:image/>      \r"
                                            "        </zarto:page>    \r"
                                            "        <item href=\"a&quot;b\"/>    \r"
                                            "    </zarto:book>  \r"
                                            "</zarto:document>\r");
}

// The child has no default of its own and takes the one of its root as soon as that is set; the
// answer is not fixed when the child is appended. Namespaces are matched by prefix, so a default
// of one svg constant also covers the other. Null is never in the default namespace.
TEST(ZrtXmlElementTest, DefaultNamespaceIsSoughtUpTheTree) {
    auto root = element(Tag::zartoDocument);
    auto& child = root->appendChild(element(Tag::zartoBook));
    EXPECT_FALSE(child.isInDefaultNameSpace(&ZrtNamespace::svgNamespace));
    root->defaultNameSpace = &ZrtNamespace::svgNSNamespace;
    EXPECT_TRUE(child.isInDefaultNameSpace(&ZrtNamespace::svgNamespace));
    EXPECT_FALSE(child.isInDefaultNameSpace(&ZrtNamespace::zartoNamespace));
    EXPECT_FALSE(child.isInDefaultNameSpace(nullptr));
    EXPECT_TRUE(child.getTextChildren().empty());
    child.setText("t");
    EXPECT_EQ(child.getTextChildren(), std::vector<std::string>{"t"});
}

// An output that refuses whatever is written to it, to drive prettyPrint down its failure path.
class FailingOutput : public AbsOutputStream {
public:
    bool write(std::string_view) override { return false; }
};

TEST(ZrtXmlDocumentTest, PrettyPrintTellsWhetherTheBytesWereTaken) {
    test::ScopedTestLogger log;
    ZrtXmlDocument doc;
    doc.setRoot(element(Tag::zartoManifest));
    StringOutputStream out;
    EXPECT_TRUE(doc.prettyPrint(out));
    EXPECT_EQ(out.bytes(), std::string(header) + "<zarto:manifest/>\r");
    // The good print must leave the log empty. The single report expected further down can then
    // only come from the failing one.
    EXPECT_TRUE(log.reports().empty());

    FailingOutput failing;
    EXPECT_FALSE(doc.prettyPrint(failing));
    EXPECT_EQ(log.reports(), (std::vector<test::TestLogger::Report>{{"E029", "Output UTF8 exception"}}));
}

// ---- printing while the tree grows ----

// Collects what a growing print hands over, piece by piece.
struct Pieces {
    // Holds copies of the bytes, so a piece stays readable whatever becomes of the view it came
    // in. The tests read this after passing the object to a print, which must therefore call this
    // very object and not a copy of it.
    std::vector<std::string> got;
    void operator()(std::string_view piece) { got.emplace_back(piece); }
    std::string whole() const {
        std::string out;
        for (const std::string& p : got) out += p;
        return out;
    }
};

TEST(ZrtXmlGrowingPrintTest, PrintingAsTheTreeGrowsGivesTheWholeTreesText) {
    // The tree grows in three steps; after each, the print may be taken up
    // to the element added last. However often it is, the text is the same.
    const std::string expected = std::string(header) +
                                 "<zarto:document>\r"
                                 "    <zarto:styles/>  \r"
                                 "    <zarto:package>  \r"
                                 "        <zarto:book zarto:name=\"B\">    \r"
                                 "            <zarto:page>      \r"
                                 "                <zarto:span>a</zarto:span>        \r"
                                 "            </zarto:page>      \r"
                                 "            <zarto:page/>      \r"
                                 "        </zarto:book>    \r"
                                 "        <zarto:book/>    \r"
                                 "    </zarto:package>  \r"
                                 "</zarto:document>\r";
    // Each flag says whether printUpTo is called at that step. finish is called in every case, and
    // alone it must print everything.
    struct Case {
        const char* name;
        bool atFirstPage, atSecondPage, atSecondBook;
    };
    const Case cases[] = {{"only the finish", false, false, false},
                          {"at every step", true, true, true},
                          {"at the second page", false, true, false},
                          {"at the first page and the second book", true, false, true},
                          {"at the second book", false, false, true}};
    for (const Case& c : cases) {
        ZrtXmlDocument doc;
        ZrtXmlElement& root = doc.setRoot(element(Tag::zartoDocument));
        root.appendElement(Tag::zartoStyles);
        ZrtXmlElement& package = root.appendElement(Tag::zartoPackage);
        ZrtXmlElement& book = package.appendElement(Tag::zartoBook);
        // Set before the first printUpTo, since that call prints the opening tags of the elements
        // around its target. An attribute added to the book later would be missing from the
        // output.
        book.addAttribute(Tag::zartoName, "B");
        ZrtXmlElement& first = book.appendElement(Tag::zartoPage);
        Pieces pieces;
        ZrtXmlGrowingPrint print(doc, pieces, 4096);
        if (c.atFirstPage) {
            EXPECT_TRUE(print.printUpTo(first)) << c.name;
        }
        // The page gets its child only after the print may have gone up to it. That works because
        // printUpTo stops in front of the element it is given, which can still grow.
        first.appendElement(Tag::zartoSpan).setText("a");
        ZrtXmlElement& second = book.appendElement(Tag::zartoPage);
        if (c.atSecondPage) {
            EXPECT_TRUE(print.printUpTo(second)) << c.name;
        }
        ZrtXmlElement& secondBook = package.appendElement(Tag::zartoBook);
        // The count at this point ends just before the indentation of the second book. The first
        // book is closed by then, while the package and the document are still open.
        if (c.atSecondBook) {
            EXPECT_TRUE(print.printUpTo(secondBook)) << c.name;
            // Everything but the open elements' ends and the second book.
            EXPECT_EQ(print.printedBytes(), expected.find("        <zarto:book/>")) << c.name;
        }
        // printedBytes counts what has been turned into text, not what has been handed over. The
        // whole text is shorter than the piece size of 4096, so nothing arrives until finish
        // passes on the rest.
        EXPECT_TRUE(pieces.got.empty()) << c.name << ": less than a piece is kept";
        print.finish();
        EXPECT_EQ(pieces.whole(), expected) << c.name;
        EXPECT_EQ(print.printedBytes(), expected.size()) << c.name;
    }
}

// A refusal returns false and changes nothing, so the print can go on afterwards and still give
// the complete text. The targets refused are those with no place ahead in this document's output:
// the root, elements outside the document, a child hidden by its parent's text, and an element
// already passed.
TEST(ZrtXmlGrowingPrintTest, APrintThatCannotReachTheElementRefusesItAndPrintsNothing) {
    ZrtXmlDocument doc;
    ZrtXmlElement& root = doc.setRoot(element(Tag::zartoDocument));
    ZrtXmlElement& first = root.appendElement(Tag::zartoPage);
    ZrtXmlElement& withText = root.appendElement(Tag::zartoSpan);
    withText.setText("t");
    ZrtXmlElement& underText = withText.appendElement(Tag::zartoCr);
    ZrtXmlElement& last = root.appendElement(Tag::zartoPage);
    ZrtXmlDocument other;
    ZrtXmlElement& stranger = other.setRoot(element(Tag::zartoDocument)).appendElement(Tag::zartoPage);
    ZrtXmlElement onItsOwn(Tag::zartoPage);

    Pieces pieces;
    ZrtXmlGrowingPrint print(doc, pieces, 4096);
    EXPECT_FALSE(print.printUpTo(root)) << "the root";
    EXPECT_FALSE(print.printUpTo(stranger)) << "another document's";
    EXPECT_FALSE(print.printUpTo(onItsOwn)) << "outside any document";
    EXPECT_FALSE(print.printUpTo(underText)) << "below an element printed as its text";
    // Not even the XML header may have been counted after the four refusals.
    EXPECT_EQ(print.printedBytes(), 0u);
    ASSERT_TRUE(print.printUpTo(last));
    const size_t printed = print.printedBytes();
    EXPECT_FALSE(print.printUpTo(first)) << "printed already";
    // Going up to the element where the print already stands is allowed and adds no bytes, unlike
    // going back to an earlier one.
    EXPECT_TRUE(print.printUpTo(last)) << "up to the same element again";
    EXPECT_EQ(print.printedBytes(), printed);
    print.finish();
    EXPECT_EQ(pieces.whole(), std::string(header) +
                                  "<zarto:document>\r"
                                  "    <zarto:page/>  \r"
                                  "    <zarto:span>t</zarto:span>  \r"
                                  "    <zarto:page/>  \r"
                                  "</zarto:document>\r");
}

TEST(ZrtXmlGrowingPrintTest, ALongTreeIsHandedOverInTheSamePiecesAsTheFinishedTreesPrint) {
    // A deflater's bytes depend on its pieces: both roads must cut alike.
    ZrtXmlDocument doc;
    ZrtXmlElement& root = doc.setRoot(element(Tag::zartoDocument));
    root.nameSpaces = {&ZrtNamespace::zartoNamespace, &ZrtNamespace::svgNamespace};
    ZrtXmlElement& book = root.appendElement(Tag::zartoPackage).appendElement(Tag::zartoBook);
    Pieces growing;
    ZrtXmlGrowingPrint print(doc, growing, 4096);
    for (int p = 0; p < 400; ++p) {
        ZrtXmlElement& page = book.appendElement(Tag::zartoPage);
        // Called while the page is still empty, so each call prints the page before it, with its
        // rectangles, and leaves the new one open for more.
        EXPECT_TRUE(print.printUpTo(page));
        for (int i = 0; i < 5; ++i) {
            ZrtXmlElement& rect = page.appendElement(Tag::zartoRectangle);
            // The ids run from r0 to r1999 without a repeat. Their growing length shifts the lines
            // against the piece size, so the cuts fall at varying places, not at one fixed point
            // of a page.
            rect.addAttribute(Tag::xmlId, "r" + std::to_string(p * 5 + i));
            rect.appendElement(Tag::zartoSpan).setText("<\xC3\xA9> & more text");
        }
    }
    print.finish();
    Pieces whole;
    // Prints the finished tree a second time with the same piece size. Both roads must be given
    // the same size for the pieces to be comparable.
    doc.printInPieces(whole, 4096);
    // Makes sure there are many cuts to compare; a tree that fitted into one piece would prove
    // nothing.
    ASSERT_GT(whole.got.size(), 20u);
    // Checked before the loop, which uses one index for both lists.
    ASSERT_EQ(growing.got.size(), whole.got.size());
    for (size_t i = 0; i < whole.got.size(); ++i) ASSERT_EQ(growing.got[i], whole.got[i]) << "piece " << i;
}

// Destroying the print must not do the work of finish. Whoever wants the rest of the text has to
// call finish.
TEST(ZrtXmlGrowingPrintTest, APrintLeftUnfinishedHandsOverNothingMore) {
    ZrtXmlDocument doc;
    ZrtXmlElement& root = doc.setRoot(element(Tag::zartoDocument));
    Pieces pieces;
    {
        ZrtXmlGrowingPrint print(doc, pieces, 4096);
        // A page line takes 20 bytes: 4 blanks, 13 for the tag, 2 blanks and the line end. The
        // last call has 299 pages behind it, 5980 bytes, and with the header and the root's tag
        // about 6000. That is more than one piece of 4096 and less than two.
        for (int i = 0; i < 300; ++i) EXPECT_TRUE(print.printUpTo(root.appendElement(Tag::zartoPage)));
        EXPECT_GT(print.printedBytes(), 4096u);
    }
    // The inner scope has ended, so the print is gone by now, while the document and the collector
    // it worked on are still alive.
    ASSERT_EQ(pieces.got.size(), 1u);  // the one full piece, not the rest
    EXPECT_LE(pieces.got[0].size(), 4096u);
}

}  // namespace
}  // namespace zarto::io::xml
