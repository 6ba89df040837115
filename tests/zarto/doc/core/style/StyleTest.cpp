/*
 * These tests cover what the style classes share: reading and writing values as text, collecting
 * the values of several elements, and interning. A StyleValuesSet keeps distinct values and
 * answers with the one they share, or with the text "Mixed". An InternTable holds addresses of
 * objects it does not own and finds them by hashCode() and equals(), so an entry must be removed
 * before its object goes away. The last tests check that a shortcut hash agrees with the hash of
 * the text, and that interning a style from the stack stores a heap copy.
 */
#include "zarto/doc/core/style/Style.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/FillStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/NullStyle.h"
#include "zarto/doc/core/style/StyleHash.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"
#include "zarto/sys/util/Util.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::sys::util::NumberFormatError;
using zarto::sys::util::Utf;
using zarto::sys::util::Util;

TEST(Style, ColorFromZRT) {
    struct Case {
        const char* text;
        int32_t argb;
    };
    // Texts may be hexadecimal after # or 0x, or decimal: 16444375 is 0xFAEBD7. The low 24 bits
    // are kept and the alpha is set to 255, so "-1" keeps FFFFFF and becomes 0xFFFFFFFF, which is
    // -1 again as a signed number.
    const Case cases[] = {
        {"#0000FF", static_cast<int32_t>(0xFF0000FFu)},  {"#FAEBD7", static_cast<int32_t>(0xFFFAEBD7u)},
        {"0xFAEBD7", static_cast<int32_t>(0xFFFAEBD7u)}, {"16444375", static_cast<int32_t>(0xFFFAEBD7u)},
        {"#1FAEBD7", static_cast<int32_t>(0xFFFAEBD7u)},  // bits above 23 are dropped
        {"0", static_cast<int32_t>(0xFF000000u)},        {"-1", -1},
    };
    for (const auto& c : cases) {
        auto color = Style::colorFromZRT(std::string(c.text));
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(color->argb(), c.argb) << c.text;
    }
    // An absent text means no colour, but a malformed one throws. Blanks are not trimmed, so even
    // a leading space is an error.
    EXPECT_FALSE(Style::colorFromZRT(std::nullopt));
    for (const char* bad : {"blue", "", "#", "#GG0000", " #0000FF"})
        EXPECT_THROW(Style::colorFromZRT(std::string(bad)), NumberFormatError) << bad;
}

TEST(Style, ColorToZRTDropsAlphaAndReadsBackOpaque) {
    EXPECT_EQ(Style::colorToZRT(std::nullopt), "null");
    EXPECT_EQ(Style::colorToZRT(ZrtColor(1, 2, 3, 255)), "#010203");
    EXPECT_EQ(Style::colorToZRT(ZrtColor(250, 235, 215, 255)), "#FAEBD7");
    const ZrtColor seeThrough(250, 235, 215, 40);
    EXPECT_EQ(Style::colorToZRT(seeThrough), "#FAEBD7");
    // The text has no room for the alpha of 40, so reading it back gives 255.
    EXPECT_EQ(Style::colorFromZRT(Style::colorToZRT(seeThrough)), ZrtColor(250, 235, 215, 255));
}

TEST(Style, ParseDouble) {
    // Surrounding blanks are accepted here, unlike in colour texts.
    EXPECT_EQ(Style::parseDouble(std::string("  12.5  ")), 12.5);
    EXPECT_EQ(Style::parseDouble(std::string("-88")), -88.0);
    // A number has no absent form, so a missing text throws, where colorFromZRT returns no colour.
    EXPECT_THROW(Style::parseDouble(std::nullopt), NumberFormatError);
    EXPECT_THROW(Style::parseDouble(std::string("twelve")), NumberFormatError);
    EXPECT_THROW(Style::parseDouble(std::string("")), NumberFormatError);
}

TEST(NullStyle, OneInstanceThatReInternsToItselfAndClonesToNothing) {
    const auto& one = NullStyle::instance();
    ASSERT_TRUE(one);
    EXPECT_EQ(NullStyle::instance(), one);
    // The Ref is converted to the base type so that both sides compare as the same kind of Ref.
    EXPECT_EQ(one->getExistingStyle(), Ref<const Style>(one));
    // Both ways of cloning give an empty Ref, so code that clones a style of unknown class has to
    // test the result.
    EXPECT_FALSE(one->newClone());
    EXPECT_FALSE(one->cloneZRT());
    EXPECT_TRUE(one->equals(*one));
    EXPECT_EQ(one->shortName(), "NullStyle");
}

namespace {
// These helpers return the base type, so one list of members can mix texts, numbers, colours and
// undefined values.
Ref<DataType> text(const char* t) { return makeRef<Text>(t); }
Ref<DataType> number(double v) { return makeRef<Double>(v); }
Ref<DataType> color(const ZrtColor& c) { return makeRef<ObjectType>(c); }
Ref<DataType> undefined() { return Undefined::UNDEFINED(); }

// The label in front tells the kind, so the number 12.0 and the text "12.0" cannot be mistaken for
// each other. Whatever is not a text, a number or undefined is labelled a colour.
std::string shown(const Ref<DataType>& v) {
    if (auto t = refDynCast<const Text>(v)) return "text " + t->text().value_or("<absent>");
    if (auto d = refDynCast<const Double>(v)) return "number " + d->stringUnformated();
    if (v->isUndefined()) return "undefined";
    return "colour " + v->string();
}
}  // namespace

TEST(StyleValuesSet, SingleValueOrMixed) {
    struct Case {
        const char* what;
        std::vector<Ref<DataType>> members;
        size_t size;
        bool mixed;
        // The expected singleValue() in the labelled form that shown() gives.
        std::string single;
    };
    // Size and mixed do not always go together. An empty set answers "Mixed" although isMixed() is
    // false, and a set holding just the text "Mixed" counts as mixed at size 1. That comparison
    // minds case, so "mixed" is an ordinary text.
    const Case cases[] = {
        {"empty", {}, 0, false, "text Mixed"},
        {"one number", {number(12.0)}, 1, false, "number 12.0"},
        {"equal numbers from two elements", {number(12.0), number(12.0)}, 1, false, "number 12.0"},
        {"0.0 and -0.0", {number(0.0), number(-0.0)}, 1, false, "number 0.0"},
        {"two numbers", {number(12.0), number(14.0)}, 2, true, "text Mixed"},
        {"undefined twice", {undefined(), undefined()}, 1, false, "undefined"},
        {"colour and undefined", {color(ZrtColor(1, 2, 3, 255)), undefined()}, 2, true, "text Mixed"},
        {"equal colours",
         {color(ZrtColor(1, 2, 3, 255)), color(ZrtColor(1, 2, 3, 255))},
         1,
         false,
         "colour zarto.doc.supp.ZrtColor[r=1,g=2,b=3]"},
        // Colour values count alpha, unlike the styles' own equality.
        {"colours differing in alpha",
         {color(ZrtColor(1, 2, 3, 255)), color(ZrtColor(1, 2, 3, 9))},
         2,
         true,
         "text Mixed"},
        {"the text Mixed", {text("Mixed")}, 1, true, "text Mixed"},
        {"the text mixed", {text("mixed")}, 1, false, "text mixed"},
        {"an absent text", {makeRef<Text>(std::nullopt)}, 1, false, "text <absent>"},
        {"number and its text", {number(12.0), text("12.0")}, 2, true, "text Mixed"},
        {"equal texts", {text("Tinos"), text("Tinos")}, 1, false, "text Tinos"},
        {"the first number again after another", {number(12.0), number(14.0), number(12.0)}, 2, true, "text Mixed"},
        {"three numbers", {number(12.0), number(14.0), number(16.0)}, 3, true, "text Mixed"},
        {"a second undefined after a number", {undefined(), number(9.0), undefined()}, 2, true, "text Mixed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StyleValuesSet set;
        // Each member arrives in a set of its own, as if from a separate element. For 12.0, 14.0,
        // 12.0 the third merge adds nothing and the size stays 2.
        for (const auto& m : c.members) set.addAll(StyleValuesSet(m));
        EXPECT_EQ(set.size(), c.size);
        EXPECT_EQ(set.isMixed(), c.mixed);
        EXPECT_EQ(shown(set.singleValue()), c.single);
    }
}

TEST(StyleValuesSet, MergingSetsKeepsEachDistinctMemberOnce) {
    StyleValuesSet left;
    for (double v : {10.0, 12.0}) left.add(number(v));
    StyleValuesSet right;
    for (double v : {12.0, 14.0, 10.0}) right.add(number(v));
    StyleValuesSet merged;
    // The set starts with 14, left adds 10 and 12, and right brings nothing new, which leaves
    // three members.
    merged.addAll(StyleValuesSet(number(14.0)));
    merged.addAll(left);
    merged.addAll(right);
    merged.addAll(StyleValuesSet());
    // An empty Ref is ignored and not stored as a member.
    merged.add(Ref<DataType>());
    // A multiset makes a member that was kept twice visible, where a plain set would hide it. It
    // also frees the check from the order of values().
    std::multiset<std::string> members;
    for (const auto& v : merged.values()) members.insert(shown(v));
    EXPECT_EQ(members, (std::multiset<std::string>{"number 10.0", "number 12.0", "number 14.0"}));
    EXPECT_EQ(merged.size(), 3u);
    EXPECT_FALSE(merged.empty());
    EXPECT_TRUE(StyleValuesSet().values().empty());
}

TEST(StyleValuesSet, SingleValueIsTheMemberItselfOrAFreshMixedText) {
    auto member = number(3.0);
    StyleValuesSet one(member);
    // With one member the caller gets that very object, not a copy.
    EXPECT_EQ(one.singleValue(), member);
    StyleValuesSet empty;
    // There is no member to return, so each call builds a new text.
    auto first = empty.singleValue();
    auto second = empty.singleValue();
    EXPECT_NE(first, second);  // each with its own id
    EXPECT_NE(refCast<Text>(first)->oid(), refCast<Text>(second)->oid());
}

namespace {
// Hashes to value % Buckets: few buckets give many collisions on purpose.
template <int Buckets>
struct Item {
    // The value decides equality, and its remainder is the hash. With 7 buckets, 3 and 10 share a
    // hash but are not equal, so a lookup must go on to compare.
    int value;
    bool equals(const Item& o) const { return o.value == value; }
    int32_t hashCode() const { return value % Buckets; }
};
}  // namespace

TEST(InternTable, FindsByValueAndForgetsRemovedEntries) {
    using Colliding = Item<7>;
    InternTable<Colliding> table;
    std::vector<Colliding> items;
    items.reserve(200);
    for (int i = 0; i < 200; ++i) items.push_back({i});
    // The table keeps these addresses, so the vector must not grow from here on.
    for (const auto& it : items) table.add(&it);
    EXPECT_EQ(table.size(), 200u);
    // With 200 items on 7 hashes, 28 or 29 share each one. Taking out every second item opens gaps
    // among them, and the rest must still be reachable.
    for (int i = 0; i < 200; i += 2) table.remove(&items[i]);
    EXPECT_EQ(table.size(), 100u);
    for (int i = 0; i < 200; ++i) {
        // The probe is a separate object that is equal by value. The lookup has to return the
        // stored address, or null for the even values that were removed.
        const Colliding probe{i};
        EXPECT_EQ(table.find(probe), i % 2 ? &items[i] : nullptr) << i;
    }
    // The count is needed because the check inside the callback would also pass if nothing were
    // visited.
    size_t visited = 0;
    table.forEach([&](const Colliding* it) {
        EXPECT_EQ(it->value % 2, 1);
        ++visited;
    });
    EXPECT_EQ(visited, 100u);
}

TEST(InternTable, ReleasedEntriesDoNotGrowTheTable) {
    using Distinct = Item<1 << 30>;
    InternTable<Distinct> table;
    // In C++ the remainder of -1 is -1, so this entry also makes the table cope with a negative
    // hash.
    const Distinct keep{-1};
    table.add(&keep);
    for (int i = 0; i < 100000; ++i) {
        // The object lives for one turn of the loop, so it has to leave the table before the turn
        // ends.
        const Distinct transient{i};
        table.add(&transient);
        table.remove(&transient);
    }
    EXPECT_EQ(table.size(), 1u);
    // 100000 different hashes have passed through, but at most two entries were present at once.
    // If removed entries still took up room, the table would have grown far beyond this.
    EXPECT_LE(table.capacity(), 64u);
    EXPECT_EQ(table.find(Distinct{-1}), &keep);
}

TEST(InternTable, RandomAddsAndRemovesAgreeWithASet) {
    // Few buckets and a small table: removals close gaps inside long,
    // wrapping probe chains, which is where a wrong shift loses an entry.
    using Colliding = Item<13>;
    std::vector<Colliding> items;
    items.reserve(300);
    for (int i = 0; i < 300; ++i) items.push_back({i});
    InternTable<Colliding> table;
    // The model holds the values that should be in the table at each moment.
    std::set<int> model;
    // The fixed seed repeats the same run, so a failing step can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 299);
    for (int step = 0; step < 4000; ++step) {
        const int v = pick(random);
        // Each pick switches one item in or out, so the table is never asked to add an item twice
        // or remove one it lacks.
        if (model.count(v)) {
            table.remove(&items[v]);
            model.erase(v);
        } else {
            table.add(&items[v]);
            model.insert(v);
        }
        // A full comparison takes 300 lookups, so it runs at every 97th step and then at each of
        // the last 99.
        if (step % 97 == 0 || step > 3900) {
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ(table.find(Colliding{i}), model.count(i) ? &items[i] : nullptr)
                    << "step " << step << " " << i;
        }
    }
    EXPECT_EQ(table.size(), model.size());
}

TEST(StyleHash, ColorTextHashIsTheHashOfTheHexText) {
    // The list has no colour at all and alpha values of 0, 4 and 255, so the shortcut must treat
    // these just as the hex text does.
    const std::optional<ZrtColor> colors[] = {std::nullopt, ZrtColor(0, 0, 0, 255), ZrtColor(255, 255, 255, 0),
                                              ZrtColor(250, 235, 215, 255), ZrtColor(1, 2, 3, 4)};
    for (const auto& c : colors)
        EXPECT_EQ(StyleHash::colorTextHash(c), Utf::textHash(Util::colorToHex(c))) << Util::colorToHex(c);
}

// A style rebuilt from serialised data may live on the stack; interning it
// must never hand the table (and so a Ref's release) an object it cannot free.
TEST(Style, InterningAStyleBuiltOnTheStackRegistersAHeapCopy) {
    // These are declared outside the block so that the interned styles outlive the stack objects.
    Ref<const Style> graph, book, fill;
    {
        const GraphStyle loose(ZrtColor(1, 2, 3, 255), std::nullopt, 3.125, 0.375);
        graph = loose.getExistingStyle();
        EXPECT_NE(graph.get(), &loose);
        // The copy was registered in its place, and the stack object stays out of the table.
        EXPECT_FALSE(loose.isRegistered());
        const BookStyle looseBook(3, "vert", 2, 31.5);
        book = looseBook.getExistingStyle();
        EXPECT_NE(book.get(), &looseBook);
        const FillStyle looseFill(ZrtColor(9, 8, 7, 255), 0.625);
        fill = looseFill.getExistingStyle();
        EXPECT_NE(fill.get(), &looseFill);
    }
    // The copies outlive the stack objects, hold their values and are the
    // ones later look-ups find.
    ASSERT_TRUE(graph && book && fill);
    EXPECT_TRUE(graph->isRegistered());
    // The stack objects are gone by now, so an entry that still pointed at one of them could not
    // serve this lookup.
    EXPECT_EQ(GraphStyle::newGraphStyle(ZrtColor(1, 2, 3, 255), std::nullopt, 3.125, 0.375).get(), graph.get());
    EXPECT_EQ(BookStyle::newBookStyle(3, "vert", 2, 31.5).get(), book.get());
    EXPECT_EQ(FillStyle::newFillStyle(ZrtColor(9, 8, 7, 255), 0.625).get(), fill.get());
    // A heap style that no other style equals is registered as itself.
    auto heap = makeRef<GraphStyle>(ZrtColor(4, 5, 6, 255), std::nullopt, 5.25, 0.5);
    EXPECT_EQ(heap->getExistingStyle().get(), heap.get());
}
