#pragma once
// The document writer: while the package walks itself through the visitor it
// builds content.xml (the whole package) and manifest.xml (the fonts and
// pictures stored beside it) in memory, then prints both into the zip after
// the fonts. Styles are written once per save, under names counted from 1 in
// each family.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/style/Style.h"
#include "zarto/io/xml/ZrtXmlElement.h"
#include "zarto/io/zrt/AbsZrtWriter.h"
#include "zarto/io/zrt/TokenSpanParag.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::io::zrt {

class ZrtWriter : public AbsZrtWriter {
public:
    static constexpr const char* version = "1.00";

    // source: the package's current file (its fonts); target: the file to write.
    ZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& source,
              const sys::util::FileDesc& target, bool jpegImages, float jpegQuality);
    ~ZrtWriter() override;

    void writeBookStart(doc::core::CoreBook&) override {}
    // The book element, with the book's default styles.
    void writeBook(doc::core::CoreBook& book) override;
    void writeBookEnd(doc::core::CoreBook&) override {}
    // The page element, which takes the page's parts.
    void writePage(doc::core::CorePage& page) override;
    void writePageEnd(doc::core::CorePage&) override {}
    void writeRectPart(doc::core::RectPart& part) override;
    void writeEllipse(doc::core::EllipsePart& part) override;
    void writeLine(doc::core::LinePart& part) override;
    void addToManifestFont(const std::string& faceName, AbsZrtWriter& writer) override;
    double imageScale(bool) override { return 1.0; }
    // The fonts, then content.xml, then manifest.xml.
    bool saveFontsToZipFile() override;
    bool closeZipFile() override;
    // The cell element; its text canvas follows as its child.
    void writeCell(doc::core::Cell& cell) override;
    void writeTextCanvas(doc::core::TextCanvas& canvas) override;
    void writeCheckBox(doc::core::CheckBox& box) override;
    // The "g" element, which takes the members until the matching endGroup.
    void writeGroup(doc::core::RealGroup& group, std::string_view kind) override;
    void endGroup() override;
    // The image element with its canvas and clip; the picture goes into the
    // zip and the manifest.
    void writeImage(doc::core::CoreImage& image) override;
    void writePath(doc::core::Path& path) override;
    // Each appends its command to the path data.
    void writeMoveSegment(doc::core::MoveSegment& segment) override;
    void writeLineSegment(doc::core::LineSegment& segment) override;
    void writeQuadSegment(doc::core::QuadSegment& segment) override;
    void writeCubicSegment(doc::core::CubicSegment& segment) override;
    void writeCloseSegment(doc::core::CloseSegment& segment) override;
    // Only the "d" of a path that clips an image.
    void writePathBoundaryForClip(xml::ZrtXmlElement& element, doc::core::Path& path);
    // One text line: a paragraph's first line carries its paragraph style
    // and "first" or "cr"; then its spans.
    void writeLine(doc::core::VisibleLine& line);
    using AbsZrtWriter::writeLine;
    void writeAllSpans(TokenSpanParag& spans, xml::ZrtXmlElement& lineElement);
    void writeSpan(xml::ZrtXmlElement& lineElement, const doc::core::TokenSpan& span);
    // The picture's item, when the last store wrote it.
    void addToManifestImage(const doc::core::CoreImage& image);

    // The generated name of a style, its element written the first time it
    // is met; none for no style and for the styles a family never writes
    // (those with nothing set), whose attribute is then left out.
    std::optional<std::string> writeGraphicStyle(const doc::core::GraphStyle* style);
    std::optional<std::string> writeCellStyle(const doc::core::CellStyle* style);
    std::optional<std::string> writeParagStyle(const doc::core::ParagStyle* style);
    std::optional<std::string> writeFragStyle(const doc::core::FragmentStyle* style);
    std::optional<std::string> writeBookStyle(const doc::core::CoreBook& book);
    std::optional<std::string> writePageSizeStyle(const doc::core::CoreBook& book);
    // The character attributes of a text style; a font name set there is a used font.
    void writeTextStyleSection(const doc::core::TextStyle& style, xml::ZrtXmlElement& element);
    // Adds the attribute, subject to the document attributes flag.
    void setAttribute(xml::ZrtXmlElement& element, const xml::ZrtXmlNameSpace_Tag& tag, std::string_view value);

    // "x", "x2", "y", "y2" of the part's boundary (a frame's inner rectangle).
    void writeBoundaryXandX2(xml::ZrtXmlElement& element, const doc::core::Part& part);
    // "rotation" in degrees, also when 0.
    void writeRotation(xml::ZrtXmlElement& element, const doc::core::Part& part);
    void writeBoundaryXandX2andRotation(xml::ZrtXmlElement& element, const doc::core::Part& part);

    // The element new parts are appended to: the page's, or the group's being written.
    xml::ZrtXmlElement* containerElement() const { return containerElement_; }
    const xml::ZrtXmlDocument& contentDocument() const { return content_; }
    const xml::ZrtXmlDocument& manifestDocument() const { return manifest_; }
    const sys::util::FileDesc& source() const { return *previousFile(); }
    const sys::util::FileDesc& target() const { return *targetFile(); }

private:
    // One style family: its texts, its counter and the names of this save.
    struct Family {
        Family(const char* familyText, const char* namePrefix) : text(familyText), prefix(namePrefix) {}
        const char* text;
        const char* prefix;
        int32_t counter = 1;
        struct Named {
            doc::core::Ref<const doc::core::Style> style;  // kept while its name is
            std::string name;
        };
        std::unordered_map<const doc::core::Style*, Named> names;
    };
    template <class Fill>
    std::optional<std::string> nameStyle(Family& family, const doc::core::Style* style, bool neverWritten, Fill&& fill);
    // A part element of the kind, appended to the container, with the id,
    // graphic style, boundary and rotation every shape carries.
    void writeShape(const xml::ZrtXmlNameSpace_Tag& tag, doc::core::Part& part);
    // The part element of the kind appended to the container; none (and a
    // failed save) outside a page, or when the part's nodes, `below` levels
    // under it at the most, would stand deeper than a reader takes.
    xml::ZrtXmlElement* partElement(const xml::ZrtXmlNameSpace_Tag& tag, int below = 0);
    bool fitsDepth(int below);
    // "transform" for a rotated cell or image: its rotation about its middle.
    void writeTransform(xml::ZrtXmlElement& element, const doc::core::Part& part);
    // The path data of every figure of the path, in order.
    std::string pathData(doc::core::Path& path);
    void addCommand(const xml::ZrtXmlNameSpace_Tag& letter, std::initializer_list<double> numbers);
    void writeParagraphProperties(const doc::core::ParagStyle& style, xml::ZrtXmlElement& styleElement);
    std::string number(double v) const;
    // Whether the number may be written: NaN and the infinities would read
    // back as a failure, so they fail the save instead ("E030").
    bool printable(double v);
    // The attribute with the number's text; none, and the save failed, for a
    // number that is not printable.
    void setNumber(xml::ZrtXmlElement& element, const xml::ZrtXmlNameSpace_Tag& tag, double v);
    // The span element of the run that starts at the token; appendText adds the run's characters.
    void writeSpanOf(xml::ZrtXmlElement& lineElement, const doc::core::VisibleToken& first, std::u16string_view units);
    // The span's characters in their printed form, written at out, which has
    // room for eight bytes a unit; answers the bytes written.
    static size_t printSpanText(char* out, std::u16string_view text);
    // Whether the attribute is written at all (the document attributes flag).
    bool keepsAttribute(const xml::ZrtXmlNameSpace_Tag& tag) const;

    // content.xml printed and deflated while the walk goes on (see writePage).
    struct EarlyContent;
    // Prints what is complete before the element into the early content,
    // which it starts, restarts or gives up as the style section allows.
    void printEarly(const xml::ZrtXmlElement& next);
    void dropEarly();

    xml::ZrtXmlDocument content_;
    xml::ZrtXmlDocument manifest_;
    std::unique_ptr<EarlyContent> early_;
    size_t stylesNamed_ = 0;     // style elements in the style section
    size_t earlyReprinted_ = 0;  // bytes printed by early contents given up
    bool earlyOff_ = false;
    xml::ZrtXmlElement* root_ = nullptr;
    xml::ZrtXmlElement* styles_ = nullptr;
    xml::ZrtXmlElement* package_ = nullptr;
    xml::ZrtXmlElement* bookElement_ = nullptr;
    xml::ZrtXmlElement* pageElement_ = nullptr;
    xml::ZrtXmlElement* containerElement_ = nullptr;
    // The containers of the groups being written, outermost first.
    std::vector<xml::ZrtXmlElement*> enclosingContainers_;
    xml::ZrtXmlElement* cellElement_ = nullptr;
    xml::ZrtXmlElement* canvasElement_ = nullptr;
    std::string pathData_;
    std::string spanText_;  // reused for every span, never shrunk
    // The styles of the last spans written, with their attribute's value.
    struct SpanStyle {
        doc::core::Ref<const doc::core::TextStyle> style;
        std::optional<std::string> name;
    };
    std::array<SpanStyle, 2> spanStyles_;
    size_t nextSpanStyle_ = 0;
    std::u16string spanUnits_;
    std::u16string runUnits_;
    xml::ZrtXmlElement* fontList_ = nullptr;
    xml::ZrtXmlElement* imageList_ = nullptr;
    doc::core::CoreBook* currentBook_ = nullptr;
    Family text_{"text", "T"};
    Family paragraph_{"paragraph", "P"};
    Family cell_{"cell", "C"};
    Family graphic_{"graphic", "G"};
    Family book_{"book", "B"};
    Family page_{"page", "PS"};
    // Numbers are written in their shortest form.
    int32_t numberPrecision_ = -1;
};

}  // namespace zarto::io::zrt
