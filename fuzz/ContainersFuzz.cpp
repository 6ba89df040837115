// The ordered list and the list with an active member, with live walks,
// against a plain model: arrays shared by the walks begun over them, a count
// of structural changes per array, and the rule that the active member is a
// member, and none exactly when there are no members.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "zarto/doc/core/container/ActiveComposite.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/sys/util/Errors.h"

#include "FuzzInput.h"

using namespace zarto::doc::core;
using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;

namespace {

// Aborts so that the fuzzer records the input as a crash; a plain return would let a mismatch pass
// unnoticed.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class Item : public Node {
public:
    Ref<CoreComponent> newClone() const override { return makeRef<Item>(); }
};

// The model of one child array. Its count goes up with each insertion or removal but not with a
// swap, and it never goes down, so a walk that has fallen behind can't become valid again.
struct Array {
    std::vector<Node*> items;
    uint64_t changes = 0;
};

// A real iterator beside its model. It shares ownership of the array it began over, which
// therefore outlives its replacement by removeAll. The walk is valid only while expected equals
// that array's count; last means something only while hasLast is set.
struct Walk {
    std::unique_ptr<ChildIterator> real;
    std::shared_ptr<Array> array;
    uint64_t expected;
    size_t cursor = 0;
    bool hasLast = false;
    size_t last = 0;
};

using zarto::fuzz::Input;

// Sets kind to 0 for no exception, 1 for a concurrent modification and 2 for an index out of
// range. An exception of another type passes through and ends the run.
template <class F>
bool throwsKind(F&& f, int& kind) {
    try {
        f();
    } catch (const ConcurrentModification&) {
        kind = 1;
        return true;
    } catch (const IndexOutOfRange&) {
        kind = 2;
        return true;
    }
    kind = 0;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each operation may add a member and is followed by a comparison of the whole list, so the
    // cost grows with the square of the input's length.
    if (size > 2048) return 0;
    Input in(data, size);
    const bool active = in.byte() & 1;
    Ref<ManyComposite> many = makeRef<ManyComposite>();
    Ref<ActiveComposite> act = makeRef<ActiveComposite>();
    CoreComposite& real = active ? static_cast<CoreComposite&>(*act) : *many;

    // The pool keeps the nodes alive for the raw pointers in the model. With only six of them, the
    // same node is soon added twice, which exercises the duplicate rules.
    std::vector<Ref<Node>> pool;
    for (int i = 0; i < 6; ++i) pool.push_back(makeRef<Item>());
    auto current = std::make_shared<Array>();
    Node* activeMember = nullptr;
    std::vector<Walk> walks;

    auto indexIn = [](const Array& a, const Node* n) {
        auto it = std::find(a.items.begin(), a.items.end(), n);
        return it == a.items.end() ? -1 : static_cast<int>(it - a.items.begin());
    };

    while (in.more()) {
        const uint8_t op = in.byte() % 10;
        Node* node = pool[in.byte() % pool.size()].get();
        const int index = in.byte() % 8;
        // Bound to the array current at the start of the operation. Once removeAll has replaced
        // current, this reference may dangle, so the checks after the switch read current instead.
        auto& items = current->items;
        int kind = 0;
        switch (op) {
            case 0:  // append
                real.add(Ref<Node>(node));
                items.push_back(node);
                ++current->changes;
                activeMember = node;
                break;
            case 1:  // insert; at or past the end appends
                real.add(index, Ref<Node>(node));
                items.insert(items.begin() + std::min<size_t>(static_cast<size_t>(index), items.size()), node);
                ++current->changes;
                activeMember = node;
                break;
            case 2: {  // remove the first identical entry
                const int i = indexIn(*current, node);
                real.remove(node);
                if (i >= 0) {
                    items.erase(items.begin() + i);
                    ++current->changes;
                    // The front takes over even if another copy of the node remains: [A, B, A]
                    // with A active becomes [B, A] with B active. Removal through a walk differs
                    // here.
                    if (activeMember == node) activeMember = items.empty() ? nullptr : items.front();
                }
                break;
            }
            case 3:  // removeAll installs a new array; walks keep the old one
                real.removeAll();
                // The old array's count stays as it was, so a walk that has given A from [A, B]
                // still gives B after removeAll.
                current = std::make_shared<Array>();
                activeMember = nullptr;
                break;
            case 4:  // a new walk
                walks.push_back({real.iter(), current, current->changes});
                break;
            case 5:
            case 6: {  // a step of a walk
                if (walks.empty()) break;
                Walk& w = walks[index % walks.size()];
                const bool changed = w.array->changes != w.expected;
                // A walk over a changed list claims to have a next child even at its end, so the
                // caller goes on to next() and gets the exception there.
                const bool hasNext = changed || w.cursor < w.array->items.size();
                if (w.real->hasNext() != hasNext) fail("hasNext differs");
                Ref<Node> got;
                const bool threw = throwsKind([&] { got = w.real->next(); }, kind);
                if (changed) {
                    if (kind != 1) fail("a walk over a changed list went on");
                } else if (w.cursor >= w.array->items.size()) {
                    if (kind != 2) fail("a finished walk gave a child");
                } else {
                    if (threw) fail("a walk failed unexpectedly");
                    if (got.get() != w.array->items[w.cursor]) fail("a walk gave the wrong child");
                    w.hasLast = true;
                    w.last = w.cursor++;
                }
                break;
            }
            case 7: {  // the walk removes the child it gave last
                if (walks.empty()) break;
                Walk& w = walks[index % walks.size()];
                const bool changed = w.array->changes != w.expected;
                // The change check comes before the question whether there is a child to remove: a
                // stale walk throws even if it has given nothing, while a valid one without a last
                // child does nothing.
                throwsKind([&] { w.real->remove(); }, kind);
                if (changed) {
                    if (kind != 1) fail("remove through a walk over a changed list");
                    break;
                }
                if (kind != 0) fail("remove through a walk failed");
                if (!w.hasLast) break;
                Node* gone = w.array->items[w.last];
                w.array->items.erase(w.array->items.begin() + static_cast<std::ptrdiff_t>(w.last));
                // This walk adopts the new count and stays valid; others over the same array are
                // now stale.
                w.expected = ++w.array->changes;
                // Steps back onto the gap. In [A, B, C] after B, last is 1 and cursor 2; removal
                // leaves [A, C] with cursor 1, so C comes next.
                w.cursor = w.last;
                w.hasLast = false;
                // Here the active member changes only when no copy of it is left. A walk over an
                // array already replaced can't disturb the active member, which is still in the
                // current one.
                if (active && activeMember == gone && indexIn(*current, gone) < 0)
                    activeMember = current->items.empty() ? nullptr : current->items.front();
                break;
            }
            case 8:  // activate (only the active list)
                if (!active) break;
                if (items.empty()) {
                    act->activate(Ref<Node>(node));
                    items.push_back(node);
                    ++current->changes;
                    activeMember = node;
                } else if (indexIn(*current, node) < 0) {
                    throwsKind([&] { act->activate(Ref<Node>(node)); }, kind);
                    if (kind != 2) fail("activating a non-member");
                } else {
                    act->activate(Ref<Node>(node));
                    const int j = indexIn(*current, node);
                    // Activation swaps the node's first entry with the front: [A, B, C] becomes
                    // [C, B, A] for C. The count stays, so walks go on by position.
                    std::swap(items[static_cast<size_t>(j)], items[0]);
                    activeMember = node;
                }
                break;
            case 9:  // moveTo swaps (the plain list only; the active list ignores it)
                if (active) {
                    real.moveTo(index, Ref<Node>(node));
                    break;
                }
                if (indexIn(*current, node) < 0 || index >= static_cast<int>(items.size())) {
                    throwsKind([&] { real.moveTo(index, Ref<Node>(node)); }, kind);
                    if (kind != 2) fail("moveTo outside the list");
                } else {
                    real.moveTo(index, Ref<Node>(node));
                    const int j = indexIn(*current, node);
                    // Only the first entry of the node moves: moveTo(1, A) turns [A, B, A] into
                    // [B, A, A]. As with activation, walks remain valid.
                    items[static_cast<size_t>(j)] = items[static_cast<size_t>(index)];
                    items[static_cast<size_t>(index)] = node;
                }
                break;
        }
        // The container as the model says.
        const ManyComposite& list = active ? act->members() : *many;
        if (list.count() != static_cast<int32_t>(current->items.size())) fail("member count differs");
        for (size_t i = 0; i < current->items.size(); ++i)
            if (list.get(static_cast<int32_t>(i)).get() != current->items[i]) fail("a member differs");
        if (active) {
            Node* a = act->active().get();
            if (a != activeMember) fail("the active member differs from the model");
            if ((a == nullptr) != current->items.empty()) fail("members without an active member, or the reverse");
            if (a && indexIn(*current, a) < 0) fail("the active member is not a member");
            // The active list itself counts just its active member, so 1 or 0 however many members
            // it holds.
            if (act->count() != (a ? 1 : 0)) fail("count of the active list");
        }
    }
    return 0;
}
