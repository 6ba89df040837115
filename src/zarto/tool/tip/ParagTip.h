#pragma once
// The caret tip of a text selection: active while its two ends meet. It
// builds the typing and paste edits.
#include "zarto/tool/tip/TextTip.h"

namespace zarto::tool::tip {

class ParagTip : public TextTip {
public:
    ParagTip() = default;

    std::string_view shortName() const override { return "ParagTip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<ParagTip>(); }
};

}  // namespace zarto::tool::tip
