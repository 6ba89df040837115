/*
 * Reads style values off an agent's targets and passes finished operations to the undo stack.
 * Every target's values are merged into one StyleValuesSet per property, so a set speaks for the
 * whole selection. Null targets are skipped, as are those without a graphic style when a graphic
 * property is read.
 */
#include "zarto/sys/actions/AbsActionAgent.h"

#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::sys::actions {

using doc::core::StyleValuesSet;

void AbsActionAgent::record(Tooltip& tip, doc::core::Ref<op::core::Operation> composite) {
    if (op::core::OperationsManager* manager = tip.opMan()) manager->exec(std::move(composite));
}

StyleValuesSet AbsActionAgent::styleSet(const doc::exec::TextStyleBasicExec& state) const {
    StyleValuesSet values;
    for (const auto& target : targets_)
        if (target) values.addAll(state.exec(*target));
    return values;
}

// Goes through the virtual styleSet once per reader, so a subclass that overrides only styleSet
// gets matching answers here too.
std::vector<StyleValuesSet> AbsActionAgent::styleSets(
    std::span<const doc::exec::TextStyleBasicExec* const> readers) const {
    std::vector<StyleValuesSet> sets;
    sets.reserve(readers.size());
    for (const auto* r : readers) sets.push_back(styleSet(*r));
    return sets;
}

StyleValuesSet AbsActionAgent::styleSet(const doc::exec::GraphStyleBasicExec& state) const {
    StyleValuesSet values;
    for (const auto& target : targets_)
        if (auto* holder = dynamic_cast<const doc::core::GraphStyleI*>(target.get()))
            values.addAll(state.exec(*holder));
    return values;
}

std::vector<StyleValuesSet> AbsActionAgent::graphStyleSets(
    std::span<const doc::exec::GraphStyleBasicExec* const> readers) const {
    // Sized rather than reserved: without targets each reader still has its own, empty set at its
    // index.
    std::vector<StyleValuesSet> sets(readers.size());
    for (const auto& target : targets_)
        if (auto* holder = dynamic_cast<const doc::core::GraphStyleI*>(target.get()))
            for (std::size_t i = 0; i < readers.size(); ++i) sets[i].addAll(readers[i]->exec(*holder));
    return sets;
}

}  // namespace zarto::sys::actions
