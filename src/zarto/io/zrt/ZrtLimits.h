#pragma once
// The limits of a package file, in one table for the writer and the readers.
// A file is outside input, so every reader refuses what lies beyond them; the
// writer refuses to save what lies beyond them (the old file stays as it
// was), so that everything saved opens again. Tests lower the sizes.
#include <cstddef>

#include "zarto/io/xml/W3CXmlDocument.h"

namespace zarto::io::zrt {

struct ZrtLimits {
    // Nodes stand at most this deep below the document element's children
    // (the parser's own limit).
    static constexpr int xmlDepth = xml::W3CXmlDocument::maxDepth;
    // Groups inside groups on a page. A span's text is the deepest node the
    // writer makes: package, book, page, cell, canvas, line, span and the
    // text stand 0 to 7 deep, each group one deeper.
    static constexpr int groupNesting = xmlDepth - 8;
    // The text of content.xml, inflated.
    static inline size_t contentBytes = size_t{128} << 20;
    // A picture's entry (a PNG as the writer stores it).
    static inline size_t pictureBytes = size_t{64} << 20;
    // An embedded font's entry; the same for a font file a save copies in.
    static inline size_t fontBytes = size_t{64} << 20;
    // The clipboard's own entries: the whole entry (a package holding its
    // content), and the text taken in as plain text, in UTF-16 units.
    static inline size_t clipboardBytes = size_t{192} << 20;
    static inline size_t clipboardTextUnits = size_t{4} << 20;
    // A picture another program put on the clipboard: at most this many
    // pixels on a side and in all.
    static inline int outsideImageSide = 32768;
    static inline int64_t outsideImagePixels = int64_t{64} << 20;
};

}  // namespace zarto::io::zrt
