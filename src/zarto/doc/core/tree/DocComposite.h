#pragma once
// A document element with children: adding and removing with the parent link
// kept in step, and the walks over the subtree.
#include "zarto/Forward.h"
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/tree/DocElement.h"

namespace zarto::doc::core {

class PartBoxes;

class DocComposite : public DocElement {
public:
    // Inline: every token of a text read in is one.
    DocComposite() { markComposite(); }
    // Children that outlive this element (kept by a selection, a search or an
    // undo record) lose their parent link.
    ~DocComposite() override;
    DocComposite(const DocComposite&) = delete;
    DocComposite& operator=(const DocComposite&) = delete;

    // Appends the child and sets its parent through the virtual setter.
    virtual void add(Ref<DocComposite> child);
    // Inserts the child and sets its parent link directly.
    virtual void add(int32_t index, Ref<DocComposite> child);
    // Takes the child out and clears its parent link.
    void remove(DocComposite* child);
    // Takes this element out of its parent; an element without one stays as it is.
    virtual void deleteSelf();

    virtual void addYourExp(CorePackage& package);
    // The same registrations in the same order for a tree whose texts hold no
    // fields, without entering the texts (inside them only fields register),
    // so that a package read without any is not walked token by token. A kind
    // that registers overrides both.
    virtual void addYourExpOutsideTexts(CorePackage& package);
    virtual void removeYourExp(CorePackage& package);
    virtual void setMetricsPropagate();
    // The metrics walk, then the cache walk, over this subtree. A container
    // whose own walks only hand on to its children runs both for one child
    // before the next, so that a whole package is walked once.
    virtual void setMetricsAndCachePropagate();
    // The registrations outside texts, then the metrics and cache walk, over
    // this subtree. Without fields no cache reads what registering changes,
    // so a container whose own walks only hand on to its children runs all
    // three for one child before the next: each page is then walked while it
    // is still in the processor's caches rather than brought back once per walk.
    virtual void addYourExpOutsideTextsAndCachePropagate(CorePackage& package);
    virtual void writeZRT(io::zrt::AbsZrtWriter& writer);

    // Depth-limited search: records the elements no deeper than `depth` that
    // satisfy `condition` (element-only form), depth first in child order; a
    // match's subtree is not searched.
    virtual void search(const DepthCondition& depth, const Condition& condition, SearchResults& results);
    // Geometric search: `stack` holds the transforms down to this element.
    // Elements failing `prune` are skipped with their subtrees; those
    // satisfying `condition` are recorded and not searched below. The stack
    // is as before when the search returns.
    void search(const Condition& prune, const Condition& condition, SearchResults& results, const Transform& tran,
                MatrixStack& stack);
    // The same walk, stopping at the first element recorded. On a hit the
    // stack keeps the levels down to that element (its own included); after
    // a miss it is as before.
    bool searchOne(const Condition& prune, const Condition& condition, SearchResults& results, const Transform& tran,
                   MatrixStack& stack);

    void cachePropagate() override;
    bool parentLinkOkay() const override;
    void preSerlialize() override;
    void postSerialize() override;
    // Every document composite answers itself, as compositeOf tells it.
    DocComposite* asComposite() override { return this; }
    // This composite as a block, or none; cheaper than a cast when stacks are built.
    virtual Block* asBlock() { return nullptr; }
    // A cell, asked by its canvas on every paint without a cast.
    virtual Cell* asCell() { return nullptr; }
    // A part or a tile, asked where parts are added and tiles linked: cheaper
    // than a cast.
    virtual Part* asPart() { return nullptr; }
    virtual Tile* asTile() { return nullptr; }

    // A leaf keeps no container of its own: it answers the shared empty one.
    CoreComposite& children() const { return children_ ? *children_ : noChildren(); }
    const Ref<CoreComposite>& childrenRef() const { return children_ ? children_ : noChildrenRef(); }
    // Calls f on every child that is a document composite, in child order.
    void forEachChild(sys::util::FunctionRef<void(DocComposite&)> f) const;
    // The same without holding each child (CoreComposite::forEachUnheld):
    // for the walks over the whole document that register, measure and cache,
    // which add and remove no child.
    void forEachChildUnheld(sys::util::FunctionRef<void(DocComposite&)> f) const;

protected:
    // The boxes kept of this composite's parts (see PartBoxes), which a
    // search near a point reads to pass by the parts far from it; none by
    // default.
    virtual PartBoxes* keptPartBoxes() { return nullptr; }
    // The children's step of the geometric search through the kept boxes,
    // when there are some and the prune holds only near a point; false when
    // the walk over every child must be taken instead.
    bool searchChildrenNear(const Condition& prune, const Condition& condition, SearchResults& results,
                            const Transform& tran, MatrixStack& stack);
    // Kinds that hold children install their own container here.
    void setChildren(Ref<CoreComposite> container) { children_ = std::move(container); }
    // Whether a container was installed: a leaf (a token) has none.
    bool hasChildList() const noexcept { return static_cast<bool>(children_); }

private:
    static CoreComposite& noChildren() noexcept;
    static const Ref<CoreComposite>& noChildrenRef() noexcept;

    // None until a kind that holds children installs its container: most
    // composites are the tokens of a text, and holding the shared empty
    // container would cost each of them a count step when made and ended.
    Ref<CoreComposite> children_;
};

// n.asComposite(), told from the mark its constructor set, without a virtual
// question: for the walks that ask it of every child.
inline DocComposite* compositeOf(Node& n) noexcept {
    return n.markedComposite() ? static_cast<DocComposite*>(&n) : nullptr;
}

}  // namespace zarto::doc::core
