#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::io::zrt {

std::string AbsZrtWriter::clean(std::string_view text) {
    std::string out(text);
    // Bytes below 32 are never part of a longer UTF-8 sequence.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return out;
}

}  // namespace zarto::io::zrt
