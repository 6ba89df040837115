#pragma once
// The style of parts that have no graphic style of their own (groups, radio
// groups, the selection's transient groups). There is exactly one.
#include "zarto/doc/core/style/Style.h"

namespace zarto::doc::core {

class NullStyle final : public Style {
public:
    static const Ref<const NullStyle>& instance();

    NullStyle(const NullStyle&) = delete;
    NullStyle& operator=(const NullStyle&) = delete;

    // Identity: the one instance equals only itself.
    bool equals(const Style& other) const override { return this == &other; }
    int32_t hashCode() const override;
    Ref<const Style> getExistingStyle() const override { return instance(); }
    // There is nothing to copy: a copy of a group shares the one instance.
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    NullStyle() = default;
};

}  // namespace zarto::doc::core
