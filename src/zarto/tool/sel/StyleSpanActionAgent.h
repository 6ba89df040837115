#pragma once
// The style agent of the selected run of a text selection: its change
// restyles the run's characters, its values are those of the tokens the run
// covers. It keeps the selection it was made for and works on it, whatever
// tip a command names.
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::tool::sel {

class StyleSpanActionAgent : public sys::actions::AbsActionAgent {
public:
    explicit StyleSpanActionAgent(TextSelection& selection);
    ~StyleSpanActionAgent() override;

    void execTextStyleOperations(const sys::actions::TextStyleChange& change, sys::actions::Tooltip& tip, bool relayout,
                                 bool cache) override;
    // The values of the tokens from the first end to the last: a token the
    // run only touches at its edge gives none; a collapsed run none at all.
    using AbsActionAgent::styleSet;
    doc::core::StyleValuesSet styleSet(const doc::exec::TextStyleBasicExec& state) const override;
    // All of them in one walk over the tokens, for readers of the tokens'
    // style values: a token whose style and kind were met already is skipped.
    // The last answers are kept while no text anywhere changes.
    std::vector<doc::core::StyleValuesSet> styleSets(
        std::span<const doc::exec::TextStyleBasicExec* const> readers) const override;
    std::string_view shortName() const override { return "StyleSpanActionAgent"; }

private:
    // The tokens from the first end to the last: [first, stop).
    std::pair<doc::core::VisibleToken*, doc::core::VisibleToken*> tokens() const;

    doc::core::Ref<TextSelection> selection_;
};

}  // namespace zarto::tool::sel
