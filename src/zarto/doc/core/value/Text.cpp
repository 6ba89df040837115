/*
 * Gives texts their equality, hash and copying by content, so that equal texts hash alike.
 */
#include "zarto/doc/core/value/Text.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

bool Text::equals(const DataType& other) const {
    if (typeid(other) != typeid(Text)) return false;
    // The optionals are compared, so absent equals absent but not an empty text, although string
    // gives the same for both.
    return static_cast<const Text&>(other).text_ == text_;
}

int32_t Text::hashCode() const { return text_ ? zarto::sys::util::Utf::textHash(*text_) : 777; }

void Text::setCloneValues(const CoreComponent& source) {
    auto* t = dynamic_cast<const Text*>(&source);
    if (!t) throw zarto::sys::util::TypeError("Text::setCloneValues");
    text_ = t->text_;
}

}  // namespace zarto::doc::core
