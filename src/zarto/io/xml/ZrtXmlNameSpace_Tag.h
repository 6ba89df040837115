/*
 * Pairs a local name with a borrowed namespace pointer and joins the two into the "prefix:name"
 * text that the parsed-document lookups compare and the trees carry. The two X-macro lists hold an
 * identifier and a text per name. The class expands them into static declarations, and they stay
 * defined after the class, so the source that defines the constants can expand the same lists with
 * another X. Reading goes the other way: AbsZRT::parseString splits a written name and builds a
 * tag from the parts, while AbsZRT::getChild turns a tag back into text once and walks the
 * elements with it.
 */
#pragma once
// A tag: a local name in a namespace, naming an element or an attribute.
// Every XML name the program reads or writes is one of the constants below;
// tags made while reading are ordinary values of the same class.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "zarto/io/xml/AbsXml.h"
#include "zarto/io/xml/ZrtNamespace.h"

namespace zarto::io::xml {

// Declared only, because newElement takes the document by reference; code that creates a document
// or uses its members has to include the header of that class.
class W3CXmlDocument;

// The program's own names. Misspellings and letter case are as files have them.
#define ZRT_ZARTO_TAGS(X)                                    \
    X(zartoBackgroudColor, "backgroud-color")                \
    X(zartoBook, "book")                                     \
    X(zartoBookProperties, "book-properties")                \
    X(zartoBookStyle, "book-style")                          \
    X(zartoCell, "cell")                                     \
    X(zartoCellProperties, "cell-properties")                \
    X(zartoCellSecurity, "cell-security")                    \
    X(zartoCellStyle, "cell-style")                          \
    X(zartoChainedTo, "chained-to")                          \
    X(zartoCharSpace, "char-space")                          \
    X(zartoCheckbox, "checkbox")                             \
    X(zartoCheckboxSecurity, "checkbox-security")            \
    X(zartoCr, "cr")                                         \
    X(zartoD, "d")                                           \
    X(zartoEllipse, "ellipse")                               \
    X(zartoFamily, "family")                                 \
    X(zartoFirst, "first")                                   \
    X(zartoFontList, "font-list")                            \
    X(zartoFontName, "font-name")                            \
    X(zartoFontSize, "font-size")                            \
    X(zartoFormula, "formula")                               \
    X(zartoGraphStyle, "graph-style")                        \
    X(zartoGraphicProperties, "graphic-properties")          \
    X(zartoImage, "image")                                   \
    X(zartoImageCanvas, "image-canvas")                      \
    X(zartoImageList, "image-list")                          \
    X(zartoLine, "line")                                     \
    X(zartoLineSpace, "line-space")                          \
    X(zartoManifest, "manifest")                             \
    X(zartoNumberOfColumns, "number-of-columns")             \
    X(zartoZrtVersion, "zrt-version")                        \
    X(zartoPackage, "package")                               \
    X(zartoPage, "page")                                     \
    X(zartoPageGap, "page-gap")                              \
    X(zartoPageGraphStyle, "page-graph-style")               \
    X(zartoPageLayoutProperties, "page-layout-properties")   \
    X(zartoPageProperties, "page-properties")                \
    X(zartoPageScrollDirection, "page-scroll-direction")     \
    X(zartoPageSizeName, "page-size-name")                   \
    X(zartoPageStyle, "page-style")                          \
    X(zartoParagraphProperties, "paragraph-properties")      \
    X(zartoPartGraphStyle, "part-graph-style")               \
    X(zartoPartStyle, "part-style")                          \
    X(zartoPath, "path")                                     \
    X(zartoPreferredView, "preferred-view")                  \
    X(zartoPrintOrientation, "print-orientation")            \
    X(zartoRectangle, "rectangle")                           \
    X(zartoShapeFillColor, "shape-fill-color")               \
    X(zartoShapeFillOpacity, "shape-fill-opacity")           \
    X(zartoShapeLineColor, "shape-line-color")               \
    X(zartoShapeLineWidth, "shape-line-width")               \
    X(zartoSpan, "span")                                     \
    X(zartoSpanProperties, "span-properties")                \
    X(zartoStyle, "style")                                   \
    X(zartoStyles, "styles")                                 \
    X(zartoTextCanvas, "text-canvas")                        \
    X(zartoTextDecoration, "text-decoration")                \
    X(zartoTextFillColor, "text-fill-color")                 \
    X(zartoTextHorizontalAlign, "text-horizontal-align")     \
    X(zartoTextLine, "text-line")                            \
    X(zartoTextProperties, "text-properties")                \
    X(zartoTextStyle, "text-style")                          \
    X(zartoTextVerticalAlign, "text-vertical-align")         \
    X(zartoValue, "value")                                   \
    X(zartoWordSpace, "word-space")                          \
    /* the application settings file */                      \
    X(zartoAutoOpen, "AutoOpen")                             \
    X(zartoConsole, "Console")                               \
    X(zartoCoordinates, "Coordinates")                       \
    X(zartoDirectory, "Directory")                           \
    X(zartoFile, "File")                                     \
    X(zartoFileChooser, "FileChooser")                       \
    X(zartoHeight, "height")                                 \
    X(zartoMainWindow, "MainWindow")                         \
    X(zartoRecentDirectories, "RecentDirectories")           \
    X(zartoRecentFiles, "RecentFiles")                       \
    X(zartoSettings, "Settings")                             \
    X(zartoWidth, "width")                                   \
    /* the export settings file */                           \
    X(zartoCommonExportAttributes, "commonExportAttributes") \
    X(zartoCoverBackgroundColor, "cover-background-color")   \
    X(zartoCoverJpegQuality, "cover-jpeg-quality")           \
    X(zartoCoverScale, "cover-scale")                        \
    X(zartoCreator, "creator")                               \
    X(zartoEpubExportAttributes, "epubExportAttributes")     \
    X(zartoGlobalScale, "global-scale")                      \
    X(zartoIdentifier, "identifier")                         \
    X(zartoImageJpegQuality, "image-jpeg-quality")           \
    X(zartoImageScale, "image-scale")                        \
    X(zartoLandmarks, "landmarks")                           \
    X(zartoLanguage, "language")                             \
    X(zartoMarginX, "margin-x")                              \
    X(zartoMarginX2, "margin-x2")                            \
    X(zartoMarginY, "margin-y")                              \
    X(zartoMarginY2, "margin-y2")                            \
    X(zartoMobiExportAttributes, "mobiExportAttributes")     \
    X(zartoOrientation, "orientation")                       \
    X(zartoPageOne, "page-one")                              \
    X(zartoPageItem, "pageItem")                             \
    X(zartoPageNumber, "pageNumber")                         \
    X(zartoPrePageOne, "pre-page-one")                       \
    X(zartoPrecision, "precision")                           \
    X(zartoPublisher, "publisher")                           \
    X(zartoRights, "rights")                                 \
    X(zartoSpread, "spread")                                 \
    X(zartoSubject, "subject")                               \
    X(zartoText, "text")                                     \
    X(zartoTitle, "title")                                   \
    X(zartoToc, "toc")                                       \
    X(zartoTranslateX, "translate-x")                        \
    X(zartoTranslateY, "translate-y")                        \
    /* shared by several files */                            \
    X(zartoDocument, "document")                             \
    X(zartoX, "x")                                           \
    X(zartoY, "y")                                           \
    X(zartoName, "name")                                     \
    X(zartoRotation, "rotation")                             \
    X(zartoX2, "x2")                                         \
    X(zartoY2, "y2")                                         \
    X(zartoType, "type")                                     \
    X(zartoPageHeight, "page-height")                        \
    X(zartoPageWidth, "page-width")                          \
    X(zartoVersion, "version")

// SVG names, of the native document and of the e-book pages.
#define ZRT_SVG_TAGS(X)                              \
    X(svgClass, "class")                             \
    X(svgColor, "color")                             \
    X(svgTextDecoration, "text-decoration")          \
    X(svgClipPathRef, "clip-path")                   \
    X(svgCx, "cx")                                   \
    X(svgCy, "cy")                                   \
    X(svgId, "id")                                   \
    X(svgLetterSpacing, "letter-spacing")            \
    X(svgPreserveAspectRatio, "preserveAspectRatio") \
    X(svgViewBox, "viewBox")                         \
    X(svgX1, "x1")                                   \
    X(svgX2, "x2")                                   \
    X(svgY1, "y1")                                   \
    X(svgY2, "y2")                                   \
    X(svgRx, "rx")                                   \
    X(svgRy, "ry")                                   \
    X(svgStrokeOpacity, "stroke-opacity")            \
    X(svgSvg, "svg")                                 \
    X(svgC, "C")                                     \
    X(svgClipPath, "clipPath")                       \
    X(svgD, "d")                                     \
    X(svgDefs, "defs")                               \
    X(svgEllipse, "ellipse")                         \
    X(svgFill, "fill")                               \
    X(svgFillOpacity, "fill-opacity")                \
    X(svgFontFamily, "font-family")                  \
    X(svgFontSize, "font-size")                      \
    X(svgG, "g")                                     \
    X(svgHeight, "height")                           \
    X(svgImage, "image")                             \
    X(svgL, "L")                                     \
    X(svgLine, "line")                               \
    X(svgM, "M")                                     \
    X(svgPath, "path")                               \
    X(svgQ, "Q")                                     \
    X(svgRect, "rect")                               \
    X(svgStroke, "stroke")                           \
    X(svgStrokeWidth, "stroke-width")                \
    X(svgText, "text")                               \
    X(svgTransform, "transform")                     \
    X(svgWidth, "width")                             \
    X(svgX, "x")                                     \
    X(svgY, "y")                                     \
    X(svgZ, "Z")

// A tag owns its local name but not its namespace, and no method changes either after
// construction. Tags from parseString carry a namespace pointer or null and no lasting text.
// Constants may carry a lasting text as well, which serves trees that keep the name by reference
// and takes no part in what makes two tags equal.
class ZrtXmlNameSpace_Tag : public AbsZrtXML {
public:
    // Explicit, so that a std::string passed where a tag is expected does not compile instead of
    // silently becoming a tag in no namespace. The name is stored as given and not split at a
    // colon; parseString does that first. "foo:book" with an unknown prefix arrives here as "book"
    // and null, so fullXmlName later gives "book" and the prefix is gone. ":book" arrives whole,
    // colon included. The namespace must outlive the tag, and the lasting text stays empty.
    explicit ZrtXmlNameSpace_Tag(std::string name, const ZrtNamespace* nameSpace = nullptr)
        : name_(std::move(name)), nameSpace_(nameSpace) {}
    // A constant with its qualified name spelt out: a text that lives for
    // good, so trees can point at it instead of copying it. It is a literal,
    // not computed, for the namespaces are statics of another file.
    ZrtXmlNameSpace_Tag(std::string name, const ZrtNamespace* nameSpace, std::string_view lasting)
        : name_(std::move(name)), nameSpace_(nameSpace), lasting_(lasting) {}

    // The local part alone, so it is not the text to compare with a node's name when the tag has a
    // prefix. The reference points into the tag: take a copy when the tag is a temporary, such as
    // the result of parseString.
    const std::string& name() const { return name_; }
    // Null for a tag in no namespace (made while reading).
    const ZrtNamespace* nameSpace() const { return nameSpace_; }

    // "prefix:name"; the name alone without a namespace or with an empty
    // prefix; the empty text without a name.
    static std::string fullXmlName(std::optional<std::string_view> name, const ZrtNamespace* nameSpace);
    // Joins the parts anew on each call and returns a fresh string, so a loop should take it once
    // beforehand, as getChild does before its walk. The name is passed as a view of name_, which
    // needs to live only for the call; the optional is therefore filled here, and its empty case
    // is reached just through the static overload.
    std::string fullXmlName() const { return fullXmlName(name_, nameSpace_); }
    // The qualified name of a constant, which lives as long as the program;
    // empty for a tag made on the way.
    std::string_view lastingQualifiedName() const { return lasting_; }

    // Tags are one when their names and prefixes are.
    bool operator==(const ZrtXmlNameSpace_Tag& other) const;

    // The qualified name only.
    void printLine(sys::util::TabbedStream& s) const override;

    // An empty element of the document named by the local name, in none of
    // its elements: a placeholder in which every lookup finds nothing.
    pugi::xml_node newElement(W3CXmlDocument& document) const;

// X(zartoBook, "book") becomes "static const ZrtXmlNameSpace_Tag zartoBook;". The text is dropped
// here, as a declaration has no initialiser; it matters where the constants are defined. A static
// member may have the type of the class still being declared. The macro brings its own semicolon,
// so the expansions below have none. The constants are built at run time before main, in no fixed
// order against statics of other source files, so the initialisers of those must not read them.
#define ZRT_DECLARE_TAG(id, text) static const ZrtXmlNameSpace_Tag id;
    // Both lists expand into one class scope, so an identifier has to be unique across them and
    // the names declared by hand below. Texts may repeat: zartoD and svgD are both "d", zartoX2
    // and svgX2 both "x2", and only the namespace can tell such a pair apart. Two entries with the
    // same text in the same namespace would compare equal.
    ZRT_ZARTO_TAGS(ZRT_DECLARE_TAG)
    ZRT_SVG_TAGS(ZRT_DECLARE_TAG)
#undef ZRT_DECLARE_TAG
    static const ZrtXmlNameSpace_Tag xlinkHref;
    // The e-book's page documents and container file.
    static const ZrtXmlNameSpace_Tag xhtmlHtml;
    // These stand outside the lists, so expanding a list does not define them: each needs a
    // definition written by hand, and one left out shows up as a link error once it is used.
    static const ZrtXmlNameSpace_Tag xhtmlHead;
    static const ZrtXmlNameSpace_Tag xhtmlTitle;
    static const ZrtXmlNameSpace_Tag xhtmlMeta;
    static const ZrtXmlNameSpace_Tag xhtmlStyle;
    static const ZrtXmlNameSpace_Tag xhtmlBody;
    static const ZrtXmlNameSpace_Tag xhtmlSpan;
    static const ZrtXmlNameSpace_Tag epubType;
    // getChild compares names as written in the file. A document that binds the same namespace to
    // a prefix other than the constant's is not matched, even though XML treats the two names as
    // the same.
    static const ZrtXmlNameSpace_Tag containerContainer;
    static const ZrtXmlNameSpace_Tag containerRootfiles;
    static const ZrtXmlNameSpace_Tag containerRootfile;
    // The XML standard itself binds the xml prefix, so a name written with it needs no xmlns
    // declaration in the document.
    static const ZrtXmlNameSpace_Tag xmlId;

private:
    // An owned copy, so a tag parsed from a view into a document stays valid after that document
    // is gone.
    std::string name_;
    // Borrowed and never deleted here. parseString passes pointers to the static namespace
    // constants, or null.
    const ZrtNamespace* nameSpace_;
    // Set only by the three-argument constructor, which takes it as given: the definition has to
    // keep it equal to the joined name, so "book" under a prefix p needs "p:book". It must view
    // static storage such as a literal. The result of fullXmlName() would be destroyed at the end
    // of the statement and leave the view dangling. Code that points a tree at this text has to
    // test for empty first and copy the joined name in that case.
    std::string_view lasting_;
};

}  // namespace zarto::io::xml
