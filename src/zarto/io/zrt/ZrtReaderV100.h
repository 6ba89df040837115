#pragma once
// The reader of the current package format ("1.00"), the one the program
// writes: package, books, pages, groups, parts, paths, text and styles.
#include <cstddef>
#include <optional>
#include <string_view>

#include "zarto/io/zrt/ZrtReaderV000.h"

namespace zarto::io::zrt {

class ZrtReaderV100 : public ZrtReaderV000 {
public:
    using ZrtReaderV000::ZrtReaderV000;

    doc::core::Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory) override;

    // True for none, the empty text and "NULL".
    static bool nullStringOrEmpty(std::optional<std::string_view> text) {
        return !text || text->empty() || *text == "NULL";
    }

    // Hands every "fonts/*.ttf" and "fonts/*.TTF" entry of the zip to the
    // font manager, which keeps the bytes of each it loads. An entry that is
    // not one name inside the folder, over the size limit or unreadable is
    // reported ("E047") and the reading goes on.
    static void loadEmbeddedFonts(const ZipReader& zip, sys::central::AbsFontManager& fonts);

private:
    doc::core::Ref<doc::core::CoreBook> buildBook(pugi::xml_node element, doc::core::CorePackage& package);
    void buildGroup(doc::core::CoreBook& book, doc::core::DocComposite& parent, const xml::XmlAttributes& element,
                    doc::core::CompPart& object, bool isPart);
    void buildContents(doc::core::CoreBook& book, doc::core::CompPart& object, pugi::xml_node element);
    void buildCell(doc::core::CoreBook& book, doc::core::CompPart& parent, const xml::XmlAttributes& element);
    void buildCheckBox(doc::core::CompPart& parent, const xml::XmlAttributes& element);
    void buildImage(doc::core::CompPart& parent, const xml::XmlAttributes& element);
    doc::core::Ref<doc::core::Part> buildClipPart(pugi::xml_node element);
    void buildTwoPoint(doc::core::CompPart& parent, const xml::XmlAttributes& element,
                       doc::core::Ref<doc::core::Part> part);
    void buildPath(doc::core::CompPart& parent, const xml::XmlAttributes& element);
    static void buildPathBoundary(doc::core::Path& path, const xml::XmlAttributes& element);
    doc::core::Ref<doc::core::RectBoundary> buildBoundry(doc::core::Part& part, const xml::XmlAttributes& element);
    // The boundary read into the part's frame (a new frame where it has none).
    void buildFrame(doc::core::Part& part, const xml::XmlAttributes& element);
    static void buildRotation(doc::core::Part& part, const xml::XmlAttributes& element);
    doc::core::Ref<const doc::core::GraphStyle> buildGraphStyle(std::optional<std::string_view> name);
    doc::core::Ref<const doc::core::CellStyle> buildCellStyle(std::optional<std::string_view> name, bool bookDefault);
    doc::core::Ref<const doc::core::ParagStyle> buildParagStyle(std::optional<std::string_view> name);
    doc::core::Ref<const doc::core::FragmentStyle> buildTextStyle(std::optional<std::string_view> name);
    doc::core::Ref<doc::core::VisibleLine> buildLine(doc::core::CoreBook& book, const xml::XmlAttributes& element);
    void buildSpans(doc::core::CoreBook& book, pugi::xml_node element, doc::core::AbsToken& anchor);
    // The style name of a part: "graph-style", or "class" (SVG) when that is missing.
    static std::optional<std::string_view> partStyleName(const xml::XmlAttributes& element);
};

}  // namespace zarto::io::zrt
