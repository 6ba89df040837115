/*
 * Copies a line through the copy step it inherits, and writes the line itself before the base's
 * output.
 */
#include "zarto/doc/core/part/LinePart.h"

#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::doc::core {

void LinePart::setCloneValues(const CoreComponent& source) { copyFrom(source, "LinePart::setCloneValues"); }

void LinePart::writeZRT(io::zrt::AbsZrtWriter& writer) {
    writer.writeLine(*this);
    DocComposite::writeZRT(writer);
}

}  // namespace zarto::doc::core
