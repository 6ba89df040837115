#pragma once
// Where the reading-line tip's marked line is, kept as its text canvas and
// the line's place in that canvas's line chain (0: the top pad line), so that
// the mark can be found again after the line objects were replaced.
#include <cstdint>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"

namespace zarto::op::app {

class LineRefCache : public doc::core::CoreComponent {
public:
    // The tip is not owned: whoever holds the cache holds the tip too.
    explicit LineRefCache(tool::tip::EyeHelperTooltip& tip);
    ~LineRefCache() override;

    // Remembers the tip's marked line. No mark, or a line whose canvas's own
    // chain does not hold it, remembers no canvas; the index then stays.
    void cacheLoc();
    // Marks the remembered line again, or none. The position is not trusted:
    // the walk stays inside the canvas's own chain, and an index past its
    // end, a pad line, or a canvas that left the tip's book marks nothing.
    void restoreLoc();
    // The line the position names now, by the same checks; none when it names none.
    doc::core::AbsLine* lineNow() const;

    int32_t index() const { return index_; }
    doc::core::TextCanvas* canvas() const { return canvas_.get(); }

    std::string_view shortName() const override { return "LineRefCache"; }
    // A cache is never copied.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    int32_t index_ = 0;
    // Held, so that a cell deleted meanwhile is asked, not freed memory.
    doc::core::Ref<doc::core::TextCanvas> canvas_;
    tool::tip::EyeHelperTooltip* tip_;  // not owned
};

}  // namespace zarto::op::app
