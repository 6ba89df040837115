#pragma once
// A token that is painted as glyphs: a text in a named font of a size in points.
#include <string>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/doc/core/text/GlyphTextI.h"

namespace zartofx::test {

class GlyphToken : public zarto::doc::core::AbsToken, public zarto::doc::core::GlyphTextI {
public:
    GlyphToken(std::u16string text, std::string font, double points)
        : text_(std::move(text)), font_(std::move(font)), points_(points) {}
    std::u16string string() const override { return text_; }
    std::string fontNameInherited() const override { return font_; }
    double fontSizeInherited() const override { return points_; }
    // Never a caret target in these checks.
    void enterLeftCursor(zarto::doc::core::TokenRef&, int32_t) override {}
    void enterRightCursor(zarto::doc::core::TokenRef&, int32_t) override {}
    void enterRightChar(zarto::doc::core::TokenRef&, int32_t) override {}
    void takeCursorAtFormat(zarto::doc::core::TokenRef&, double, double) override {}
    void takeCursorAtLineFormat(zarto::doc::core::TokenRef&, double) override {}
    bool isVisibleToken() const override { return false; }
    zarto::doc::core::Ref<zarto::doc::core::CoreComponent> newClone() const override {
        return zarto::doc::core::makeRef<GlyphToken>(text_, font_, points_);
    }

private:
    std::u16string text_;
    std::string font_;
    double points_;
};

}  // namespace zartofx::test
