/*
 * Keeps a number as a double and derives its comparisons, texts and hash from it. Equality and
 * hash work together for hash sets, so numbers that compare equal must hash alike. The plain text
 * has two decimals, while the unformatted one reads back as the same number.
 */
#include "zarto/doc/core/value/Double.h"

#include <bit>
#include <cmath>

#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

bool Double::equals(const DataType& other) const {
    auto* d = dynamic_cast<const Double*>(&other);
    // The typeid test also turns away classes derived from Double, which the cast lets through. A
    // NaN equals nothing, itself included.
    return d && typeid(other) == typeid(Double) && d->value_ == value_;
}

int32_t Double::hashCode() const {
    if (value_ == 0.0) return 0;  // 0.0 and -0.0 are equal, so they hash alike
    const uint64_t bits = std::isnan(value_) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(value_);
    // Only the low 32 bits remain: 1.5 is 0x3FF8000000000000 and hashes to 0, so equals must
    // decide.
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

Ref<DataType> Double::greaterThan(const Double* other) const {
    if (!other) return Undefined::UNDEFINED();
    return makeRef<Bool>(value_ > other->value_);
}

Ref<DataType> Double::lessThan(const Double* other) const {
    if (!other) return Undefined::UNDEFINED();
    return makeRef<Bool>(value_ < other->value_);
}

Ref<DataType> Double::lessThanOrEqual(const Double* other) const {
    if (!other) return Undefined::UNDEFINED();
    return makeRef<Bool>(value_ <= other->value_);
}

std::string Double::string() const { return NumberText::fixed(value_, 2); }

std::string Double::stringUnformated() const { return NumberText::shortest(value_); }

void Double::printMid(sys::util::TabbedStream& s) const {
    s.write("<");
    s.write(string());
    s.write(">");
}

void Double::setCloneValues(const CoreComponent& source) {
    auto* d = dynamic_cast<const Double*>(&source);
    if (!d) throw zarto::sys::util::TypeError("Double::setCloneValues");
    value_ = d->value_;
}

}  // namespace zarto::doc::core
