#pragma once
// A marker an edit puts where it cut the text, one at each end of the range it
// works on: no width, no characters and no caret position, so while it stands
// in a line it changes neither the layout nor any count of characters. It
// stands in a line only while the edit runs; it is never written, copied or
// painted.
#include <string>

#include "zarto/doc/core/text/VisibleToken.h"

namespace zarto::doc::core {

class SeparatorToken : public VisibleToken {
public:
    // With the all-unset paragraph style and the label "Split".
    SeparatorToken();

    const std::string& label() const { return label_; }
    bool isSeparator() const override { return true; }
    int32_t length() const override { return 0; }
    std::u16string string() const override { return std::u16string(); }
    Ref<VisibleToken> subToken(int32_t, int32_t) override { return nullptr; }
    const DocElement* parentStyle() const override { return nullptr; }
    Ref<const TextStyle> nullStyle() const override;
    // Its style cannot be changed.
    void textStyle33(Ref<const Style>) {}

    double wPSpaceDyna() const override { return 0.0; }
    double wPSpaceDyna(const Cell&) const override { return 0.0; }
    double wPSpacePJustifyDyna() const override { return 0.0; }
    double locToPixDispToForm(int32_t, sys::central::AbsGraphicContext&) const override { return 0.0; }
    // Keeps its first, empty rectangle.
    void setMetrics() override {}
    void setMetricsPropagate() override {}
    void cachePropagate() override {}
    void cacheSelf() override {}

    // A reference never rests here: it is passed on as by a pad, or left alone.
    bool canLeftKey(const TokenRef&) const override { return false; }
    bool canRightKey(const TokenRef&) const override { return false; }
    bool refOnLeftEdge(const TokenRef&) const override { return false; }
    bool refOnRightEdge(const TokenRef&) const override { return false; }
    void enterLeftChar(TokenRef&, int32_t) override {}
    void enterRightChar(TokenRef&, int32_t) override {}
    void enterLeftCursor(TokenRef& ref, int32_t n) override;
    void enterRightCursor(TokenRef& ref, int32_t n) override;
    void leftCursor(TokenRef&) override {}
    void rightCursor(TokenRef&) override {}
    void upCursor(TokenRef&, TokenRef&) override {}
    void downCursor(TokenRef&, TokenRef&) override {}
    void charToCursor(TokenRef&) override {}
    void takeCursorAtFormat(TokenRef&, double, double) override {}
    void takeCursorAtLineFormat(TokenRef&, double) override {}
    void leftChar(TokenRef& ref) override;
    void rightChar(TokenRef& ref) override;

    Ref<TokenGroup> group() override;
    // Fits only where nothing but paragraph tokens stands around it.
    bool hasRoom() const override;
    // Goes in before the token without measuring.
    void insertYourselfBefore(AbsToken& before, AbsLine& line) override;

    // Never painted: it has no rectangle.
    void paint(sys::central::AbsGraphicContext&, const RectDouble&) override {}

    std::string_view shortName() const override { return "SeparatorToken"; }
    // "**SEP**[" label "]".
    std::string_view tinyName() const override { return tinyName_; }
    // Never copied.
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string label_;
    std::string tinyName_;
};

}  // namespace zarto::doc::core
