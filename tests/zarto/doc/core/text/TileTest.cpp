#include "zarto/doc/core/text/Tile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/StandInNodes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/text/VisibleLine.h"

using namespace zarto::doc::core;
using zarto::test::LaidOutWords;
using zarto::test::Word;

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Edges {
    double x, y, x2, y2;
};

// What the tile answers without its boundary object and what that object
// answers, to the bit.
void expectTileAndBoundaryAgree(const Tile& t, const Edges& e) {
    EXPECT_TRUE(sameBits(t.edgeX(), e.x)) << t.edgeX();
    EXPECT_TRUE(sameBits(t.edgeY(), e.y)) << t.edgeY();
    EXPECT_TRUE(sameBits(t.edgeX2(), e.x2)) << t.edgeX2();
    EXPECT_TRUE(sameBits(t.edgeY2(), e.y2)) << t.edgeY2();
    EXPECT_TRUE(sameBits(t.edgeW(), e.x2 - e.x));
    EXPECT_TRUE(sameBits(t.edgeH(), e.y2 - e.y));
    const Ref<RectDouble> r = t.rect();
    EXPECT_TRUE(sameBits(r->x, e.x) && sameBits(r->y, e.y) && sameBits(r->x2, e.x2) && sameBits(r->y2, e.y2));
    const Boundary& b = t.boundary();
    EXPECT_EQ(b.parent(), &t);
    EXPECT_TRUE(sameBits(b.x(), e.x) && sameBits(b.y(), e.y) && sameBits(b.x2(), e.x2) && sameBits(b.y2(), e.y2));
    EXPECT_TRUE(sameBits(b.w(), e.x2 - e.x) && sameBits(b.h(), e.y2 - e.y));
}

// The ids from a fixed start for one test, and as they were after it.
class OidCounterAt {
public:
    explicit OidCounterAt(int32_t next) : saved_(CoreComponent::peekOidCounter()) {
        CoreComponent::setOidCounterForTesting(next);
    }
    ~OidCounterAt() { CoreComponent::setOidCounterForTesting(saved_); }
    OidCounterAt(const OidCounterAt&) = delete;
    OidCounterAt& operator=(const OidCounterAt&) = delete;

private:
    int32_t saved_;
};

}  // namespace

// A tile keeps its edges itself until its boundary is asked for: asked
// before or after a new layout, the boundary answers what the tile does. One
// held elsewhere (an undo record) keeps the edges it had, names the tile no
// more once the tile lays out anew, and outlives it. (The fake font: 6 wide
// a unit, 12 high.)
TEST(Tile, ABoundaryAskedForAtAnyTimeAnswersTheKeptEdgesAndAHeldOneKeepsItsOwn) {
    auto words = std::make_unique<LaidOutWords>();
    LaidOutWords& w = *words;
    // ab's boundary is asked for before anything moves, cd's only after.
    expectTileAndBoundaryAgree(*w.ab, {0, 0, 12, 12});
    const Ref<Boundary> held = w.ab->boundaryRef();
    const int32_t heldId = held->oid();

    // A word in front moves the three on by its 18.
    w.line->insertBefore(*w.ab, makeRef<Word>(u"xyz"));
    w.cell->cachePropagate();
    expectTileAndBoundaryAgree(*w.ab, {18, 0, 30, 12});
    expectTileAndBoundaryAgree(*w.cd, {30, 0, 42, 12});
    expectTileAndBoundaryAgree(*w.ef, {42, 0, 54, 12});
    EXPECT_NE(&w.ab->boundary(), held.get());
    EXPECT_EQ(held->oid(), heldId);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(held->x(), 0);
    EXPECT_EQ(held->x2(), 12);

    // Held by the tile alone, the boundary made after the move follows the
    // next layout in place.
    const Boundary* made = &w.cd->boundary();
    w.line->insertBefore(*w.ab, makeRef<Word>(u"q"));
    w.cell->cachePropagate();
    EXPECT_EQ(&w.cd->boundary(), made);
    expectTileAndBoundaryAgree(*w.cd, {36, 0, 48, 12});

    // The tile ends; what was handed out stays readable.
    const Ref<Boundary> last = w.ef->boundaryRef();
    words.reset();
    EXPECT_EQ(last->parent(), nullptr);
    EXPECT_EQ(last->x(), 48);
    EXPECT_EQ(last->x2(), 60);
    EXPECT_EQ(held->x2(), 12);
}

// A boundary made late takes the ids it would have taken with its tile: the
// tile's id, then the boundary's, then its rectangle's, so that the ids of
// everything made after a tile stay as they were. A copy of a tile draws
// the same ids whether or not its source's boundary was made.
TEST(Tile, ABoundaryMadeLateTakesTheIdsDrawnWithItsTile) {
    LaidOutWords w;
    const OidCounterAt at(7000000);
    Ref<Word> a = makeRef<Word>(u"ab");
    Ref<Word> b = makeRef<Word>(u"cd");
    EXPECT_EQ(a->oid(), 7000000);
    EXPECT_EQ(b->oid(), 7000003);
    EXPECT_EQ(b->boundary().oid(), 7000004);
    EXPECT_EQ(b->boundary().rect()->oid(), 7000005);
    EXPECT_EQ(a->boundary().oid(), 7000001);
    EXPECT_EQ(a->boundary().rect()->oid(), 7000002);
    EXPECT_EQ(CoreComponent::peekOidCounter(), 7000006);

    // The words on the line: cd's boundary asked for, ef's not. A copy is
    // its own three ids, then the three its copy of the boundary draws (the
    // boundary's, its rectangle's, the copied rectangle's).
    w.cd->boundary();
    Ref<CoreComponent> cdCopy = w.cd->cloneZRT();
    EXPECT_EQ(CoreComponent::peekOidCounter(), 7000012);
    Ref<CoreComponent> efCopy = w.ef->cloneZRT();
    EXPECT_EQ(CoreComponent::peekOidCounter(), 7000018);
    auto* cdTile = static_cast<Tile*>(static_cast<Word*>(cdCopy.get()));
    auto* efTile = static_cast<Tile*>(static_cast<Word*>(efCopy.get()));
    EXPECT_EQ(cdTile->boundary().oid(), 7000009);
    EXPECT_EQ(cdTile->boundary().rect()->oid(), 7000010);
    EXPECT_EQ(efTile->boundary().oid(), 7000015);
    EXPECT_EQ(efTile->boundary().rect()->oid(), 7000016);
    expectTileAndBoundaryAgree(*cdTile, {12, 0, 24, 12});
    expectTileAndBoundaryAgree(*efTile, {24, 0, 36, 12});
}

// A reflow stores most edges again as they were, and such a store is passed
// by; one that differs only to the bit (a stored -0 against a fresh 0, a
// width written apart from the corners) is a change and is stored. Both
// ways a tile keeps its edges: in its own fields, and in a boundary object.
TEST(Tile, StoringTheSameEdgesAgainChangesNothingButADifferenceInTheBitsIsStored) {
    struct Case {
        const char* name;
        bool made;   // the boundary object is made before the stores
        Edges held;  // stored first
        Edges again;
    };
    const Case cases[] = {
        {"fields, the same", false, {1, 2, 7, 14}, {1, 2, 7, 14}},
        {"fields, -0 then 0", false, {-0.0, 2, 7, -0.0}, {0.0, 2, 7, 0.0}},
        {"boundary, the same", true, {1, 2, 7, 14}, {1, 2, 7, 14}},
        {"boundary, -0 then 0", true, {-0.0, -0.0, 7, 14}, {0.0, 0.0, 7, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = makeRef<zarto::test::PadTile>();
        if (c.made) tile->boundary();
        tile->cachePropagateAt(c.held.x, c.held.y, c.held.x2, c.held.y2);
        tile->cachePropagateAt(c.again.x, c.again.y, c.again.x2, c.again.y2);
        expectTileAndBoundaryAgree(*tile, c.again);
    }
    // A width written as such (0.1 + 0.2 is 0.30000000000000004, and that
    // less 0.1 is not 0.2): the same corners stored again give the width
    // they span.
    auto tile = makeRef<zarto::test::PadTile>();
    tile->cachePropagateAt(0.1, 0.0, 1.0, 1.0);
    tile->boundary().w(0.2);
    ASSERT_EQ(tile->edgeX2(), 0.30000000000000004);
    ASSERT_EQ(tile->edgeW(), 0.2);
    tile->cachePropagateAt(0.1, 0.0, 0.30000000000000004, 1.0);
    expectTileAndBoundaryAgree(*tile, {0.1, 0.0, 0.30000000000000004, 1.0});
}
