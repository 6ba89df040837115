/*
 * Builds the indented debug text of an object tree and the class labels shown in it. A dump runs
 * from toString through print, which writes the object's own line and then hands the same stream
 * to its children, with virtual hooks filling in the details. Labels come from the runtime type
 * through a process-wide table under a lock, fronted by a list for each thread.
 */
#include "zarto/doc/core/object/ZrtObj.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/NeverDestroyed.h"

namespace zarto::doc::core {

std::string_view className(const std::type_info& type) {
    // Labels are asked for on every stack level a block pushes: a small
    // per-thread list answers without the lock once a class has been seen.
    thread_local std::vector<std::pair<const std::type_info*, std::string_view>> seen;
    // Compares addresses only; an equal type with a second type_info object just misses here and
    // is found in the map.
    for (const auto& [t, name] : seen)
        if (t == &type) return name;
    static std::mutex mutex;
    // Never destroyed: labels are handed out as views for the program's life.
    static sys::util::NeverDestroyed<std::unordered_map<std::type_index, std::string>> namesHolder;
    auto& names = namesHolder.get();
    std::lock_guard lock(mutex);
    auto it = names.find(type);
    if (it != names.end()) {
        seen.emplace_back(&type, it->second);
        return it->second;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw type name serves as the label.
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments and the namespace.
    if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
    // Must follow the cut at '<': "a::Box<b::Item>" becomes "a::Box", then "Box"; the other way
    // round would leave "Item>".
    if (auto colons = full.rfind("::"); colons != std::string::npos) full.erase(0, colons + 2);
    // Map nodes stay put on rehash, so views of the stored string remain valid as names are added.
    std::string_view name = names.emplace(type, std::move(full)).first->second;
    seen.emplace_back(&type, name);
    return name;
}

std::string ZrtObj::toString() const {
    sys::util::TabbedStream s;
    toString(s);
    return s.toString();
}

void ZrtObj::print(sys::util::TabbedStream& s) const {
    printLineCR(s);
    printChildren(s);
}

void ZrtObj::printLineCR(sys::util::TabbedStream& s) const {
    s.tab();
    printLine(s);
    s.write(std::string_view(&sys::util::TabbedStream::CR, 1));
}

void ZrtObj::printLine(sys::util::TabbedStream& s) const {
    printPre(s);
    printTinyName(s);
    printOID(s);
    printMid(s);
    printBoundary(s);
    printPost(s);
}

void ZrtObj::printTinyName(sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(tinyName());
    s.write("]");
}

std::string_view ZrtObj::shortName() const { return className(typeid(*this)); }

void ZrtObj::printToConsole() const { sys::util::AbsLogger::streamLogger().log(toString()); }

}  // namespace zarto::doc::core
