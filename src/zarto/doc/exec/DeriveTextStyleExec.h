#pragma once
// Derivers of text, paragraph and cell styles. They go through the styles'
// virtual derive operations, so the result is of the class derived from: a
// cell style gives a cell style, a fragment style a fragment style.
#include <cstdint>
#include <optional>
#include <string>

#include "zarto/doc/core/ParagStyle.h"
#include "zarto/doc/core/TextStyle.h"
#include "zarto/doc/exec/AbsDeriveExec.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::exec {

class DeriveTextStyleExec : public AbsDeriveExec {
protected:
    DeriveTextStyleExec() = default;
};

// By the style taken and the kind of value: paragraph values take a paragraph
// or cell style, character values any text style.
using DeriveParagCodeExec = DeriveExecOf<DeriveTextStyleExec, core::ParagStyle, int32_t>;
using DeriveParagNumberExec = DeriveExecOf<DeriveTextStyleExec, core::ParagStyle, double>;
using DeriveTextNumberExec = DeriveExecOf<DeriveTextStyleExec, core::TextStyle, double>;
using DeriveTextColorExec = DeriveExecOf<DeriveTextStyleExec, core::TextStyle, std::optional<supp::ZrtColor>>;
using DeriveTextNameExec = DeriveExecOf<DeriveTextStyleExec, core::TextStyle, std::string>;

class AlignTextHorzExec final : public DeriveParagCodeExec {
public:
    core::Ref<const core::ParagStyle> exec(const core::ParagStyle& style, int32_t code) const override {
        return style.deriveAlignmentHorz(code);
    }
};

// Only a cell style has a vertical alignment: a paragraph style gives none.
class AlignTextVertExec final : public DeriveParagCodeExec {
public:
    core::Ref<const core::ParagStyle> exec(const core::ParagStyle& style, int32_t code) const override {
        // What comes back is a cell style or nothing.
        return core::refCast<const core::ParagStyle>(style.deriveAlignmentVert(code));
    }
};

class CharSpaceStyleExec final : public DeriveTextNumberExec {
public:
    core::Ref<const core::TextStyle> exec(const core::TextStyle& style, double points) const override {
        return style.deriveCharSpace(points);
    }
};

// No colour makes the font colour unset.
class FontColorStyleExec final : public DeriveTextColorExec {
public:
    core::Ref<const core::TextStyle> exec(const core::TextStyle& style,
                                          const std::optional<supp::ZrtColor>& color) const override {
        return style.deriveFontColor(color);
    }
};

class FontNameStyleExec final : public DeriveTextNameExec {
public:
    core::Ref<const core::TextStyle> exec(const core::TextStyle& style, const std::string& name) const override {
        return style.deriveFontName(name);
    }
};

class FontSizeStyleExec final : public DeriveTextNumberExec {
public:
    core::Ref<const core::TextStyle> exec(const core::TextStyle& style, double points) const override {
        return style.deriveFontSize(points);
    }
};

class LineSpaceStyleExec final : public DeriveParagNumberExec {
public:
    core::Ref<const core::ParagStyle> exec(const core::ParagStyle& style, double points) const override {
        return style.deriveLineSpace(points);
    }
};

class WordSpaceStyleExec final : public DeriveTextNumberExec {
public:
    core::Ref<const core::TextStyle> exec(const core::TextStyle& style, double points) const override {
        return style.deriveWordSpace(points);
    }
};

}  // namespace zarto::doc::exec
