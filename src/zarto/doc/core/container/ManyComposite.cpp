#include "zarto/doc/core/container/ManyComposite.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/sys/util/CompanionBlock.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

using zarto::sys::util::ConcurrentModification;
using zarto::sys::util::IndexOutOfRange;
using zarto::sys::util::InvalidArgument;

namespace {

void checkChild(const Ref<Node>& child, const char* op) {
    if (!child) throw InvalidArgument(std::string("ManyComposite::") + op + ": null child");
}

[[noreturn]] void changedDuringWalk() { throw ConcurrentModification("child list changed during a walk"); }

template <class Items>
void insertAt(Items& items, size_t index, Ref<Node> child) {
    items.push_back(std::move(child));
    std::rotate(items.begin() + index, items.end() - 1, items.end());
}

// The later entries move up one place; the erased entry is already empty
// or ends here.
template <class Items>
void eraseAt(Items& items, size_t index) {
    std::move(items.begin() + index + 1, items.end(), items.begin() + index);
    items.pop_back();
}

}  // namespace

class ManyIterator final : public ChildIterator {
public:
    ManyIterator(const ManyComposite& owner, Ref<OneComposite> activeHolder)
        : entries_(owner.elements_), expected_(entries_->changes), activeHolder_(std::move(activeHolder)) {
        if (activeHolder_) owner_ = Ref<const ManyComposite>(&owner);
    }

    // After a change the walk is not over: the next step reports it.
    bool hasNext() override { return entries_->changes != expected_ || cursor_ < entries_->items.size(); }

    Ref<Node> next() override {
        if (entries_->changes != expected_) changedDuringWalk();
        if (cursor_ >= entries_->items.size()) throw IndexOutOfRange("no further child");
        last_ = cursor_++;
        return entries_->items[last_];
    }

    // Removes the entry returned last from the array this walk runs over; the
    // walk goes on with the entry after it. Nothing when there is none.
    void remove() override {
        if (entries_->changes != expected_) changedDuringWalk();
        if (last_ == npos) return;
        auto& items = entries_->items;
        Ref<Node> gone = std::move(items[last_]);
        eraseAt(items, last_);
        expected_ = ++entries_->changes;
        entries_->order = ManyComposite::nextOrder();
        cursor_ = last_;
        last_ = npos;
        if (activeHolder_ && activeHolder_->first() == gone) {
            // The walk's array may be an old one that removeAll replaced: the
            // replacement comes from the members the list holds now, and a
            // member that is still listed there stays active.
            const auto& members = owner_->elements_->items;
            if (members.empty())
                activeHolder_->removeAll();
            else if (owner_->indexOf(gone.get()) < 0)
                activeHolder_->add(members[0]);
        }
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    ManyComposite::SharedEntries entries_;
    uint64_t expected_;
    Ref<OneComposite> activeHolder_;
    Ref<const ManyComposite> owner_;  // only with an active holder
    size_t cursor_ = 0;
    size_t last_ = npos;
};

void ManyComposite::SharedEntries::end(Entries* e) noexcept {
    if (e->inRoom) {
        e->~Entries();
        sys::util::CompanionBlock::endRoom(e);
    } else {
        // Made by make_unique in newEntries.
        std::unique_ptr<Entries> owned(e);
    }
}

uint64_t ManyComposite::nextOrder() noexcept {
    // Lists are made on any thread.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

ManyComposite::SharedEntries ManyComposite::newEntries(const void* block) {
    if (Entries* e = sys::util::CompanionBlock::makeCompanion<Entries>(block)) {
        e->inRoom = true;
        return SharedEntries(e);
    }
    return SharedEntries(std::make_unique<Entries>().release());
}

ManyComposite::ManyComposite() : elements_(newEntries(nullptr)) {}

ManyComposite::ManyComposite(const void* block) : elements_(newEntries(block)) {}

void ManyComposite::add(Ref<Node> child) {
    checkChild(child, "add");
    elements_->items.push_back(std::move(child));
    ++elements_->changes;
    elements_->order = nextOrder();
}

void ManyComposite::forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const {
    // Same rules as iter(): the array is kept even if removeAll replaces it,
    // and each child is held while f runs in case f removes it.
    const SharedEntries entries = elements_;
    const uint64_t expected = entries->changes;
    for (size_t i = 0; i < entries->items.size(); ++i) {
        Ref<Node> child = entries->items[i];
        f(*child);
        if (entries->changes != expected) changedDuringWalk();
    }
}

void ManyComposite::forEachUnheld(zarto::sys::util::FunctionRef<void(Node&)> f) const { forEachUnheldInline(f); }

void ManyComposite::changedDuringWalk() { zarto::doc::core::changedDuringWalk(); }

void ManyComposite::add(int32_t index, Ref<Node> child) {
    checkChild(child, "add");
    if (index < 0) throw IndexOutOfRange("ManyComposite::add: position " + std::to_string(index));
    auto& items = elements_->items;
    if (index >= count())
        items.push_back(std::move(child));
    else
        insertAt(items, static_cast<size_t>(index), std::move(child));
    ++elements_->changes;
    elements_->order = nextOrder();
}

void ManyComposite::checkIndex(int32_t index, const char* op) const {
    if (index < 0 || index >= count())
        throw IndexOutOfRange(std::string("ManyComposite::") + op + ": position " + std::to_string(index) + " of " +
                              std::to_string(count()));
}

Ref<Node> ManyComposite::first() const {
    checkIndex(0, "first");
    return elements_->items[0];
}

Ref<Node> ManyComposite::last() const {
    checkIndex(count() - 1, "last");
    return elements_->items.back();
}

Ref<Node> ManyComposite::get(int32_t index) const {
    checkIndex(index, "get");
    return elements_->items[static_cast<size_t>(index)];
}

int32_t ManyComposite::indexOf(const Node* child) const {
    const auto& items = elements_->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == child) return static_cast<int32_t>(i);
    return -1;
}

std::unique_ptr<ChildIterator> ManyComposite::iter() const { return iter(nullptr); }

std::unique_ptr<ChildIterator> ManyComposite::iter(Ref<OneComposite> activeHolder) const {
    return std::make_unique<ManyIterator>(*this, std::move(activeHolder));
}

void ManyComposite::set(int32_t index, Ref<Node> child) {
    checkChild(child, "set");
    checkIndex(index, "set");
    elements_->items[static_cast<size_t>(index)] = std::move(child);
    elements_->order = nextOrder();
}

void ManyComposite::moveTo(int32_t index, Ref<Node> child) {
    const int32_t j = indexOf(child.get());
    checkIndex(index, "moveTo");
    if (j < 0) throw IndexOutOfRange("ManyComposite::moveTo: the child is not in the list");
    auto& items = elements_->items;
    items[static_cast<size_t>(j)] = items[static_cast<size_t>(index)];
    items[static_cast<size_t>(index)] = std::move(child);
    elements_->order = nextOrder();
}

void ManyComposite::remove(const Node* child) {
    const int32_t i = indexOf(child);
    if (i < 0) return;
    auto& items = elements_->items;
    // Released after the entry is gone, so the child's teardown sees a consistent list.
    Ref<Node> gone = std::move(items[static_cast<size_t>(i)]);
    eraseAt(items, static_cast<size_t>(i));
    ++elements_->changes;
    elements_->order = nextOrder();
}

void ManyComposite::removeAll() { elements_ = newEntries(nullptr); }

Ref<CoreComponent> ManyComposite::newClone() const { return makeRef<ManyComposite>(); }

void ManyComposite::printChildren(sys::util::TabbedStream& s) const {
    ++s.level;
    for (const Ref<Node>& child : elements_->items) child->print(s);
    --s.level;
}

}  // namespace zarto::doc::core
