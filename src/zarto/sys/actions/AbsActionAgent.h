#pragma once
// The style action agent: it knows the elements a style change applies to
// (the selected books, pages or parts, or the text at the caret or in a
// range), gathers the current values of one property over them and turns a
// style change into undoable style operations on them. A tip answers the
// agent of its selection (Tooltip::styleAgent).
#include <concepts>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/style/Style.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/core/tree/DocComposite.h"
#include "zarto/doc/exec/AbsStyleBasicExec.h"
#include "zarto/doc/exec/DeriveGraphStyleExec.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"

namespace zarto::sys::actions {

// A deriver bound to the value it puts in place: what a style command hands
// an agent. derive answers none for a style the deriver does not take.
class StyleChange {
public:
    virtual ~StyleChange() = default;
    virtual doc::core::Ref<const doc::core::Style> derive(const doc::core::Style& current) const = 0;
};
class GraphStyleChange : public StyleChange {};
class TextStyleChange : public StyleChange {};

template <class Deriver, class Family>
class BoundStyleChange final : public Family {
public:
    BoundStyleChange(const Deriver& deriver, typename Deriver::Arg value) : deriver_(deriver), value_(value) {}
    doc::core::Ref<const doc::core::Style> derive(const doc::core::Style& current) const override {
        auto* style = dynamic_cast<const typename Deriver::StyleType*>(&current);
        if (!style) return nullptr;
        return deriver_.exec(*style, value_);
    }

private:
    const Deriver& deriver_;  // derivers hold nothing; the caller's outlives the change
    std::remove_cvref_t<typename Deriver::Arg> value_;
};

template <std::derived_from<doc::exec::DeriveGraphStyleExec> Deriver>
BoundStyleChange<Deriver, GraphStyleChange> bindChange(const Deriver& deriver, typename Deriver::Arg value) {
    return {deriver, value};
}
template <std::derived_from<doc::exec::DeriveTextStyleExec> Deriver>
BoundStyleChange<Deriver, TextStyleChange> bindChange(const Deriver& deriver, typename Deriver::Arg value) {
    return {deriver, value};
}

class AbsActionAgent : public doc::core::ZrtObj {
public:
    using Targets = std::vector<doc::core::Ref<doc::core::DocComposite>>;

    explicit AbsActionAgent(Targets targets) : targets_(std::move(targets)) {}

    const Targets& targets() const { return targets_; }

    // The changes: an agent ignores a change that does not fit its targets.
    virtual void execGraphStylePageOperations(const GraphStyleChange& change, Tooltip& tip) {}
    virtual void execGraphStylePartOperations(const GraphStyleChange& change, Tooltip& tip, bool relayout) {}
    virtual void execTextStyleOperations(const TextStyleChange& change, Tooltip& tip, bool relayout, bool cache) {}
    // The values of one property over the targets, in target order: empty
    // without targets. Graphic readers skip targets without a graphic style.
    virtual doc::core::StyleValuesSet styleSet(const doc::exec::TextStyleBasicExec& state) const;
    virtual doc::core::StyleValuesSet styleSet(const doc::exec::GraphStyleBasicExec& state) const;

private:
    Targets targets_;
};

}  // namespace zarto::sys::actions
