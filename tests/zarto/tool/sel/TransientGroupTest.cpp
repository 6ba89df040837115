#include "zarto/tool/sel/TransientGroup.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/GeometryExpect.h"
#include "support/SelectionFixture.h"
#include "support/ViewStandIns.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/tool/sel/TwoPointSelection.h"

using namespace zarto::doc::core;
using zarto::test::expectRect;
using zarto::test::SelectionFixture;
using zarto::test::TestPart;
using zarto::tool::sel::TransientGroup;

namespace {

// A member that notes the flag its resizing is given.
class FlagPart : public TestPart {
public:
    using TestPart::TestPart;
    std::vector<int32_t> flags;
    void setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag) override {
        flags.push_back(flag);
        TestPart::setBoundaryDispNoRotation(disp, flag);
    }
};

// Members of a marquee on the first page of a view at zoom 1 (a form point p
// shows at p + 18), framed by the marquee's group, shown through the view.
struct Framed {
    SelectionFixture s;
    TransientGroup* group = &s.marquee->frameSel().group();
    Ref<FlagPart> add(double x, double y, double x2, double y2) {
        auto p = makeRef<FlagPart>(x, y, x2, y2);
        s.page(0).add(p);
        s.marquee->addSel(makeRef<zarto::tool::sel::TwoPointSelection>(p));
        return p;
    }
};

void expectFinite(const Boundary& b) {
    EXPECT_TRUE(std::isfinite(b.x()) && std::isfinite(b.y()) && std::isfinite(b.x2()) && std::isfinite(b.y2()))
        << b.rect()->rectString();
}

}  // namespace

TEST(TransientGroup, Kind) {
    auto group = makeRef<TransientGroup>();
    EXPECT_EQ(group->idPrefix(), "trans");
    EXPECT_TRUE(group->isTransientGroup());
    EXPECT_FALSE(makeRef<TestPart>()->isTransientGroup());
    group->setUUID();
    EXPECT_EQ(group->uuid().rfind("trans-", 0), 0u);
    EXPECT_EQ(group->uuid().size(), 6u + 36u);
    EXPECT_EQ(group->graphStyle().get(), NullStyle::instance().get());
}

TEST(TransientGroup, ResizingScalesTheMembersIntoTheNewRectangle) {
    Framed f;
    auto a = f.add(10, 10, 30, 20);
    auto b = f.add(40, 30, 60, 50);
    // In the view, where the page lies 18 from the view's corner.
    expectRect(*f.group->boundary().rect(), 28, 28, 78, 68);
    expectRect(f.group->rectMidderDisp(), 28, 28, 78, 68);

    // Twice as wide and one and a half times as high, from the same corner.
    f.group->setBoundaryDispNoRotation(RectDouble(28, 28, 128, 88), 7);
    expectRect(*a->boundary().rect(), 10, 10, 50, 25);
    expectRect(*b->boundary().rect(), 70, 40, 110, 70);
    expectRect(f.group->rectMidderDisp(), 28, 28, 128, 88);
    EXPECT_EQ(a->flags, std::vector<int32_t>{7});
    EXPECT_EQ(b->flags, std::vector<int32_t>{7});

    // The same size elsewhere only moves the members.
    f.group->setBoundaryDispNoRotation(RectDouble(38, 33, 138, 93), 0);
    expectRect(*a->boundary().rect(), 20, 15, 60, 30);
    expectRect(*b->boundary().rect(), 80, 45, 120, 75);
}

TEST(TransientGroup, AZeroOldSizeGivesAFactorOfZero) {
    {
        Framed f;
        auto line = f.add(10, 10, 10, 30);  // no width
        f.group->setBoundaryDispNoRotation(RectDouble(59, 59, 99, 89), 0);
        expectFinite(line->boundary());
        // The width collapses onto the new left edge; the height scales by 30 / 20.
        expectRect(*line->boundary().rect(), 41, 41, 41, 71);
    }
    {
        Framed f;
        auto dot = f.add(10, 10, 10, 10);
        f.group->setBoundaryDispNoRotation(RectDouble(59, 69, 99, 89), 0);
        expectFinite(dot->boundary());
        expectRect(*dot->boundary().rect(), 41, 51, 41, 51);
    }
    {
        Framed f;  // no members: nothing to scale, nothing fails
        f.group->setBoundaryDispNoRotation(RectDouble(0, 0, 10, 10), 0);
        expectRect(*f.group->boundary().rect(), 0, 0, 0, 0);
    }
}

TEST(TransientGroup, StyleValuesAreGatheredOverTheMembers) {
    using zarto::doc::supp::ZrtColor;
    Framed f;
    auto a = f.add(0, 0, 1, 1);
    auto b = f.add(2, 2, 3, 3);
    auto styled = [](ZrtColor fill) { return GraphStyle::newGraphStyle(fill, ZrtColor(0, 0, 0, 255), 1.0, 1.0); };
    a->graphStyle(styled(ZrtColor(255, 0, 0, 255)));
    b->graphStyle(styled(ZrtColor(255, 0, 0, 255)));
    EXPECT_FALSE(f.group->fillColorPartSet().isMixed());
    EXPECT_EQ(f.group->fillColorPartSet().size(), 1u);
    b->graphStyle(styled(ZrtColor(0, 0, 255, 255)));
    EXPECT_TRUE(f.group->fillColorPartSet().isMixed());
    EXPECT_EQ(f.group->lineColorPartSet().size(), 1u);
    // Framing leaves the members on their page.
    EXPECT_EQ(a->parent(), &f.s.page(0));
    EXPECT_EQ(f.group->children().count(), 0);
}

TEST(TransientGroup, APasteAddsTheFramedPartsToThePageInListOrderAndItsUndoTakesExactlyThemOff) {
    SelectionFixture s;
    Ref<RectPart> stays = s.rect(0, 0, 5, 5, 1);
    // A pasted marquee: its members' parts lie on no page yet, and its
    // group is shown through no view.
    auto pasted = makeRef<zarto::tool::sel::Marquee>();
    std::vector<Ref<RectPart>> parts;
    for (int i = 0; i < 3; ++i) {
        parts.push_back(RectPart::brandNew(10 * i, 10, 10 * i + 5, 15));
        pasted->addSel(makeRef<zarto::tool::sel::TwoPointSelection>(parts.back()));
    }
    TransientGroup& group = pasted->frameSel().group();
    group.parent(nullptr);
    group.addToPage(s.page(1));
    EXPECT_EQ(group.parent(), s.page(1).parent()->parent());
    std::vector<Node*> onPage;
    s.page(1).forEachChild([&onPage](DocComposite& c) { onPage.push_back(&c); });
    EXPECT_EQ(onPage, (std::vector<Node*>{stays.get(), parts[0].get(), parts[1].get(), parts[2].get()}));
    for (const Ref<RectPart>& p : parts) EXPECT_EQ(p->parent(), &s.page(1));
    // The group's extent is theirs, on page 1 of the view.
    expectRect(*group.boundary().rect(), SelectionFixture::dispX(0, 1), SelectionFixture::dispY(10),
               SelectionFixture::dispX(25, 1), SelectionFixture::dispY(15));

    group.removeFromPage();
    onPage.clear();
    s.page(1).forEachChild([&onPage](DocComposite& c) { onPage.push_back(&c); });
    EXPECT_EQ(onPage, std::vector<Node*>{stays.get()});
    for (const Ref<RectPart>& p : parts) EXPECT_EQ(p->parent(), nullptr);
}

TEST(TransientGroup, AddingKeepsNothingAndLeavesThePartOnItsPage) {
    Framed f;
    auto a = f.add(10, 10, 30, 20);
    f.group->add(Ref<DocComposite>(a));
    f.group->add(0, Ref<DocComposite>(a));
    EXPECT_EQ(a->parent(), &f.s.page(0));
    EXPECT_EQ(f.group->children().count(), 0);
    EXPECT_TRUE(a->parentLinkOkay());
    auto clone = refCast<TransientGroup>(f.group->newClone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->selection(), nullptr);
    EXPECT_EQ(clone->zOrder(), -1);
    EXPECT_NE(&clone->boundary(), &f.group->boundary());
    EXPECT_TRUE(clone->elements().empty());
}
