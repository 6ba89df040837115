#pragma once
// A part whose children are parts in z order (the page and the groups):
// keys 1, 2, 3 ... in list order, bring to front and push to back.
#include "zarto/doc/core/tree/Part.h"

namespace zarto::doc::core {

class CompPart : public Part {
public:
    // A compound part and its list of parts share one heap block.
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

    using Part::add;

    // A part without a key goes on top; one with a key is placed after
    // every part with a key not above its own.
    void add(Ref<DocComposite> part) override;
    // Inserts at the index without renumbering; like add, a child that is
    // not a part raises TypeError and nothing changes.
    void add(int32_t index, Ref<DocComposite> part) override;
    void bringToFront(Part& part);
    void pushToBack(Part& part);
    // Keys 1, 2, 3 ... in list order.
    void zReassign();

    void cachePropagate() override;
    void setMetricsPropagate() override;
    // Each part measured and cached before the next; a cell as the two walks
    // take it (the first cell of a chain for the whole chain).
    void setMetricsAndCachePropagate() override;

protected:
    CompPart();
};

}  // namespace zarto::doc::core
