#pragma once
// The range tip of a text selection: active while its ends are apart. It
// builds the delete, backspace and cut edits.
#include "zarto/tool/tip/TextTip.h"

namespace zarto::tool::tip {

class SpanTip : public TextTip {
public:
    SpanTip() = default;

    std::string_view shortName() const override { return "SpanTip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<SpanTip>(); }
};

}  // namespace zarto::tool::tip
