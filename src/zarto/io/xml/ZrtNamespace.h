#pragma once
// An XML namespace: the prefix written in qualified names and declarations,
// and the URI a declaration binds it to. Immutable; the constants below are
// the only namespaces the program knows.
#include <string>

#include "zarto/io/xml/AbsXml.h"

namespace zarto::io::xml {

class ZrtNamespace : public AbsZrtXML {
public:
    ZrtNamespace(std::string prefix, std::string uri) : prefix_(std::move(prefix)), uri_(std::move(uri)) {}

    const std::string& prefix() const { return prefix_; }
    const std::string& uri() const { return uri_; }
    // Namespaces are one when their prefixes are; false against null.
    bool samePrefixAs(const ZrtNamespace* other) const { return other != nullptr && other->prefix_ == prefix_; }

    // The program's own namespace: native documents, settings and export settings.
    static const ZrtNamespace zartoNamespace;
    static const ZrtNamespace svgNamespace;
    // A second svg prefix whose URI is never printed; read files resolve the
    // svg prefix to it.
    static const ZrtNamespace svgNSNamespace;
    static const ZrtNamespace xlinkNamespace;
    static const ZrtNamespace xmlNamespace;
    static const ZrtNamespace xhtmlNamespace;
    static const ZrtNamespace epubNamespace;
    static const ZrtNamespace opfNamespace;
    static const ZrtNamespace dcNamespace;
    static const ZrtNamespace containerNamespace;

    // Bound to the prefix "zarto"; fixed for good, files are read by prefix.
    static constexpr const char* zartoUri = "http://www.brisvale-publisher.org/2026/zarto";

private:
    std::string prefix_;
    std::string uri_;
};

}  // namespace zarto::io::xml
