// The console of the running program on a real book: its geometry buttons
// follow the selection, Left Align and the point editors change the parts
// as undoable steps, and the editor rows follow the focus.
#include <QLineEdit>
#include <QTest>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace zartofx::uiBuild::ZartoConsole {
namespace {

using namespace zarto::doc::core;
using zarto::tool::sel::Marquee;

// Runs the program's console on a real book and checks what its geometry buttons and point editors
// do to parts. A test puts rectangles straight on page 0, hands the current tool a marquee holding
// some of them, then reads button states or clicks. A change of selection or tool takes effect in
// the console through w().updateUI(), so that call has to come before the states are read. Edits
// are measured by the operation manager's count, which lets a test undo exactly what it did and
// compare with the starting coordinates.
class ConsoleProgram : public test::CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        ua().newPackageAction();
        w().updateUI();
    }
    ZartoConsoleFX2& console() const { return *w().console(); }
    CorePage& page() const { return ua().activeBook()->pageFrameAt(0); }
    // The local Ref ends with the call, so the returned reference relies on the page keeping the
    // part.
    RectPart& rect(double x, double y, double x2, double y2) {
        Ref<RectPart> r = RectPart::brandNew(x, y, x2, y2);
        page().add(r);
        return *r;
    }
    // The fixture's marquee field holds a reference, so the returned Marquee stays valid at least
    // until the next select() replaces it.
    Marquee& select(std::initializer_list<Part*> parts) {
        marquee = makeRef<Marquee>();
        marquee->ownTool(ua().tool());
        marquee->init();
        for (Part* p : parts) marquee->addPart(p);
        ua().tool()->replaceWith(*marquee);
        w().updateUI();
        return *marquee;
    }
    // The states of the eighteen command buttons, in the console's order.
    std::string states() const {
        std::string s;
        // Starts at 1: button 0 is not among the states.
        for (size_t i = 1; i < ZartoConsoleFX2::geometryButtonCount; ++i) {
            s += console().geometryButton(i).fxButton()->isEnabled() ? '1' : '0';
            // The gaps make groups of 6, 4, 2, 4 and 2 digits, the same layout as kOff.
            if (i == 6 || i == 10 || i == 12 || i == 16) s += ' ';
        }
        return s;
    }
    int32_t steps() const { return root().activePackPanel()->opMan()->count(); }

    Ref<Marquee> marquee;
};

// Align, stack, equal size, cinch, z order.
constexpr const char* kOff = "000000 0000 00 0000 00";

TEST_F(ConsoleProgram, TheButtonsFollowTheSelection) {
    RectPart& a = rect(100, 100, 200, 150);
    RectPart& b = rect(300, 300, 350, 320);
    EXPECT_STREQ(states().c_str(), kOff) << "the book selection";
    select({&a});
    EXPECT_EQ(states(), "000000 0000 00 0000 11") << "one part: front and back only";
    select({&a, &b});
    EXPECT_EQ(states(), "111111 1111 11 0000 11") << "two parts, no frame";
    Ref<Cell> frame = Cell::brandNew(400, 400, 500, 450);
    page().add(frame);
    select({&a, frame.get()});
    // An empty frame holds no line: its height fits, its width does not.
    EXPECT_EQ(states(), "111111 1111 11 0101 11") << "with a frame, cinch X2 as X";
    ua().activateRectangleTool();
    w().updateUI();
    EXPECT_STREQ(states().c_str(), kOff) << "a creation tool";
}

TEST_F(ConsoleProgram, LeftAlignAndThePointEditorsAreUndoSteps) {
    RectPart& a = rect(100, 100, 200, 150);
    RectPart& b = rect(300, 300, 350, 320);
    Marquee& m = select({&a, &b});
    // Taken once the parts are in place and selected, so the later counts hold only the edits.
    const int32_t start = steps();
    console().geometryButton(1).fxButton()->click();  // Left Align
    EXPECT_DOUBLE_EQ(b.boundary().x(), 100);
    // Only the left edge moves, from 300 to 100; the right edge stays, so B grows from 50 to 250
    // wide.
    EXPECT_DOUBLE_EQ(b.boundary().x2(), 350);
    EXPECT_EQ(steps(), start + 2);

    // B's middle handle focused: both rows show its editors.
    zarto::tool::sel::PartSelection& sb = *m.selectionFor(&b);
    ua().tool()->replaceWith(sb.midCenter());
    w().updateUI();
    FX_AppEditorPackPanel& one = console().editorHolder(0);
    FX_AppEditorPackPanel& two = console().editorHolder(1);
    ASSERT_EQ(two.loaded(), &two.absoluteEditor());
    ASSERT_EQ(one.loaded(), &one.relativeEditor());
    FX_AbsolutePointEditor& abs = two.absoluteEditor();
    // The middle of B after the alignment: (100 + 350) / 2 = 225 and (300 + 320) / 2 = 310.
    EXPECT_EQ(abs.xField().text(), "225.");
    EXPECT_EQ(abs.yField().text(), "310.");
    abs.xField().textField()->setText("300");
    abs.yField().textField()->setText("400");
    // A click on a disabled button does nothing, so the Apply button is brought up to date with
    // the typed text before it is pressed.
    abs.upadeApplyButton();
    abs.apply().fxButton()->click();
    EXPECT_DOUBLE_EQ(b.xMid(), 300);
    EXPECT_DOUBLE_EQ(b.yMid(), 400);
    // The typed "300" now reads "300.", so the field was filled again from the part.
    EXPECT_EQ(abs.xField().text(), "300.");
    EXPECT_EQ(steps(), start + 3);

    FX_RelativePartMoveEditor& rel = one.relativeEditor();
    rel.xField().textField()->setText("10");
    rel.yField().textField()->setText("0");
    rel.upadeApplyButton();
    rel.apply().fxButton()->click();
    // The relative editor adds to the position: 300 + 10 = 310.
    EXPECT_DOUBLE_EQ(b.xMid(), 310);
    EXPECT_EQ(steps(), start + 4);

    // Two steps from the alignment and one from each editor make four; undoing them all brings B
    // back to its first rectangle.
    for (int i = 0; i < 4; ++i) ua().undoAction();
    EXPECT_DOUBLE_EQ(b.boundary().x(), 300);
    EXPECT_DOUBLE_EQ(b.boundary().y(), 300);
    EXPECT_DOUBLE_EQ(b.boundary().x2(), 350);
    EXPECT_DOUBLE_EQ(b.boundary().y2(), 320);

    // Leaving the handle empties both rows.
    ua().tool()->replaceWith(*ua().tool()->defaultTip());
    w().updateUI();
    EXPECT_EQ(two.loaded(), nullptr);
    // The first row goes over to its name editor, while the second has nothing loaded.
    EXPECT_EQ(one.loaded(), &one.nameEditor());
}

}  // namespace
}  // namespace zartofx::uiBuild::ZartoConsole
