#pragma once
// Stand-ins for the style functor and enabling predicate tests: a text token
// that answers the character queries from its fragment style, a predicate
// that counts how often it is asked, and a user-actions facade of plain flags
// that counts its questions.
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/doc/exec/AbsExec.h"

namespace zarto::test {

class StyledToken : public doc::core::DocElement {
public:
    explicit StyledToken(doc::core::Ref<const doc::core::FragmentStyle> style) : style(std::move(style)) {}

    doc::core::StyleValuesSet charSpaceSet() const override { return style->charSpaceSet(); }
    doc::core::StyleValuesSet fontColorSet() const override { return style->fontColorSet(); }
    doc::core::StyleValuesSet fontNameSet() const override { return style->fontNameSet(); }
    doc::core::StyleValuesSet fontSizeSet() const override { return style->fontSizeSet(); }
    doc::core::StyleValuesSet wordSpaceSet() const override { return style->wordSpaceSet(); }
    bool isToken() const override { return true; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<StyledToken>(doc::core::FragmentStyle::nullStyle());
    }

    doc::core::Ref<const doc::core::FragmentStyle> style;
};

class CountingPredicate : public doc::exec::AbsPredicateExec {
public:
    explicit CountingPredicate(bool answer) : answer(answer) {}
    bool exec() const override {
        ++calls;
        return answer;
    }

    bool answer;
    mutable int calls = 0;
};

class StandInUserActions : public app::inter::UserActions_I {
public:
    bool bookOpen() const override { return ask(book); }
    bool atLeastOneCellSelected() const override { return ask(cell); }
    bool atLeastOneParagSelected() const override { return ask(parag); }
    bool atLeastOneSpanSelected() const override { return ask(span); }
    bool atLeastOnePartSelected() const override { return ask(part); }
    bool atLeastOnePageSelected() const override { return ask(page); }

    bool book = false, cell = false, parag = false, span = false, part = false, page = false;
    // Questions asked so far, of any kind.
    mutable int questions = 0;

private:
    bool ask(bool answer) const {
        ++questions;
        return answer;
    }
};

}  // namespace zarto::test
