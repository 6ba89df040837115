#pragma once
// The reading-line tool: one text line is marked so that a reader can follow
// it. A click marks the line under it, Up and Down move the mark to the
// previous or next line that holds text, along the chain from cell to cell
// and page to page; each move is one recorded step that never modifies the
// package. While the tool is not active the mark lives on as a position.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/sys/actions/Tooltip.h"

namespace zarto::tool::tip {

class EyeHelperTooltip : public sys::actions::Tooltip {
public:
    EyeHelperTooltip();
    ~EyeHelperTooltip() override;

    // The marked line; a held line no longer in a canvas is no mark.
    doc::core::AbsLine* line() const;
    // The only way the mark changes: the old and the new mark are repainted.
    void setLine(doc::core::AbsLine* line);
    // The line itself when it holds text, else the next (previous) visible
    // line that does; none for none.
    static doc::core::AbsLine* nextVisLineNonEmpty(doc::core::AbsLine* line);
    static doc::core::AbsLine* prevVisLineNonEmpty(doc::core::AbsLine* line);
    // Where the mark is remembered across focus changes.
    op::app::LineRefCache& cache() const { return *cache_; }

    bool canDownKey() const override { return true; }
    bool canUpKey() const override { return true; }
    void downKey(const KeyEvent& e) override;
    void upKey(const KeyEvent& e) override;
    // Each key moves the mark by one recorded step, or does nothing.
    app::inter::RefreshKinds upDownKeyReach() const override {
        return app::inter::refresh::kView | app::inter::refresh::kUndo;
    }
    bool isEyeHelperTool() const override { return true; }
    void repaint() override;
    void loseFocus() override;
    void takeFocus() override;
    void mouseDragged(const MouseEvent&, double, double) override {}
    // Marks the line under the point (display coordinates), or removes the mark.
    void mousePressed(const MouseEvent& e, double x, double y) override;
    void mouseReleased(const MouseEvent&, double, double) override {}
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    void prePaint(GraphicContext& gc, const doc::core::RectDouble& area) override;
    std::string_view shortName() const override { return "EyeHelperTooltip"; }
    // The tool makes its own; a tip is never copied.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

private:
    // Records a move of the mark to the line (none removes it).
    void move(doc::core::AbsLine* target);

    // Held, so that a line reflow drops is never touched once freed.
    doc::core::Ref<doc::core::AbsLine> line_;
    doc::core::Ref<op::app::LineRefCache> cache_;
};

}  // namespace zarto::tool::tip
