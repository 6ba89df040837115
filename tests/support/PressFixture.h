#pragma once
// The real program's wiring (the facade, the tool with its book selection,
// the undo stack) over a package of one book of three pages. On the first
// page: a cell showing the formula "cbs1", the boxes "cbs1" and "cbs4"
// (rights CBS4), a radio group of three boxes (r1 checked), two rectangles
// one above the other and two overlapping ellipses beside them. Gestures go
// through the facade as the canvas sends them, in display coordinates.
#include <string>
#include <utility>
#include <vector>

#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/op/core/OperationsManager.h"

namespace zarto::test {

struct PressFixture {
    using MouseEvent = doc::events::CoreMouseEvent;
    struct Point {
        double x, y;
    };

    PressFixture() {
        d.format.cellsPerPage = 1;
        d.open("/docs/boxes.zrt", {3});
        CorePage& page = *d.format.madePages.front();
        cbs1 = &box(page, "cbs1", 40, 100, doc::core::Bool::FALSE());
        cbs4 = &box(page, "cbs4", 80, 100, doc::core::Bool::FALSE());
        cbs4->rights(doc::core::CheckboxSecurity::securityForCode("CBS4"));
        // Gathered as a reader gathers them: from the page into the group.
        std::vector<Ref<Part>> parts;
        for (int i = 0; i < 3; ++i) {
            members.push_back(&box(page, "r" + std::to_string(i + 1), 40 + 40 * i, 200,
                                   i == 0 ? doc::core::Bool::TRUE() : doc::core::Bool::FALSE()));
            parts.emplace_back(members.back());
        }
        auto group = makeRef<doc::core::RadioGroup>();
        radio = group.get();
        group->gather(parts);
        page.add(group);
        rect1 = put(page, RectPart::brandNew(250, 100, 330, 160));
        rect2 = put(page, RectPart::brandNew(250, 250, 330, 310));
        ellipse1 = put(page, doc::core::EllipsePart::brandNew(400, 100, 480, 160));
        ellipse2 = put(page, doc::core::EllipsePart::brandNew(440, 120, 520, 180));
        Cell& cell = *dynamic_cast<Cell*>(page.children().first().get());
        VisibleLine& line = TextFixture::firstLine(cell);
        auto f = makeRef<doc::core::ExpToken>("cbs1", doc::core::FragmentStyle::nullStyle());
        field = f.get();
        f->insertYourselfBefore(*line.rightPad(), line);
        package().addYourExp(package());
        d.opMan().markSaved();
    }
    template <class P>
    static P* put(CorePage& page, Ref<P> part) {
        page.add(part);
        return part.get();
    }
    CheckBox& box(doc::core::DocComposite& into, const std::string& name, double x, double y,
                  Ref<doc::core::DataType> value) {
        auto b = CheckBox::brandNew(x, y, x + 20, y + 20);
        b->name(name);
        b->value(std::move(value));
        CheckBox& ref = *b;
        into.add(b);
        return ref;
    }
    CorePackage& package() const { return d.root.activeFake()->package(); }
    CorePage& page(size_t n) const { return *d.format.madePages.at(n); }
    sys::actions::Tooltip& tip() const { return *d.ua.tooltip(); }
    op::core::OperationsManager& opMan() const { return d.opMan(); }
    std::vector<std::string>& console() { return d.root.window.console.calls; }
    // The short names of the recorded operations, oldest first.
    std::vector<std::string> recorded() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i <= opMan().topIndex(); ++i) names.emplace_back(opMan().at(i).shortName());
        return names;
    }

    // The middle of the part in display coordinates.
    static Point at(const Block& part) {
        const RectDouble r = part.rectMidderDisp();
        return {(r.x + r.x2) / 2, (r.y + r.y2) / 2};
    }
    // The display point of a form point of the first page, taken from the
    // first rectangle's two rectangles.
    Point disp(double x, double y) const {
        const RectDouble r = rect1->rectMidderDisp();
        const double s = (r.x2 - r.x) / 80.0;
        return {r.x + (x - 250) * s, r.y + (y - 100) * s};
    }
    void press(Point p, int32_t modifiers = 0) { send(MouseEvent::MOUSE_PRESSED, p, modifiers); }
    void drag(Point p, int32_t modifiers = 0) { send(MouseEvent::MOUSE_DRAGGED, p, modifiers); }
    void release(Point p, int32_t modifiers = 0) { send(MouseEvent::MOUSE_RELEASED, p, modifiers); }
    void click(Point p, int32_t modifiers = 0) {
        press(p, modifiers);
        release(p, modifiers);
    }
    void press(const Block& part) { press(at(part)); }
    void drag(const Block& part) { drag(at(part)); }
    void release(const Block& part) { release(at(part)); }
    void click(const Block& part) { click(at(part)); }
    void send(int32_t id, Point p, int32_t modifiers = 0) {
        MouseEvent e;
        e.id = id;
        e.modifiers = modifiers;
        e.x = p.x;
        e.y = p.y;
        if (id == MouseEvent::MOUSE_PRESSED) d.ua.mousePressedUA(e, e.x, e.y);
        if (id == MouseEvent::MOUSE_DRAGGED) d.ua.mouseDraggedUA(e, e.x, e.y);
        if (id == MouseEvent::MOUSE_RELEASED) d.ua.mouseReleasedUA(e, e.x, e.y);
    }
    std::vector<bool> radioValues() const {
        std::vector<bool> v;
        for (CheckBox* m : members) v.push_back(m->isChecked());
        return v;
    }

    Desk d;
    CheckBox* cbs1 = nullptr;
    CheckBox* cbs4 = nullptr;
    doc::core::RadioGroup* radio = nullptr;
    std::vector<CheckBox*> members;
    RectPart* rect1 = nullptr;
    RectPart* rect2 = nullptr;
    doc::core::EllipsePart* ellipse1 = nullptr;
    doc::core::EllipsePart* ellipse2 = nullptr;
    doc::core::ExpToken* field = nullptr;
};

}  // namespace zarto::test
