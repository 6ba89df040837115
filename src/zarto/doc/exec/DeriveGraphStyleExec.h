#pragma once
// Derivers of graphic styles: the interned graphic style with the other three
// values of the given one. The page fill colour and opacity use the part
// derivers too.
#include <optional>

#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/exec/AbsDeriveExec.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::exec {

class DeriveGraphStyleExec : public AbsDeriveExec {
protected:
    DeriveGraphStyleExec() = default;
};

using DeriveGraphColorExec = DeriveExecOf<DeriveGraphStyleExec, core::GraphStyle, std::optional<supp::ZrtColor>>;
using DeriveGraphNumberExec = DeriveExecOf<DeriveGraphStyleExec, core::GraphStyle, double>;

// No colour makes the fill unset.
class DeriveFillColorPartExec final : public DeriveGraphColorExec {
public:
    core::Ref<const core::GraphStyle> exec(const core::GraphStyle& style,
                                           const std::optional<supp::ZrtColor>& color) const override {
        return core::GraphStyle::newGraphStyle(color, style.lineColor(), style.lineThickness(), style.opacity());
    }
};

// No colour makes the line colour unset.
class DeriveLineColorExec final : public DeriveGraphColorExec {
public:
    core::Ref<const core::GraphStyle> exec(const core::GraphStyle& style,
                                           const std::optional<supp::ZrtColor>& color) const override {
        return core::GraphStyle::newGraphStyle(style.fillColor(), color, style.lineThickness(), style.opacity());
    }
};

class DeriveLineThicknessExec final : public DeriveGraphNumberExec {
public:
    core::Ref<const core::GraphStyle> exec(const core::GraphStyle& style, double thickness) const override {
        return core::GraphStyle::newGraphStyle(style.fillColor(), style.lineColor(), thickness, style.opacity());
    }
};

class DeriveOpacityPartExec final : public DeriveGraphNumberExec {
public:
    core::Ref<const core::GraphStyle> exec(const core::GraphStyle& style, double opacity) const override {
        return core::GraphStyle::newGraphStyle(style.fillColor(), style.lineColor(), style.lineThickness(), opacity);
    }
};

}  // namespace zarto::doc::exec
