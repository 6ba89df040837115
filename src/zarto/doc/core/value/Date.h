#pragma once
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// The date value; it holds no clock reading. Log entries carry one.
class Date : public DataType {
public:
    std::string string() const override { return ""; }
    Ref<CoreComponent> newClone() const override { return makeRef<Date>(); }
};

}  // namespace zarto::doc::core
