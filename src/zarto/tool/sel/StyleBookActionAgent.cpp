#include "zarto/tool/sel/StyleBookActionAgent.h"

namespace zarto::tool::sel {

namespace {
sys::actions::AbsActionAgent::Targets asTargets(const std::vector<doc::core::Ref<doc::core::CoreBook>>& books) {
    sys::actions::AbsActionAgent::Targets targets;
    targets.reserve(books.size());
    for (const auto& b : books) targets.emplace_back(b);
    return targets;
}
}  // namespace

StyleBookActionAgent::StyleBookActionAgent(const std::vector<doc::core::Ref<doc::core::CoreBook>>& books)
    : AbsActionAgent(asTargets(books)) {}

}  // namespace zarto::tool::sel
