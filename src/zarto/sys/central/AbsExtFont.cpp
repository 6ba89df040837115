/*
 * Writes a font record to a stream as labelled values; an optional field that was never set prints
 * as the word null, unlike an empty one.
 */
#include "zarto/sys/central/AbsExtFont.h"

namespace zarto::sys::central {

void AbsExtFont::printLine(sys::util::TabbedStream& s) const {
    auto line = [&s](const char* label, const std::optional<std::string>& value) {
        s.write(label);
        s.writeCR(value ? *value : std::string("null"));
    };
    line("Font Name:    ", fontName);
    line("Source:       ", source);
    s.write("Is Embedded:  ");
    s.writeBooleanCR(embedded);
    line("File Name:    ", fileName);
    line("Full Path:    ", fullPath);
}

}  // namespace zarto::sys::central
