#pragma once
// The container of a leaf: holds nothing and ignores additions. One shared
// instance serves every element that keeps the default.
#include "zarto/doc/core/container/CoreComposite.h"

namespace zarto::doc::core {

class ZeroComposite : public CoreComposite {
public:
    ZeroComposite() = default;

    // The shared instance, made when first asked for and never freed.
    static Ref<ZeroComposite> shared();

    void add(Ref<Node> child) override {}
    void forEach(zarto::sys::util::FunctionRef<void(Node&)> f) const override {}
    void add(int32_t index, Ref<Node> child) override {}
    int32_t count() const override { return 0; }
    Ref<Node> first() const override { return nullptr; }
    Ref<Node> get(int32_t index) const override { return nullptr; }
    int32_t indexOf(const Node* child) const override { return -1; }
    std::unique_ptr<ChildIterator> iter() const override;
    void moveTo(int32_t index, Ref<Node> child) override {}
    void remove(const Node* child) override {}
    void removeAll() override {}

    // Every empty container clones to the shared one.
    Ref<CoreComponent> newClone() const override;
    std::string_view shortName() const override { return "ZeroOperation"; }
};

}  // namespace zarto::doc::core
