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

StyleValuesSet AbsActionAgent::styleSet(const doc::exec::GraphStyleBasicExec& state) const {
    StyleValuesSet values;
    for (const auto& target : targets_)
        if (auto* holder = dynamic_cast<const doc::core::GraphStyleI*>(target.get()))
            values.addAll(state.exec(*holder));
    return values;
}

}  // namespace zarto::sys::actions
