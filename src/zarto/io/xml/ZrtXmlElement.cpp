#include "zarto/io/xml/ZrtXmlElement.h"

#include <stdexcept>

#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/xml/ZrtXmlNameSpace_Tag.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::io::xml {

using sys::util::TabbedStream;

namespace {

void writeReference(TabbedStream& s, char32_t cp) {
    static constexpr char hex[] = "0123456789abcdef";
    char buf[12];
    int n = sizeof buf;
    buf[--n] = ';';
    do {
        buf[--n] = hex[cp & 0xF];
        cp >>= 4;
    } while (cp != 0);
    buf[--n] = 'x';
    buf[--n] = '#';
    buf[--n] = '&';
    s.write(std::string_view(buf + n, sizeof buf - n));
}

// Runs of characters that need no escaping go out in one piece.
template <bool attribute>
void writeEscaped(TabbedStream& s, std::string_view t) {
    size_t runStart = 0;
    size_t i = 0;
    int brackets = 0;  // "]" just before position i
    auto flush = [&](size_t end) {
        if (end > runStart) s.write(t.substr(runStart, end - runStart));
    };
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x80) {
            flush(i);
            char32_t cp = sys::util::decodeUtf8(t, i);
            if (cp == 0xFFFE || cp == 0xFFFF) cp = 0xFFFD;  // not XML characters either
            writeReference(s, cp);
            runStart = i;
            brackets = 0;
            continue;
        }
        const char* replacement = nullptr;
        if (b == '&') {
            replacement = "&amp;";
        } else if (b == '<') {
            replacement = "&lt;";
        } else if (attribute && b == '"') {
            replacement = "&quot;";
        } else if (!attribute && b == '>' && brackets >= 2) {
            replacement = "&gt;";
        } else if (b < 32 && b != '\t' && b != '\n' && b != '\r') {
            replacement = " ";
        }
        if (replacement != nullptr) {
            flush(i);
            s.write(replacement);
            runStart = i + 1;
        }
        brackets = b == ']' ? brackets + 1 : 0;
        ++i;
    }
    flush(t.size());
}

void writeCR(TabbedStream& s) { s.write(std::string_view(&TabbedStream::CR, 1)); }

}  // namespace

void ZrtXmlElement::writeEscapedText(TabbedStream& s, std::string_view text) { writeEscaped<false>(s, text); }
void ZrtXmlElement::writeEscapedValue(TabbedStream& s, std::string_view value) { writeEscaped<true>(s, value); }

ZrtXmlElement::ZrtXmlElement(const ZrtXmlNameSpace_Tag& tag) : name_(tag.name()), nameSpace_(tag.nameSpace()) {}

ZrtXmlElement& ZrtXmlElement::appendChild(std::unique_ptr<ZrtXmlElement>&& child) {
    if (!child) throw std::logic_error("appendChild: no element");
    if (child->parent_ != nullptr) throw std::logic_error("appendChild: the element has a parent already");
    for (const ZrtXmlElement* e = this; e != nullptr; e = e->parent_)
        if (e == child.get()) throw std::logic_error("appendChild: the element would contain itself");
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<ZrtXmlElement> ZrtXmlElement::removeChild(ZrtXmlElement& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        std::unique_ptr<ZrtXmlElement> out = std::move(*it);
        children_.erase(it);
        out->parent_ = nullptr;
        return out;
    }
    return nullptr;
}

void ZrtXmlElement::setAttribute(const ZrtXmlNameSpace_Tag& tag, std::string value) {
    setAttribute(tag.name(), std::move(value), tag.nameSpace());
}

void ZrtXmlElement::setAttribute(std::string name, std::string value, const ZrtNamespace* nameSpace) {
    for (ZrtXmlAttribute& a : attributes_) {
        const bool sameSpace = a.nameSpace() == nullptr ? nameSpace == nullptr : a.nameSpace()->samePrefixAs(nameSpace);
        if (sameSpace && a.name() == name) {
            a.value(std::move(value));
            return;
        }
    }
    attributes_.emplace_back(std::move(name), std::move(value), this, nameSpace);
}

std::vector<std::string> ZrtXmlElement::getTextChildren() const {
    if (!text) return {};
    return {*text};
}

bool ZrtXmlElement::isInDefaultNameSpace(const ZrtNamespace* nameSpace) const {
    if (nameSpace == nullptr) return false;
    for (const ZrtXmlElement* e = this; e != nullptr; e = e->parent_)
        if (e->defaultNameSpace != nullptr && e->defaultNameSpace->samePrefixAs(nameSpace)) return true;
    return false;
}

void ZrtXmlElement::writeName(TabbedStream& s, bool shortened) const {
    if (!shortened && nameSpace_ != nullptr && !nameSpace_->prefix().empty()) {
        s.write(nameSpace_->prefix());
        s.write(":");
    }
    s.write(name_);
}

void ZrtXmlElement::printNameSpaces(TabbedStream& s) const {
    for (const ZrtNamespace* ns : nameSpaces) {
        if (ns == defaultNameSpace) {
            s.write(" xmlns=\"");
        } else {
            s.write(" xmlns:");
            s.write(ns->prefix());
            s.write("=\"");
        }
        s.write(ns->uri());
        s.write("\"");
    }
}

void ZrtXmlElement::printAttributes(TabbedStream& s) const {
    // Attributes mostly share one namespace: its answer is asked up the tree once.
    const ZrtNamespace* asked = nullptr;
    bool shortened = false;
    for (const ZrtXmlAttribute& a : attributes_) {
        s.write(" ");
        const ZrtNamespace* ns = a.nameSpace();
        if (ns != nullptr && ns != asked) {
            asked = ns;
            shortened = isInDefaultNameSpace(ns);
        }
        if (ns != nullptr && !ns->prefix().empty() && !shortened) {
            s.write(ns->prefix());
            s.write(":");
        }
        s.write(a.name());
        s.write("=\"");
        writeEscapedValue(s, a.value());
        s.write("\"");
    }
}

void ZrtXmlElement::printChildren(TabbedStream& s) const {
    ++s.level;
    for (const auto& child : children_) {
        s.tab();
        s.tab();
        child->toString(s);
    }
    --s.level;
}

void ZrtXmlElement::toString(TabbedStream& s) const {
    const bool shortened = isInDefaultNameSpace(nameSpace_);
    s.write("<");
    writeName(s, shortened);
    printNameSpaces(s);
    printAttributes(s);
    if (text) {
        s.write(">");
        writeEscapedText(s, *text);
        s.write("</");
        writeName(s, shortened);
        s.write(">");
    } else if (!children_.empty()) {
        s.write(">");
        s.tab();
        writeCR(s);
        printChildren(s);
        s.tab();
        s.tab();
        s.write("</");
        writeName(s, shortened);
        s.write(">");
    } else {
        s.write("/>");
    }
    s.tab();
    writeCR(s);
}

ZrtXmlElement& ZrtXmlDocument::setRoot(std::unique_ptr<ZrtXmlElement>&& root) {
    if (!root) throw std::logic_error("setRoot: no element");
    if (root->parent() != nullptr) throw std::logic_error("setRoot: the element has a parent already");
    root_ = std::move(root);
    return *root_;
}

void ZrtXmlDocument::toString(TabbedStream& s) const {
    s.write(header);
    writeCR(s);
    if (root_) root_->toString(s);
}

bool ZrtXmlDocument::prettyPrint(AbsOutputStream& out) const {
    // The whole text first: a failure can then only come from the output.
    if (out.write(AbsZrtXML::toString())) return true;
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E029", "Output UTF8 exception"));
    return false;
}

}  // namespace zarto::io::xml
