#include "zarto/io/xml/W3CXmlDocument.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/XmlAttributes.h"
#include "zarto/io/xml/ZrtNamespace.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::io::xml {

namespace {

void reportParseFailure(std::string_view what) {
    std::string line = "XML parse failure: ";
    line.append(what).push_back('\n');
    std::fputs(line.c_str(), stderr);
}

// Whether the text holds a character reference to the character 0, which no
// XML text may hold: the parser would end the text there, and all after it
// would be lost without a word. The printer never writes one. References are
// found by their "#", which texts hold more seldom than "&" (the predefined
// entities have none).
bool refersToNul(const char* text, size_t size) {
    if (size == 0) return false;
    const char* const end = text + size;
    for (const char* p = static_cast<const char*>(std::memchr(text, '#', size)); p != nullptr;
         p = static_cast<const char*>(std::memchr(p + 1, '#', static_cast<size_t>(end - p - 1)))) {
        if (p == text || p[-1] != '&') continue;
        const char* q = p + 1;
        if (q != end && (*q == 'x' || *q == 'X')) ++q;
        const char* const digits = q;
        while (q != end && *q == '0') ++q;
        if (q != digits && q != end && *q == ';') return true;
        if (q == end) break;
    }
    return false;
}

// The texts after a text node, up to the next node of another kind, merged
// into it.
void mergeFollowingTexts(pugi::xml_node n, pugi::xml_node next) {
    for (; next && next.type() == pugi::node_pcdata; next = n.next_sibling()) {
        std::string merged = std::string(n.value()) + next.value();
        n.set_value(merged.c_str());
        n.parent().remove_child(next);
    }
}

// Adjacent text nodes merged into the first, as a DOM normalisation does,
// after the walk that measures the depth: false, and the walk stopped, once
// the tree is deeper than the limit. pugixml gives two adjacent texts only
// around a node it drops (a processing instruction in an element). Every
// node costs the walk a virtual call and two library calls (its depth, its
// kind), so the walk asks nothing more of it: after a text, which has no
// children, the walk visits the text's next sibling or else a node higher
// up, so a text visited right after a text at the same depth is its next
// sibling. Runs are only noted during the walk: merging removes nodes, and
// the walk reads the visited node's links after the visit.
class Normaliser : public pugi::xml_tree_walker {
public:
    explicit Normaliser(int maxDepth) : maxDepth_(maxDepth) {}

    bool for_each(pugi::xml_node& n) override {
        // depth() is 0 for the children of the walked element.
        const int depth = this->depth();
        if (depth >= maxDepth_) return false;
        if (n.type() != pugi::node_pcdata) {
            textDepth_ = -1;
        } else if (textDepth_ == depth) {
            noteRun();
        } else {
            textDepth_ = depth;
            runStart_ = n;
        }
        return true;
    }

    void mergeRuns() {
        // A run of three texts or more is noted more than once; its first
        // text has no text beside it after the first merge.
        for (const pugi::xml_node first : runs_) mergeFollowingTexts(first, first.next_sibling());
    }

private:
    // Out of line: seldom needed, and the visit of every node then saves no
    // registers for it.
    [[gnu::noinline]] void noteRun() { runs_.push_back(runStart_); }

    int maxDepth_;
    int textDepth_ = -1;       // that of the node visited last, if it was a text
    pugi::xml_node runStart_;  // the first of the texts visited one after another
    std::vector<pugi::xml_node> runs_;
};

bool normaliseWithin(pugi::xml_node top, int maxDepth) {
    Normaliser walker(maxDepth);
    if (!top.traverse(walker)) return false;
    walker.mergeRuns();
    return true;
}

// Text made of blanks is kept (a span of one blank); comments are kept as
// nodes so that the texts on either side stay two texts. No DOCTYPE is kept
// and only the predefined entities are expanded.
constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments;

}  // namespace

W3CXmlDocument::W3CXmlDocument(std::string_view input) {
    input_.resize(input.size());
    if (!input.empty()) std::memcpy(input_.data(), input.data(), input.size());
}

void W3CXmlDocument::parse() {
    if (parsed_) return;
    parsed_ = true;
    root_.reset();
    if (input_.size() > maxInputBytes) {
        reportParseFailure("the text is larger than the limit");
        return;
    }
    if (refersToNul(input_.data(), input_.size())) {
        reportParseFailure("a character reference to the character 0");
        return;
    }
    char none = '\0';  // an empty block has no bytes to point at
    const pugi::xml_parse_result result = document_.load_buffer_inplace(input_.empty() ? &none : input_.data(),
                                                                        input_.size(), kOptions, pugi::encoding_utf8);
    if (!result) {
        reportParseFailure(std::string(result.description()) + " at offset " +
                           sys::util::NumberText::intText(static_cast<int64_t>(result.offset)));
        document_.reset();
        return;
    }
    const pugi::xml_node element = document_.document_element();
    if (!element) {
        reportParseFailure("no document element");
        return;
    }
    if (!normaliseWithin(element, maxDepth)) {
        reportParseFailure("the tree is deeper than the limit");
        document_.reset();
        return;
    }
    root_.emplace(element, ZrtXmlNameSpace_Tag::zartoDocument);
}

bool W3CXmlDocument::parsePiece(pugi::xml_document& into, char* text, size_t size, bool fragment, int level) {
    if (size == 0 || size > maxInputBytes || level >= maxDepth || refersToNul(text, size)) return false;
    const unsigned options = fragment ? kOptions | pugi::parse_fragment : kOptions;
    if (!into.load_buffer_inplace(text, size, options, pugi::encoding_utf8)) return false;
    if (fragment) return normaliseWithin(into, maxDepth - level);
    const pugi::xml_node element = into.document_element();
    return element && normaliseWithin(element, maxDepth);
}

std::unique_ptr<W3CXmlDocument> W3CXmlDocument::newWriteDocment() {
    auto doc = std::make_unique<W3CXmlDocument>();
    const pugi::xml_node element =
        doc->document_.append_child(ZrtXmlNameSpace_Tag::zartoDocument.fullXmlName().c_str());
    doc->root_.emplace(element, ZrtXmlNameSpace_Tag::zartoDocument);
    return doc;
}

void W3CXmlDocument::addNameSpace() {
    if (!root_) return;
    pugi::xml_node e = root_->element();
    const std::string name = "xmlns:" + ZrtNamespace::zartoNamespace.prefix();
    pugi::xml_attribute a = e.attribute(name.c_str());
    if (!a) a = e.append_attribute(name.c_str());
    a.set_value(ZrtNamespace::zartoNamespace.uri().c_str());
}

pugi::xml_node W3CXmlDocument::newDetachedNode(std::string_view name) {
    // pugixml has no free-standing nodes: new ones wait under a holder
    // after the document element, which is never printed.
    if (!detached_) detached_ = document_.append_child(pugi::node_element);
    return detached_.append_child(std::string(name).c_str());
}

W3CXmlElement W3CXmlDocument::newElement(const ZrtXmlNameSpace_Tag& tag) {
    return W3CXmlElement(newDetachedNode(tag.fullXmlName()), tag);
}

void W3CXmlDocument::toString(sys::util::TabbedStream& s) const {
    s.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
    if (root_) root_->toString(s);
}

bool W3CXmlDocument::prettyPrint(AbsOutputStream& out) const {
    if (out.write(AbsW3CXML::toString())) return true;
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E029", "Output UTF8 exception"));
    return false;
}

}  // namespace zarto::io::xml
