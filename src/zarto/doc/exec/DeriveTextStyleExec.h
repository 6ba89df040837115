#pragma once
// Derivers of text, paragraph and cell styles. They go through the styles'
// virtual derive operations, so the result is of the class derived from: a
// cell style gives a cell style, a fragment style a fragment style.
#include <cstdint>
#include <optional>
#include <string>

#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/style/TextStyle.h"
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

// A deriver that calls one derive operation of the style it is given.
template <class Form, auto Derive>
class TextDeriveExec : public Form {
public:
    core::Ref<const typename Form::StyleType> exec(const typename Form::StyleType& style,
                                                   typename Form::Arg value) const final {
        return (style.*Derive)(value);
    }
};

class AlignTextHorzExec final : public TextDeriveExec<DeriveParagCodeExec, &core::ParagStyle::deriveAlignmentHorz> {};

// Only a cell style has a vertical alignment: a paragraph style gives none.
class AlignTextVertExec final : public DeriveParagCodeExec {
public:
    core::Ref<const core::ParagStyle> exec(const core::ParagStyle& style, int32_t code) const override {
        // What comes back is a cell style or nothing.
        return core::refCast<const core::ParagStyle>(style.deriveAlignmentVert(code));
    }
};

class CharSpaceStyleExec final : public TextDeriveExec<DeriveTextNumberExec, &core::TextStyle::deriveCharSpace> {};
// No colour makes the font colour unset.
class FontColorStyleExec final : public TextDeriveExec<DeriveTextColorExec, &core::TextStyle::deriveFontColor> {};
class FontNameStyleExec final : public TextDeriveExec<DeriveTextNameExec, &core::TextStyle::deriveFontName> {};
class FontSizeStyleExec final : public TextDeriveExec<DeriveTextNumberExec, &core::TextStyle::deriveFontSize> {};
class LineSpaceStyleExec final : public TextDeriveExec<DeriveParagNumberExec, &core::ParagStyle::deriveLineSpace> {};
class WordSpaceStyleExec final : public TextDeriveExec<DeriveTextNumberExec, &core::TextStyle::deriveWordSpace> {};

}  // namespace zarto::doc::exec
