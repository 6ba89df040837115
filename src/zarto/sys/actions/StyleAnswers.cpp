#include "zarto/sys/actions/StyleAnswers.h"

#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::sys::actions {

namespace {
// Document state lives on its own thread: so does a refresh's.
constinit thread_local StyleAnswers* current = nullptr;
}  // namespace

StyleAnswers::StyleAnswers() : outer_(current) {
    if (!outer_) current = this;
}

StyleAnswers::~StyleAnswers() {
    if (current == this) current = nullptr;
}

const std::array<const doc::exec::TextStyleBasicExec*, StyleAnswers::textReaderCount>& StyleAnswers::textReaders() {
    static const TextReaders readers;
    static const auto all = std::apply(
        [](const auto&... r) { return std::array<const doc::exec::TextStyleBasicExec*, textReaderCount>{&r...}; },
        readers);
    return all;
}

std::optional<doc::core::StyleValuesSet> StyleAnswers::text(const Tooltip& tip, int32_t level, std::size_t index) {
    if (!current) return std::nullopt;
    for (const Kept& k : current->kept_)
        if (k.tip.get() == &tip && k.level == level) return k.sets[index];
    std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level);
    std::vector<doc::core::StyleValuesSet> sets =
        agent ? agent->styleSets(textReaders()) : std::vector<doc::core::StyleValuesSet>(textReaders().size());
    current->kept_.push_back({doc::core::Ref<const Tooltip>(&tip), level, std::move(sets)});
    return current->kept_.back().sets[index];
}

void StyleAnswers::forget() {
    if (current) current->kept_.clear();
}

}  // namespace zarto::sys::actions
