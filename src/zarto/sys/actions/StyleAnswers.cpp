/*
 * Keeps the style answers of one refresh, so that repeated questions do not walk the document
 * again. The outermost StyleAnswers on a thread registers itself as current, and the static
 * methods work on that one. text and graph find or make the entry for a tip and level, fill all
 * sets of their kind on the first question and then answer by index. With nothing open they answer
 * none.
 */
#include "zarto/sys/actions/StyleAnswers.h"

#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::sys::actions {

namespace {
// Document state lives on its own thread: so does a refresh's.
constinit thread_local StyleAnswers* current = nullptr;
// Only counts up, so a stamp is not used twice on a thread; the first is 1, which leaves 0 to mean
// none open.
constinit thread_local uint64_t lastStamp = 0;
}  // namespace

StyleAnswers::StyleAnswers() : outer_(current) {
    // A nested one registers nothing, so its destructor finds another object in current and leaves
    // it there.
    if (outer_) return;
    current = this;
    stamp_ = ++lastStamp;
}

StyleAnswers::~StyleAnswers() {
    if (current == this) current = nullptr;
}

const std::array<const doc::exec::TextStyleBasicExec*, StyleAnswers::textReaderCount>& StyleAnswers::textReaders() {
    // Static because the array below holds pointers into this tuple.
    static const TextReaders readers;
    static const auto all = std::apply(
        [](const auto&... r) { return std::array<const doc::exec::TextStyleBasicExec*, textReaderCount>{&r...}; },
        readers);
    return all;
}

// Callers check current first. The reference holds only until the list grows or is cleared.
StyleAnswers::Kept& StyleAnswers::keptFor(const Tooltip& tip, int32_t level) {
    for (Kept& k : current->kept_)
        if (k.tip.get() == &tip && k.level == level) return k;
    // Made before the entry goes in: the list may grow meanwhile.
    std::unique_ptr<AbsActionAgent> agent = tip.styleAgent(level);
    Kept& k = current->kept_.emplace_back();
    // Holding the tip by Ref keeps its address from passing to a new tip, which the search above
    // would mistake for this one.
    k.tip = doc::core::Ref<const Tooltip>(&tip);
    k.level = level;
    k.agent = std::move(agent);
    return k;
}

std::optional<doc::core::StyleValuesSet> StyleAnswers::text(const Tooltip& tip, int32_t level, std::size_t index) {
    if (!current) return std::nullopt;
    Kept& k = keptFor(tip, level);
    if (!k.textKept) {
        k.sets =
            k.agent ? k.agent->styleSets(textReaders()) : std::vector<doc::core::StyleValuesSet>(textReaders().size());
        k.textKept = true;
    }
    return k.sets[index];
}

const std::array<const doc::exec::GraphStyleBasicExec*, std::tuple_size_v<StyleAnswers::GraphReaders>>&
StyleAnswers::graphReaders() {
    static const GraphReaders readers;
    static const auto all = std::apply(
        [](const auto&... r) {
            return std::array<const doc::exec::GraphStyleBasicExec*, std::tuple_size_v<GraphReaders>>{&r...};
        },
        readers);
    return all;
}

std::optional<doc::core::StyleValuesSet> StyleAnswers::graph(const Tooltip& tip, int32_t level, std::size_t index) {
    if (!current) return std::nullopt;
    Kept& k = keptFor(tip, level);
    if (!k.graphKept) {
        // Gathered apart from the text answers, so a level asked only for text never pays for this
        // walk. Without an agent, empty sets keep the index valid.
        k.graphSets = k.agent ? k.agent->graphStyleSets(graphReaders())
                              : std::vector<doc::core::StyleValuesSet>(graphReaders().size());
        k.graphKept = true;
    }
    return k.graphSets[index];
}

void StyleAnswers::forget() {
    if (!current) return;
    current->kept_.clear();
    // A new stamp also outdates answers that others keep under the old one.
    current->stamp_ = ++lastStamp;
}

uint64_t StyleAnswers::stamp() { return current ? current->stamp_ : 0; }

}  // namespace zarto::sys::actions
