#pragma once
// The reader of the first package format (SVG-flavoured, without a
// "version" element) and the base of the current reader: the style look-up
// by name, the book and page size styles, the cutting of span text into
// tokens and the small element and attribute look-ups both readers use.
//
// Every look-up of something the reading needs is checked: a missing
// element or attribute raises ZrtFormatError, so no half-built package
// survives a broken file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/io/xml/XmlAttributes.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::doc::core {
class AbsToken;
class Cell;
class CompPart;
class DocComposite;
class Part;
class Path;
class RectBoundary;
class VisibleLine;
}  // namespace zarto::doc::core

namespace zarto::io::zrt {

class ZipReader;
class ZrtVersionReader;

class ZrtReaderV000 : public AbsZRT {
public:
    // The cells read that are laid out together at the end of a page, at
    // the least: few enough that their memory is still at hand, enough that
    // the layout's code stays at hand from one cell to the next.
    static constexpr size_t kCellsPerLayout = 32;

    explicit ZrtReaderV000(ZrtVersionReader& versionReader) : versionReader_(versionReader) {}

    virtual doc::core::Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory);

    // The element children of a styles element scanned at most once: the
    // first element of each name is kept, an element without a name is
    // passed by with a warning ("W131"). None for no name; a name that names
    // nothing is a format error.
    pugi::xml_node styleElementNamed(std::optional<std::string_view> name);
    doc::core::Ref<const doc::core::BookStyle> buildBookStyle(std::optional<std::string_view> name);
    doc::core::Ref<const doc::core::AbsPageSizeStyle> buildPageSizeStyle(std::optional<std::string_view> name);

    // ---- look-ups shared by both readers (names are qualified, as written) ----

    // The attribute's text; none when it is missing or empty.
    static std::optional<std::string_view> attr(pugi::xml_node element, const char* name);
    // The attribute's text, or the empty text when it is missing.
    static std::string_view plain(pugi::xml_node element, const char* name);
    // The attribute's text; a missing or empty one is a format error.
    static std::string_view required(pugi::xml_node element, const char* name);
    // The first element of the name below the element, at any depth in
    // document order; a null node when there is none.
    static pugi::xml_node below(pugi::xml_node element, const char* name);
    // The same, where the reading needs it: none is a format error.
    static pugi::xml_node requiredBelow(pugi::xml_node element, const char* name);
    // A coordinate: a missing attribute is a format error; a text that is no
    // finite number is reported ("E033") and reads as -1.0.
    static double number(pugi::xml_node element, const char* name);
    // The same four over the attributes of an element read once: the
    // readers ask an element for several. In line, so that each look-up
    // compares against its name's length and bytes as constants.
    static std::optional<std::string_view> attr(const xml::XmlAttributes& element, std::string_view name) {
        const char* v = element.value(name);
        if (v == nullptr || *v == '\0') return std::nullopt;
        return std::string_view(v);
    }
    static std::string_view plain(const xml::XmlAttributes& element, std::string_view name) {
        const char* v = element.value(name);
        return v == nullptr ? std::string_view() : std::string_view(v);
    }
    static std::string_view required(const xml::XmlAttributes& element, std::string_view name);
    static double number(const xml::XmlAttributes& element, std::string_view name) {
        return coordinateOf(element.value(name), name);
    }
    // number() past its look-up: the coordinate in an attribute's text; no
    // text (no attribute of the name) is a format error.
    static double coordinateOf(const char* text, std::string_view name);
    // The local name of an element, after any prefix.
    static std::string_view localName(pugi::xml_node element);
    // "NULL" and none alike.
    static bool isNullName(std::optional<std::string_view> name) { return !name || *name == "NULL"; }

    // All text below the element, in document order, in UTF-8: the one
    // character node where it stands, else the pieces joined into `joined`.
    static std::string_view textContent(pugi::xml_node element, std::string& joined);
    // Cuts the text into tokens with the style, each after the one before,
    // from the anchor on; the last token made, the anchor for empty text.
    doc::core::AbsToken& realizeAfter(std::string_view value, doc::core::Ref<const doc::core::FragmentStyle> style,
                                      doc::core::AbsToken& anchor);

protected:
    // An expression field of the formula after the anchor; the field.
    doc::core::AbsToken& expressionAfter(doc::core::CoreBook& book, const std::string& formula, const std::string& name,
                                         doc::core::Ref<const doc::core::FragmentStyle> style,
                                         doc::core::AbsToken& anchor);
    // The rectangle boundary of x, y, x2, y2 read by the reader's rule.
    doc::core::Ref<doc::core::RectBoundary> rectOf(doc::core::Part& part, double x, double y, double x2, double y2);
    // Sets the angle from a "rotation" attribute when there is one.
    static void readRotation(doc::core::Part& part, pugi::xml_node element, const char* name);
    static void readRotation(doc::core::Part& part, const xml::XmlAttributes& element, std::string_view name);
    // Finishing: pages numbered, chains checked and re-linked, first lines
    // added; the caches of the cells that finishPage left computed, but for
    // the texts that show a named value.
    void finishBook(doc::core::CoreBook& book);
    // Whether a cell of the chain from this one shows a named value.
    bool chainShowsNames(const doc::core::Cell& first) const;
    // Called after each page of a book: once kCellsPerLayout cells wait,
    // lays out those that nothing read later can change, while they are at
    // hand; the rest wait for finishBook.
    void finishPage();
    // Keeps the cell, with its chain if it has one by now, for its book's
    // finishing: the chains are linked through a table of these by
    // identifier, not by a search of the book. A cell also holds a value.
    void noteCell(doc::core::Cell& cell);
    // Keeps a part that may hold a named value (a cell, a check box or a
    // field), just after it is added, for the registration: parts are added
    // in the order a walk of the package visits them, and a cell before the
    // fields of its text.
    void noteHolder(doc::core::DocComposite& holder) { holders_.push_back(&holder); }
    // Finishing: named values registered, then the caches of the texts that
    // show one.
    void finishPackage(doc::core::CorePackage& package) const;
    // The picture of an image: the entry of the identifier, decoded by the
    // factory. None, with a warning ("W132"), for a missing entry; an entry
    // that cannot be read or decoded raises IoError.
    doc::core::Ref<doc::core::AbsToolkitImage> readPicture(const std::string& identifier);
    // Reports an unreadable picture ("E037"); the reading goes on.
    static void reportPicture();

    // The path data of "d": tokens cut at blanks; M, L, Q, C with their
    // numbers, Z, anything else skipped. Too few numbers, or one that does
    // not parse, is a format error.
    static void readPathData(doc::core::Path& path, std::string_view data);
    // Parts are added on top of those before them. Their metrics are
    // computed once, for the whole package, when it is finished.
    static void addPart(doc::core::DocComposite& parent, doc::core::Ref<doc::core::DocComposite> part);

    // The decoded integer of a colour attribute with the alpha byte set.
    static std::optional<doc::supp::ZrtColor> colorOf(std::optional<std::string_view> text);
    static double sizeOf(std::optional<std::string_view> text, double unset);

    ZrtVersionReader& versionReader() const { return versionReader_; }
    sys::central::AbsToolkitFactory* factory() const { return factory_; }
    void factory(sys::central::AbsToolkitFactory& f) { factory_ = &f; }

    // Styles built once per name and family within one reading.
    template <class S>
    class Memo {
    public:
        // The style kept under the name, or null.
        const doc::core::Ref<const S>* find(std::string_view name) {
            auto it = table_.find(std::string(name));
            if (it == table_.end()) return nullptr;
            return &it->second;
        }
        // Keeps the style under a name not kept yet.
        void keep(std::string_view name, doc::core::Ref<const S> style) {
            table_.emplace(std::string(name), std::move(style));
        }

    private:
        std::unordered_map<std::string, doc::core::Ref<const S>> table_;
    };
    Memo<doc::core::GraphStyle> graphStyles_;
    Memo<doc::core::CellStyle> cellStyles_;
    Memo<doc::core::CellStyle> bookCellStyles_;
    Memo<doc::core::ParagStyle> paragStyles_;
    Memo<doc::core::FragmentStyle> fragStyles_;
    // A span's text in pieces, joined; kept to reuse its room.
    std::string joined_;

private:
    // ---- first-format bodies ----
    doc::core::Ref<doc::core::CoreBook> buildBook(pugi::xml_node element, doc::core::CorePackage& package);
    void buildGroup(doc::core::CoreBook& book, doc::core::DocComposite& parent, pugi::xml_node element,
                    doc::core::CompPart& object, bool isPart);
    void buildContents(doc::core::CoreBook& book, doc::core::CompPart& object, pugi::xml_node element);
    void buildCell(doc::core::CoreBook& book, doc::core::CompPart& parent, pugi::xml_node element);
    void buildCheckBox(doc::core::CompPart& parent, pugi::xml_node element);
    void buildImage(doc::core::CompPart& parent, pugi::xml_node element);
    void buildTwoPoint(doc::core::CompPart& parent, pugi::xml_node element, doc::core::Ref<doc::core::Part> part);
    void buildPath(doc::core::CompPart& parent, pugi::xml_node element);
    doc::core::Ref<doc::core::RectBoundary> buildBoundry(doc::core::Part& part, pugi::xml_node element);
    doc::core::Ref<const doc::core::GraphStyle> buildGraphStyle(std::string_view name);
    doc::core::Ref<const doc::core::CellStyle> buildCellStyle(std::optional<std::string_view> name, bool bookDefault);
    doc::core::Ref<const doc::core::ParagStyle> buildParagStyle(std::optional<std::string_view> name);
    doc::core::Ref<const doc::core::FragmentStyle> buildTextStyle(std::optional<std::string_view> name);
    doc::core::Ref<doc::core::VisibleLine> buildLine(doc::core::CoreBook& book, pugi::xml_node element);
    void buildSpans(doc::core::CoreBook& book, pugi::xml_node element, doc::core::AbsToken& anchor);

    ZrtVersionReader& versionReader_;
    sys::central::AbsToolkitFactory* factory_ = nullptr;
    bool stylesIndexed_ = false;
    // The parts that may hold a named value, in the order of a walk of the
    // package: all the registration visits.
    std::vector<doc::core::DocComposite*> holders_;
    // The cells of the book being read whose text holds a field whose
    // formula names a value: shown before the registration, it could show
    // another text than after it.
    std::unordered_set<const doc::core::Cell*> showNames_;
    // Each formula text parsed once for the whole reading: a parse depends
    // on the text alone, and a book repeats its fields (a page number on
    // every page).
    std::unordered_map<std::string, std::shared_ptr<const doc::exp::ParsedFormula>> formulas_;
    // The first cells of the texts that show a named value, laid out when
    // the package is finished.
    std::vector<doc::core::Cell*> afterNames_;
    std::unordered_map<std::string_view, pugi::xml_node> styleTable_;
    Memo<doc::core::BookStyle> bookStyles_;
    Memo<doc::core::AbsPageSizeStyle> pageSizeStyles_;
    // The cells of the book being read, in document order, and by identifier
    // (the first of an identifier kept, as a search of the book finds it).
    // The keys of cellIds_ are the cells' own identifiers.
    std::vector<doc::core::Cell*> cells_;
    std::unordered_map<std::string_view, doc::core::Cell*> cellIds_;
    bool chainsRead_ = false;  // whether any of them has a chain to link
    // The cells of the pages finished so far end at pageCells_; of those,
    // waiting_ holds the ones whose first line and layout wait for finishBook.
    size_t pageCells_ = 0;
    std::vector<doc::core::Cell*> waiting_;
};

}  // namespace zarto::io::zrt
