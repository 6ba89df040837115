#pragma once
// The style agent of the paragraphs of a text selection: it sets the
// paragraph tokens' styles and reflows the selection's text. It keeps the
// selection it was made for and works on it, whatever tip a command names.
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StyleParagActionAgent : public sys::actions::AbsActionAgent {
public:
    StyleParagActionAgent(const std::vector<doc::core::ParagToken*>& parags, TextSelection& selection);
    ~StyleParagActionAgent() override;

    void execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip& tip, bool relayout,
                                 bool cache) override;
    std::string_view shortName() const override { return "StyleParagActionAgent"; }

private:
    doc::core::Ref<TextSelection> selection_;
};

}  // namespace zarto::tool::sel
