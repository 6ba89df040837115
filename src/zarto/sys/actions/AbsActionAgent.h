#pragma once
// The style action agent: it knows the elements a style change applies to
// (the selected books, pages or parts, or the text at the caret or in a
// range), gathers the current values of one property over them and turns a
// style change into undoable style operations on them. A tip answers the
// agent of its selection (Tooltip::styleAgent).
#include <concepts>
#include <memory>
#include <span>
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
// an agent. derive answers none for a style the deriver does not take. A
// change owns its deriver and value, and a copy owns its own: an operation
// that derives again on every redo keeps a copy, never the command's.
class StyleChange {
public:
    virtual ~StyleChange() = default;
    virtual doc::core::Ref<const doc::core::Style> derive(const doc::core::Style& current) const = 0;
};
class GraphStyleChange : public StyleChange {
public:
    virtual std::unique_ptr<GraphStyleChange> copy() const = 0;
};
class TextStyleChange : public StyleChange {
public:
    virtual std::unique_ptr<TextStyleChange> copy() const = 0;
};

template <class Deriver, class Family>
class BoundStyleChange final : public Family {
public:
    // Derivers hold nothing, so the change makes its own.
    BoundStyleChange(const Deriver&, typename Deriver::Arg value) : value_(value) {}
    doc::core::Ref<const doc::core::Style> derive(const doc::core::Style& current) const override {
        auto* style = dynamic_cast<const typename Deriver::StyleType*>(&current);
        if (!style) return nullptr;
        return deriver_.exec(*style, value_);
    }
    std::unique_ptr<Family> copy() const override { return std::make_unique<BoundStyleChange>(deriver_, value_); }

private:
    Deriver deriver_;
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

    // A list of elements of one kind as targets, in its order.
    template <class T>
    static Targets asTargets(const std::vector<doc::core::Ref<T>>& elements) {
        return Targets(elements.begin(), elements.end());
    }
    template <class T>
    static Targets asTargets(const std::vector<T*>& elements) {
        Targets targets;
        targets.reserve(elements.size());
        for (T* e : elements) targets.emplace_back(e);
        return targets;
    }

    // The changes: an agent ignores a change that does not fit its targets.
    virtual void execGraphStylePageOperations(const GraphStyleChange& change, Tooltip& tip) {}
    virtual void execGraphStylePartOperations(const GraphStyleChange& change, Tooltip& tip, bool relayout) {}
    virtual void execTextStyleOperations(const TextStyleChange& change, Tooltip& tip, bool relayout, bool cache) {}
    // The values of one property over the targets, in target order: empty
    // without targets. Graphic readers skip targets without a graphic style.
    virtual doc::core::StyleValuesSet styleSet(const doc::exec::TextStyleBasicExec& state) const;
    virtual doc::core::StyleValuesSet styleSet(const doc::exec::GraphStyleBasicExec& state) const;
    // The values of several text properties, in reader order: each as
    // styleSet answers it.
    virtual std::vector<doc::core::StyleValuesSet> styleSets(
        std::span<const doc::exec::TextStyleBasicExec* const> readers) const;
    // The values of several graphic properties, in reader order, each as
    // styleSet answers it: each target is asked its graphic style once.
    std::vector<doc::core::StyleValuesSet> graphStyleSets(
        std::span<const doc::exec::GraphStyleBasicExec* const> readers) const;

protected:
    // Executes and records the composite on the tip's undo stack; nothing
    // without one (no package).
    static void record(Tooltip& tip, doc::core::Ref<op::core::Operation> composite);

private:
    Targets targets_;
};

}  // namespace zarto::sys::actions
