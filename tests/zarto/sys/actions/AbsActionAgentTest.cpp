/*
 * Checks how one property is gathered from many targets into a set of values, and how a style
 * change bound to a value is applied. The tests build targets that agree, differ or hold no
 * graphic style, give them to an agent, and ask it with a reader for font size, fill, line
 * thickness or page opacity. Equal values fall together in the set, so its size tells agreement
 * from difference. The last test needs no agent: it binds a value to a change and derives from
 * default styles of the right and the wrong kind.
 */
#include "zarto/sys/actions/AbsActionAgent.h"

#include <gtest/gtest.h>

#include "support/ViewStandIns.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"

using namespace zarto::doc::core;
using namespace zarto::doc::exec;
using zarto::doc::supp::ZrtColor;
using zarto::sys::actions::AbsActionAgent;
using zarto::sys::actions::bindChange;
using zarto::test::TestPart;

namespace {

// Adds nothing to its base but the inherited constructors, so what the tests see is the base's
// behaviour.
class Agent : public AbsActionAgent {
public:
    using AbsActionAgent::AbsActionAgent;
};

// Without a fill the property is left unset, which is not the same as a colour. The other two
// style arguments are fixed, so parts made here differ in fill and thickness alone.
Ref<TestPart> partWith(std::optional<ZrtColor> fill, double thickness) {
    auto p = makeRef<TestPart>();
    p->graphStyle(GraphStyle::newGraphStyle(fill, ZrtColor(0, 0, 0, 255), thickness, 1.0));
    return p;
}

// Compares by value with equals, not by pointer, and does not depend on the order of the set.
bool holds(const StyleValuesSet& set, const DataType& value) {
    for (const auto& v : set.values())
        if (v->equals(value)) return true;
    return false;
}

}  // namespace

// Thicknesses 2 and 3 give size 2 and count as mixed, while 2 and 2 give size 1. An unset fill
// counts as a value, so beside red it makes a mixed set as well.
TEST(AbsActionAgent, GathersOneValueOfEachTargetInOneSet) {
    const ZrtColor red(255, 0, 0, 255);
    struct Case {
        const char* what;
        std::vector<Ref<TestPart>> parts;
        bool fill;  // read the fill colour, else the line thickness
        size_t size;
        bool mixed;
    } cases[] = {
        {"same thickness", {partWith(red, 2.0), partWith(red, 2.0)}, false, 1, false},
        {"two thicknesses", {partWith(red, 2.0), partWith(red, 3.0)}, false, 2, true},
        {"unset fill and a fill", {partWith(std::nullopt, 2.0), partWith(red, 2.0)}, true, 2, true},
        {"no targets", {}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbsActionAgent::Targets targets(c.parts.begin(), c.parts.end());
        Agent agent(targets);
        const StyleValuesSet set =
            c.fill ? agent.styleSet(FillColorPartBasicExec()) : agent.styleSet(LineThicknessBasicExec());
        EXPECT_EQ(set.size(), c.size);
        EXPECT_EQ(set.isMixed(), c.mixed);
        // What a control shows for several values or none.
        if (c.size != 1) {
            // An empty set answers "Mixed" here too, although isMixed() is false for it. Code that
            // must tell no targets from differing ones has to look at the size.
            EXPECT_TRUE(set.singleValue()->equals(Text("Mixed")));
        }
    }
}

// If the unset fill were skipped, the set would have size 1 and the two parts would seem to agree
// on one colour.
TEST(AbsActionAgent, UnsetPropertyContributesUndefined) {
    Agent agent({partWith(std::nullopt, 2.0), partWith(ZrtColor(1, 2, 3, 255), 2.0)});
    const StyleValuesSet set = agent.styleSet(FillColorPartBasicExec());
    EXPECT_TRUE(holds(set, *Undefined::UNDEFINED()));
    EXPECT_EQ(set.size(), 2u);
}

TEST(AbsActionAgent, TextReadersAskEveryTargetAndGraphicReadersSkipThoseWithoutAGraphicStyle) {
    Ref<CoreBook> a = CoreBook::brandNew();
    Ref<CoreBook> b = CoreBook::brandNew();
    // A block that holds no graphic style: graphic readers pass it over.
    auto view = makeRef<zarto::test::StubView>();
    Agent agent({a, view, b});
    EXPECT_EQ(agent.styleSet(FontSizeBasicExec()).size(), 1u);
    const StyleValuesSet thickness = agent.styleSet(LineThicknessBasicExec());
    // Both books answer with the default thickness, which makes one value. An undefined value from
    // the view would make it two.
    EXPECT_EQ(thickness.size(), 1u);
    EXPECT_TRUE(holds(thickness, Double(GraphStyle::defaultStyle()->lineThickness())));
}

// Gathered together, each graphic property is what it is alone, over
// targets that differ, share, or hold no graphic style.
TEST(AbsActionAgent, GraphicReadersTogetherAnswerAsEachAlone) {
    const ZrtColor red(255, 0, 0, 255);
    Agent agent({partWith(red, 2.0), makeRef<zarto::test::StubView>(), partWith(std::nullopt, 3.0), partWith(red, 2.0),
                 CoreBook::brandNew()});
    const FillColorPartBasicExec fill;
    const LineThicknessBasicExec thickness;
    const OpacityPageBasicExec pageOpacity;
    // The order here is the order of the answers: index 0 is fill, 1 is line thickness, 2 is page
    // opacity.
    const GraphStyleBasicExec* readers[] = {&fill, &thickness, &pageOpacity};
    const std::vector<StyleValuesSet> together = agent.graphStyleSets(readers);
    ASSERT_EQ(together.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const StyleValuesSet alone = agent.styleSet(*readers[i]);
        // Equal sizes, together with each value read alone being found in the joint set, show that
        // the two sets are the same whatever their order.
        EXPECT_EQ(together[i].size(), alone.size()) << i;
        for (const auto& v : alone.values()) EXPECT_TRUE(holds(together[i], *v)) << i;
    }
    // By hand: the unset fill is undefined; the parts' thicknesses are 2 and 3.
    EXPECT_TRUE(holds(together[0], *Undefined::UNDEFINED()));
    EXPECT_TRUE(holds(together[1], Double(2.0)));
    EXPECT_TRUE(holds(together[1], Double(3.0)));
    // Without targets there is still a set for the reader at index 1, and it is empty.
    EXPECT_TRUE(Agent(AbsActionAgent::Targets()).graphStyleSets(readers)[1].empty());
}

TEST(BoundStyleChange, DerivesFromAStyleOfItsKindAndAnswersNoneForAnother) {
    const FontSizeStyleExec size;
    const auto change = bindChange(size, 31.0);
    Ref<const Style> derived = change.derive(*CellStyle::defaultStyle());
    ASSERT_TRUE(derived);
    // The cast to a reference throws if the derived style is not a text style, so it checks the
    // kind as well as the size.
    EXPECT_DOUBLE_EQ(dynamic_cast<const TextStyle&>(*derived).fontSize(), 31.0);
    // A style of another kind gives an empty reference, not an unchanged style, so a caller has to
    // test the result before using it. The check below does the same the other way round, with a
    // thickness on a cell style.
    EXPECT_FALSE(change.derive(*GraphStyle::defaultStyle()));
    const DeriveLineThicknessExec thick;
    EXPECT_FALSE(bindChange(thick, 2.0).derive(*CellStyle::defaultStyle()));
}
