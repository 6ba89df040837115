#include "zarto/doc/core/value/Expression.h"

#include <algorithm>

#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

using zarto::sys::util::Utf;

Ref<DataType> Expression::eval() const {
    if (!book()) return makeRef<Text>("");
    // The formula language is not built yet: inside a book every formula is
    // undefined for now.
    return Undefined::UNDEFINED();
}

bool Expression::equals(const DataType& other) const {
    if (typeid(other) != typeid(Expression)) return false;
    return static_cast<const Expression&>(other).text_ == text_;
}

int32_t Expression::hashCode() const { return text_ ? Utf::textHash(*text_) : 777; }

int32_t Expression::compareTo(const CoreComponent& other) const {
    auto* e = dynamic_cast<const Expression*>(&other);
    if (!e) return 0;
    const std::u16string a = Utf::toUtf16(text_.value_or(""));
    const std::u16string b = Utf::toUtf16(e->text_.value_or(""));
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]);
    return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
}

void Expression::printMid(sys::util::TabbedStream& s) const {
    s.write("<");
    s.write(text_.value_or(""));
    s.write(":");
    s.write(string());
    s.write(">");
}

void Expression::setCloneValues(const CoreComponent& source) {
    auto* e = dynamic_cast<const Expression*>(&source);
    if (!e) throw zarto::sys::util::TypeError("Expression::setCloneValues");
    text_ = e->text_;
}

}  // namespace zarto::doc::core
