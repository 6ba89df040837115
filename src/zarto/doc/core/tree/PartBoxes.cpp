#include "zarto/doc/core/tree/PartBoxes.h"

#include <algorithm>
#include <cmath>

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
    const size_t count = static_cast<size_t>(parts.count());
    if (made_ == generation_ && boxes_.size() == count) return;
    // Measuring changes nothing; were it to, the boxes would not be used.
    const uint64_t at = generation_;
    if (edgesOf_ && made_ != 0 && made_ >= edgesSince_ && boxes_.size() == count) {
        for (size_t i = 0; i < count; ++i) {
            Node* n = parts.peek(static_cast<int32_t>(i));
            if (n != edgesOf_ || boxes_[i].node != n) continue;
            bool lasting = false;
            boxes_[i].kept = measure(*n, boxes_[i].box, lasting) && lasting;
        }
        made_ = at;
        return;
    }
    boxes_.clear();
    boxes_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Node* n = parts.peek(static_cast<int32_t>(i));
        Entry e{n, RectEdges(), false};
        bool lasting = false;
        e.kept = measure(*n, e.box, lasting) && lasting;
        boxes_.push_back(e);
    }
    made_ = at;
}

}  // namespace zarto::doc::core
