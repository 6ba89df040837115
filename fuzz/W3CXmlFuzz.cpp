// The XML wrapper over pugixml, against pugixml's own parse with the same
// options and a model of what the wrapper adds: a text is read when pugixml
// reads it and no node stands 256 deep, and then its tree is pugixml's with
// every run of adjacent texts merged into one. A piece parsed where it lies
// (a whole document, or a fragment at a depth) follows the same rules. What
// the wrapper prints parses again and prints the same.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/xml/W3CXmlElement.h"

namespace {

using zarto::io::xml::W3CXmlDocument;
namespace fz = zarto::fuzz;

constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments;

// The nodes below `top`, one line each with its depth, kind, name, value and
// attributes; with `merge`, adjacent texts read as one.
std::string canonical(pugi::xml_node top, bool merge) {
    std::string out;
    struct Walk {
        std::string& out;
        bool merge;
        void node(pugi::xml_node parent, int depth) {
            for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
                std::string value = n.value();
                if (merge && n.type() == pugi::node_pcdata)
                    while (n.next_sibling() && n.next_sibling().type() == pugi::node_pcdata) {
                        n = n.next_sibling();
                        value += n.value();
                    }
                out += std::to_string(depth) + " " + std::to_string(n.type()) + " <" + n.name() + "> [" + value + "]";
                for (pugi::xml_attribute a : n.attributes()) out += std::string(" ") + a.name() + "=" + a.value();
                out += "\n";
                node(n, depth + 1);
            }
        }
    } walk{out, merge};
    walk.node(top, 0);
    return out;
}

// The depth of the deepest node below `top` (its children at 0); -1 for none.
int deepest(pugi::xml_node top) {
    int most = -1;
    std::vector<std::pair<pugi::xml_node, int>> stack{{top, -1}};
    while (!stack.empty()) {
        auto [n, d] = stack.back();
        stack.pop_back();
        most = std::max(most, d);
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) stack.emplace_back(c, d + 1);
    }
    return most;
}

// Every element name below `top` a plain one, alone or with the program's
// prefix: a letter, then letters, digits, ".", "_" or "-".
bool plainNames(pugi::xml_node top) {
    for (pugi::xml_node n = top.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        std::string_view name = n.name();
        if (name.starts_with("zarto:")) name.remove_prefix(6);
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
        if (!plainNames(n)) return false;
    }
    return true;
}

bool adjacentTexts(pugi::xml_node top) {
    for (pugi::xml_node n = top.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata && n.next_sibling().type() == pugi::node_pcdata) return true;
        if (adjacentTexts(n)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 16384) return 0;
    fz::Input in(data, 1);
    const int level = in.byte();  // 0 to 255: the fragment's depth, the limit's edge included
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // pugixml alone, with the wrapper's options and no limit, in place as the
    // wrapper parses (pugixml reads some texts otherwise from a copy: a NUL
    // byte, a text at the very end of a fragment).
    std::string rawText = text;
    pugi::xml_document raw;
    const bool rawOk =
        static_cast<bool>(raw.load_buffer_inplace(rawText.data(), rawText.size(), kOptions, pugi::encoding_utf8));
    const pugi::xml_node rawRoot = raw.document_element();
    // A reference to the character 0 is no XML: pugixml would end the text
    // there, so the wrapper refuses the whole text.
    static const std::regex nulReference("&#[xX]?0+;");
    const bool refersToNul = std::regex_search(text, nulReference);
    const bool expectRoot = rawOk && rawRoot && !refersToNul && deepest(rawRoot) < W3CXmlDocument::maxDepth;

    W3CXmlDocument doc{std::string_view(text)};
    doc.parse();
    if (doc.root().has_value() != expectRoot)
        fz::fail(expectRoot ? "a text pugixml reads within the depth gives no root"
                            : "a text pugixml refuses or too deep gives a root");
    if (expectRoot) {
        const pugi::xml_node root = doc.root()->element();
        if (std::strcmp(root.name(), rawRoot.name()) != 0) fz::fail("another document element");
        if (adjacentTexts(root)) fz::fail("adjacent texts are left unmerged");
        const std::string got = canonical(root, false), want = canonical(rawRoot, true);
        if (got != want) fz::fail("the tree is not pugixml's with its texts merged", got, want);

        // The same text as a piece where it lies.
        std::string copy = text;
        pugi::xml_document piece;
        if (!W3CXmlDocument::parsePiece(piece, copy.data(), copy.size(), false, 0))
            fz::fail("a document that parses does not parse as a piece");
        if (canonical(piece.document_element(), false) != got) fz::fail("a piece parses to another tree");

        // What the wrapper prints reads again and prints the same: texts and
        // attribute values of any bytes. Element names are printed by their
        // tags, which keep the program's own prefix only, so the names are
        // those the program's files use.
        // A text holding a NUL reads as empty (pugixml's texts end there)
        // and prints as none.
        if (!plainNames(root) ||
            root.find_node([](pugi::xml_node n) { return n.type() == pugi::node_pcdata && *n.value() == '\0'; }))
            return 0;
        const std::string printed = doc.toString();
        W3CXmlDocument again{std::string_view(printed)};
        again.parse();
        if (!again.root()) fz::fail("the printed text does not parse", printed);
        const std::string reprinted = again.toString();
        if (reprinted != printed) fz::fail("the printed text prints otherwise", reprinted, printed);
    }

    // The text as a fragment whose top nodes stand `level` deep.
    std::string rawFragmentText = text;
    pugi::xml_document rawFragment;
    const bool rawFragmentOk = static_cast<bool>(rawFragment.load_buffer_inplace(
        rawFragmentText.data(), rawFragmentText.size(), kOptions | pugi::parse_fragment, pugi::encoding_utf8));
    const bool expectFragment =
        !text.empty() && rawFragmentOk && !refersToNul && deepest(rawFragment) + level < W3CXmlDocument::maxDepth;
    std::string copy = text;
    pugi::xml_document fragment;
    const bool fragmentOk = W3CXmlDocument::parsePiece(fragment, copy.data(), copy.size(), true, level);
    if (fragmentOk != expectFragment)
        fz::fail(expectFragment ? "a fragment within the depth is refused"
                                : "a fragment too deep or malformed is taken");
    // A document type at a fragment's top is dropped between two texts that
    // stay apart (the merging looks for dropped instructions only); no
    // reader's piece holds one, since the page scan gives up on it.
    if (fragmentOk && text.find("<!DOCTYPE") == std::string::npos) {
        if (adjacentTexts(fragment)) fz::fail("adjacent texts are left unmerged in a fragment");
        const std::string got = canonical(fragment, false), want = canonical(rawFragment, true);
        if (got != want) fz::fail("the fragment is not pugixml's with its texts merged", got, want);
    }
    return 0;
}
