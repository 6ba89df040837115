#pragma once
// The creation tool for paths. Click by click it builds a path in display
// coordinates, painted over the page: a strategy decides how many clicks
// make one segment (one for a straight line, two for a quadratic curve,
// three for a cubic one). Nothing enters the document until the path is
// finished, open or closed: it is then converted into the coordinates of
// the page under its middle and added there. Every click, every change of
// strategy and every finish is one undo step.
#include <vector>

#include "zarto/doc/core/part/Path.h"
#include "zarto/tool/tip/CreationTip.h"

namespace zarto::tool::tip {

class PathTooltip : public CreationTip {
public:
    // The strategy base: the points of the step in progress (display
    // coordinates) and the index of the last one placed, -1 for none.
    class PathTip {
    public:
        PathTip(PathTooltip& owner, int32_t pointsPerStep);
        virtual ~PathTip() = default;
        PathTip(const PathTip&) = delete;
        PathTip& operator=(const PathTip&) = delete;

        virtual void activate() = 0;
        // The segment the step's points make, or none.
        virtual doc::core::Ref<doc::core::PathSegment> buildSubPath() const = 0;
        virtual bool canPathFinish() const = 0;
        virtual void deactivate() = 0;
        virtual bool isPathBezierTool() const { return false; }
        virtual bool isPathLineTool() const { return false; }
        // The step in progress, in red, from the end of the last segment.
        virtual void paintSelf(GraphicContext& gc) const = 0;
        // The box of the last end and the points placed, grown 1 right and down.
        void repaint() const;

        int32_t index() const { return index_; }
        void index(int32_t i) { index_ = i; }
        int32_t pointsPerStep() const { return pointsPerStep_; }
        double x(int32_t i) const { return xs_.at(static_cast<size_t>(i)); }
        double y(int32_t i) const { return ys_.at(static_cast<size_t>(i)); }
        void point(int32_t i, double x, double y);
        const std::vector<double>& xs() const { return xs_; }
        const std::vector<double>& ys() const { return ys_; }
        void points(const std::vector<double>& xs, const std::vector<double>& ys);

    protected:
        PathTooltip& owner() const { return *owner_; }

    private:
        std::vector<double> xs_;
        std::vector<double> ys_;
        PathTooltip* owner_;  // owns the strategy
        int32_t index_ = -1;
        int32_t pointsPerStep_;
    };

    // One click, one straight segment.
    class PolyTip : public PathTip {
    public:
        explicit PolyTip(PathTooltip& owner) : PathTip(owner, 1) {}
        void activate() override {}
        doc::core::Ref<doc::core::PathSegment> buildSubPath() const override;
        bool canPathFinish() const override;
        void deactivate() override {}
        bool isPathLineTool() const override { return true; }
        void paintSelf(GraphicContext& gc) const override;
    };

    // Three clicks a cubic curve (two control points, the end), or two a
    // quadratic one (the control point, the end).
    class BezierTip : public PathTip {
    public:
        BezierTip(PathTooltip& owner, int32_t pointsPerStep) : PathTip(owner, pointsPerStep) {}
        void activate() override {}
        doc::core::Ref<doc::core::PathSegment> buildSubPath() const override;
        bool canPathFinish() const override;
        void deactivate() override {}
        bool isPathBezierTool() const override { return pointsPerStep() == 3; }
        void paintSelf(GraphicContext& gc) const override;
    };

    PathTooltip();
    ~PathTooltip() override;

    // The strategies, for as long as the tool lives.
    PathTip& currentTip() const { return *current_; }
    PathTip& polyTip() { return poly_; }
    PathTip& bezierTip() { return bezier_; }
    PathTip& quadTip() { return quad_; }
    // The path under construction (never on a page) and its figure.
    doc::core::Path& path() const { return *path_; }
    doc::core::SubPath& subPath() const { return *subPath_; }
    void path(doc::core::Ref<doc::core::Path> path, doc::core::Ref<doc::core::SubPath> sub);

    // The strategy made current undoably; nothing when it is already.
    void activatePoly() override;
    void activateBezier() override;
    void activateQuad() override;
    // The strategy current at once: the old one deactivated, the new one activated.
    void activateTip(PathTip& tip);
    bool canPathFinish() const override;
    // Nothing while the path cannot be finished or no page (or a shadow
    // page) lies under its middle.
    void finishAndLeaveOpenAction() override;
    void finishAndcloseAction() override;
    // A new path part of the path under construction in the coordinates of
    // the page under its middle; none without such a page.
    doc::core::Ref<doc::core::Path> create() const;
    // A fresh path under construction with one empty figure.
    void initPath();

    bool isPathTool() const override { return true; }
    bool isPathLineTool() const override { return current_->isPathLineTool(); }
    bool isPathBezierTool() const override { return current_->isPathBezierTool(); }
    bool isPathQuadTool() const override { return current_ == &quad_; }

    void mouseDragged(const MouseEvent& e, double x, double y) override;
    void mousePressed(const MouseEvent& e, double x, double y) override;
    void mouseReleased(const MouseEvent& e, double x, double y) override;
    void paintSelf(GraphicContext& gc, const doc::core::RectDouble& clip) override;
    void repaint() override;
    // The book panel the repaints go to (for the strategies).
    void repaintDisp(const doc::core::RectDouble& r) const;

    std::string_view shortName() const override { return "PathTooltip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<PathTooltip>(); }

private:
    // The page under the middle of the path under construction, unless a
    // shadow page.
    doc::core::CorePage* finishPage() const;
    void finish(bool close);
    void recordChange(PathTip& wanted);

    PathTip* current_;
    PolyTip poly_;
    BezierTip bezier_;
    BezierTip quad_;
    doc::core::Ref<doc::core::Path> path_;
    doc::core::Ref<doc::core::SubPath> subPath_;
    // A press of this tip began the gesture.
    bool pressed_ = false;
};

}  // namespace zarto::tool::tip
