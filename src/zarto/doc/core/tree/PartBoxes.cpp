#include "zarto/doc/core/tree/PartBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::doc::core {

bool PartBoxes::measure(Node& node, RectEdges& box, bool& lasting) {
    DocComposite* c = compositeOf(node);
    Block* b = c && c->isPart() ? c->asBlock() : nullptr;
    if (!b || b->hasRotation()) return false;
    FrameBoundary* frame = b->boundary().asFrame();
    if (!frame || frame->parent() != b) return false;
    const double half = std::fabs(b->lineThicknessPartInherited()) / 2;
    const RectEdges e = frame->extentCorners();
    box = RectEdges(std::min(e.x, e.x2) - half, std::min(e.y, e.y2) - half, std::max(e.x, e.x2) + half,
                    std::max(e.y, e.y2) + half);
    if (!(std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.x2) && std::isfinite(box.y2))) return false;
    // A group's or a path's extent follows its members or points, which
    // report nothing: only a stored rectangle lasts.
    lasting = frame->inner() && frame->inner()->keepsExtentPrivate();
    return true;
}

void PartBoxes::refresh(const ManyComposite& parts) {
    if (made_ == generation_ && order_ == parts.order()) return;
    // Measuring changes nothing; were it to, the boxes would not be used.
    const uint64_t at = generation_;
    const size_t count = static_cast<size_t>(parts.count());
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Only one part's corners changed since the boxes were made, in the same
    // arrangement: that part's box alone is made again.
    if (edgesOf_ && made_ != 0 && made_ >= edgesSince_ && order_ == parts.order() && boxes_.size() == count) {
        for (size_t i = 0; i < count; ++i) {
            Node* n = parts.peek(static_cast<int32_t>(i));
            if (n != edgesOf_) continue;
            RectEdges box;
            bool lasting = false;
            if (!(measure(*n, box, lasting) && lasting)) box = RectEdges(-inf, -inf, inf, inf);
            boxes_[i] = box;
        }
        made_ = at;
        return;
    }
    boxes_.clear();
    nodes_.clear();
    boxes_.reserve(count);
    nodes_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Node* n = parts.peek(static_cast<int32_t>(i));
        RectEdges box;
        bool lasting = false;
        if (!(measure(*n, box, lasting) && lasting)) box = RectEdges(-inf, -inf, inf, inf);
        boxes_.push_back(box);
        nodes_.push_back(n);
    }
    made_ = at;
    order_ = parts.order();
}

}  // namespace zarto::doc::core
