/*
 * Gives child containers a one-shot iterator over at most one child, the step behind range-for
 * loops, and a copy of the children as a vector. The cursor takes its first step when it is built,
 * so over an empty container it is done before the loop body runs.
 */
#include "zarto/doc/core/container/CoreComposite.h"

#include <utility>

#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {
class SnapshotIterator final : public ChildIterator {
public:
    explicit SnapshotIterator(Ref<Node> only) : only_(std::move(only)) {}
    bool hasNext() override { return static_cast<bool>(only_); }
    Ref<Node> next() override {
        if (!only_) throw zarto::sys::util::IndexOutOfRange("no further child");
        return std::exchange(only_, nullptr);
    }
    // The walk is over a copy; the container is not touched.
    void remove() override {}

private:
    Ref<Node> only_;
};
}  // namespace

std::unique_ptr<ChildIterator> CoreComposite::snapshotIter(Ref<Node> only) {
    return std::make_unique<SnapshotIterator>(std::move(only));
}

void ChildCursor::step() {
    if (it_->hasNext()) {
        current_ = it_->next();
    } else {
        current_ = nullptr;
        done_ = true;
    }
}

std::vector<Ref<Node>> CoreComposite::snapshot() const {
    std::vector<Ref<Node>> all;
    // Each entry holds its child, so a child removed during the caller's walk stays valid.
    forEach([&all](Node& child) { all.emplace_back(&child); });
    return all;
}

}  // namespace zarto::doc::core
