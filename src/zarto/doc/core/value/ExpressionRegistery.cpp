/*
 * Resolves names to holders and tracks which formulas depend on which names. Named holders go into
 * names_, sorted by rank under each name, so that the last one answers holderNamed. Formula
 * holders go into expressions_, and their first entry also fills formulas_ and dependants_, which
 * removeExpression clears again by the same stored names. The two halves are filled separately, so
 * a named holder with a formula has to join both. The pointers are not owned, so a holder must
 * leave before it is destroyed.
 */
#include "zarto/doc/core/value/ExpressionRegistery.h"

#include <algorithm>
#include <atomic>

#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/exp/Parser.h"
#include "zarto/sys/util/NumberText.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

namespace {
std::atomic<uint64_t> registries{0};
}  // namespace

// The number counts up from 1 and, unlike an address, does not come back after a registry is gone,
// so a place noted in one registry is not taken for a place in a later one.
ExpressionRegistery::ExpressionRegistery() : serial_(++registries) {}

void ExpressionRegistery::addNamed(ValueHolder* holder) {
    if (!holder->hasName()) return;
    Registrations& under = names_[holder->name()];
    ValueHolder::Place& place = holder->place_;
    // A holder's former rank, unless it stands there still (registered twice).
    const bool former =
        place.registry == serial_ && place.rank != 0 &&
        std::none_of(under.begin(), under.end(), [&place](const Registration& r) { return r.rank == place.rank; });
    // Ranks start at 1, so rank 0 can mean no place. With A at 1 and B at 2 under one name, A
    // leaves and returns with rank 1, is moved before B, and B keeps the name.
    const uint64_t rank = former ? place.rank : ++lastRank_;
    place = {serial_, rank};
    under.push_back({rank, holder});
    // Nearly always the last already; otherwise into its place by rank.
    auto at = std::upper_bound(under.begin(), under.end() - 1, rank,
                               [](uint64_t r, const Registration& e) { return r < e.rank; });
    std::rotate(at, under.end() - 1, under.end());
}

// The holder must still bear the name it was registered under, since the lookup uses its current
// name.
void ExpressionRegistery::removeNamed(ValueHolder* holder) {
    if (!holder->hasName()) return;
    auto it = names_.find(holder->name());
    if (it == names_.end()) return;
    Registrations& under = it->second;
    auto at = std::find_if(under.begin(), under.end(), [holder](const Registration& r) { return r.holder == holder; });
    if (at == under.end()) return;
    // The rank is noted before the entry goes, so that addNamed can restore the position.
    holder->place_ = {serial_, at->rank};
    std::move(at + 1, under.end(), at);
    under.pop_back();
    // An empty list must not stay, because holderNamed and toString read its last entry unchecked.
    if (under.empty()) names_.erase(it);
}

std::vector<ValueHolder*> ExpressionRegistery::order() const {
    std::vector<Registration> all;
    for (const auto& [name, under] : names_) all.insert(all.end(), under.begin(), under.end());
    std::sort(all.begin(), all.end(), [](const Registration& a, const Registration& b) { return a.rank < b.rank; });
    std::vector<ValueHolder*> holders;
    holders.reserve(all.size());
    for (const Registration& r : all) holders.push_back(r.holder);
    return holders;
}

void ExpressionRegistery::reserve(size_t holders) {
    names_.reserve(names_.size() + holders);
    expressions_.reserve(expressions_.size() + holders);
    formulas_.reserve(formulas_.size() + holders);
}

// The result is a shared pointer of its own, so the tree outlives a later change of the holder's
// value.
std::shared_ptr<const exp::ParsedFormula> ExpressionRegistery::parsedOf(const ValueHolder& holder) {
    Ref<DataType> v = holder.value();
    if (!v || !v->isExpression()) return nullptr;
    // A formula that does not parse depends on nothing.
    return static_cast<const Expression&>(*v).parsed();
}

const std::vector<std::string>& ExpressionRegistery::Formula::names() const {
    static const std::vector<std::string> none;
    return parsed ? parsed->names : none;
}

void ExpressionRegistery::addExpression(ValueHolder* holder) {
    // The formula table answers for the list: a holder listed has an entry.
    // The list then makes no index while it is only appended to.
    auto [at, added] = formulas_.try_emplace(holder);
    expressions_.append(holder);
    // A repeated entry lengthens only the list; a second round would put the holder twice under
    // each name.
    if (!added) return;
    Formula& f = at->second;
    f.parsed = parsedOf(*holder);
    for (const std::string& name : f.names()) dependants_[name].push_back(holder);
}

void ExpressionRegistery::removeExpression(ValueHolder* holder) {
    // Names are released only with the last occurrence, as a holder listed twice still depends on
    // them.
    if (!expressions_.removeFirst(holder) || expressions_.contains(holder)) return;
    auto it = formulas_.find(holder);
    if (it == formulas_.end()) return;
    // These are the names stored on joining, so the right lists are cleaned even if the holder's
    // formula has changed since.
    for (const std::string& name : it->second.names()) {
        auto d = dependants_.find(name);
        if (d == dependants_.end()) continue;
        std::vector<ValueHolder*>& list = d->second;
        if (auto at = std::find(list.begin(), list.end(), holder); at != list.end()) list.erase(at);
        // hasDependants tests only whether the map is empty, so no name may stay with an empty
        // list.
        if (list.empty()) dependants_.erase(d);
    }
    formulas_.erase(it);
}

ValueHolder* ExpressionRegistery::holderNamed(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second.back().holder;
}

bool ExpressionRegistery::hasExpression(const ValueHolder* holder) const { return formulas_.contains(holder); }

const std::vector<ValueHolder*>& ExpressionRegistery::dependantsOf(const std::string& name) const {
    static const std::vector<ValueHolder*> none;
    auto it = dependants_.find(name);
    return it == dependants_.end() ? none : it->second;
}

namespace {
const char* const NAMES_MAP = "******************************** Names Map ********************************";
const char* const NAMES_IN_ORDER = "******************************** Names in order ********************************";
const char* const EXPRESSIONS = "******************************** Expressions ********************************";

// printf "%-ns": left-aligned, padded to the width in characters, never cut.
void writePadded(sys::util::TabbedStream& s, const std::string& text, size_t width) {
    s.write(text);
    // The width counts 16-bit units, not UTF-8 bytes: a precomposed é takes two bytes but one
    // unit, so at width 3 it gets two spaces.
    const size_t length = sys::util::Utf::toUtf16(text).size();
    if (length < width) s.write(std::string(width - length, ' '));
}

void writeCR(sys::util::TabbedStream& s) { s.write(std::string_view(&sys::util::TabbedStream::CR, 1)); }

const ZrtObj* asObject(const ValueHolder* holder) { return dynamic_cast<const ZrtObj*>(holder); }
}  // namespace

void ExpressionRegistery::toString(sys::util::TabbedStream& s) const {
    s.writeCR(NAMES_MAP);
    // Ascending by 16-bit character codes, as the names compare elsewhere.
    std::vector<std::pair<std::u16string, const std::pair<const std::string, Registrations>*>> sorted;
    sorted.reserve(names_.size());
    for (const auto& entry : names_) sorted.emplace_back(sys::util::Utf::toUtf16(entry.first), &entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int64_t n = 0;
    for (const auto& [key, entry] : sorted) {
        writePadded(s, sys::util::NumberText::intText(n++), 3);
        writePadded(s, entry->first, 16);
        if (const ZrtObj* o = asObject(entry->second.back().holder)) {
            o->printPre(s);
            o->printMid(s);
        }
        writeCR(s);
    }

    s.writeCR(NAMES_IN_ORDER);
    n = 0;
    for (ValueHolder* h : order()) {
        // The skip comes before n++, so the numbers run without gaps. Holders outranked under
        // their name appear here too, unlike in the names map.
        if (!h->holdsExpression()) continue;
        writePadded(s, sys::util::NumberText::intText(n++), 3);
        writePadded(s, h->name(), 16);
        if (const ZrtObj* o = asObject(h)) o->printMid(s);
        writeCR(s);
    }

    s.writeCR(EXPRESSIONS);
    n = 0;
    for (ValueHolder* h : expressions_) {
        Ref<DataType> v = h->value();
        if (!v || !v->isExpression()) continue;
        writePadded(s, sys::util::NumberText::intText(n++), 3);
        writePadded(s, h->name(), 16);
        writePadded(s, v->rawString(), 16);
        writeCR(s);
    }
}

}  // namespace zarto::doc::core
