// Copy, cut and paste through the facade on a package the program's own
// writer and reader made, with the clipboard in memory over the real
// encoding: what each selection puts, what each paste gives back (new
// identifiers, the copied id raised), where it lands, the undo steps, and
// the enabling rules each command keeps whatever road it comes by.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "support/ClipSummary.h"
#include "support/FakeImage.h"
#include "support/MarqueeDesk.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/PageFrame.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/EllipsePart.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TopLine.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/io/zrt/ClipboardCodec.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/tool/sel/PageSelection.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/sel/Transfer.h"

using namespace zarto::doc::core;
using zarto::sys::central::AbsClipboard;
using zarto::test::MarqueeDesk;
using zarto::test::TextFixture;
using zarto::tool::sel::Marquee;
using zarto::tool::sel::Transfer;

namespace {

// A desk with a book of three pages, 0 to 2. Tests act through ua, as the user's commands do, and
// read the outcome through these helpers: the clipboard's formats, a page's parts as text, and the
// identifiers on it.
struct Desk : MarqueeDesk {
    Desk() : MarqueeDesk(3) {}
    zarto::test::RecordingClipboard& clip() { return d.root.clip; }
    // Lists the program's own entries in the order they are stored, then text and image if
    // present. The expected lists in the tests therefore fix the order as well as the names.
    std::vector<std::string> formats() {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : clip().entries().own) out.push_back(name);
        if (clip().entries().text) out.push_back("text");
        if (clip().entries().image) out.push_back("image");
        return out;
    }
    std::string parts(int32_t page) { return zarto::test::pageSummary(this->page(page)); }
    // Being a set, it drops repeats: six pasted parts give six entries only if no two share an
    // identifier.
    std::set<std::string> ids(int32_t page) {
        std::set<std::string> out;
        this->page(page).forEachChild([&out](DocComposite& c) { out.insert(std::string(c.asPart()->uuid())); });
        return out;
    }
    // Null when the current tip is another kind of selection, so callers check it before use.
    Marquee* current() { return dynamic_cast<Marquee*>(ua.tooltip()); }
    void selectPage(int32_t n) {
        auto s = makeRef<zarto::tool::sel::PageSelection>(&page(n));
        // The selection gets its tool before it becomes the current tip.
        s->ownTool(&tool());
        tool().replaceWith(*s);
    }
    void toBook() { tool().pop(); }
    // The view's middle at the middle of the frame showing the page.
    void middleOver(int32_t shown) {
        // The middle is the mean of opposite corners: a frame from 100 to 700 across gives midX
        // 400. The fake panel reports this point as the view's middle, and a paste with no page
        // selected looks there for its target.
        const RectDouble r = adapter().view()->pageFrameAt(shown).rectMidderDisp();
        auto& panel = *d.root.activeFake()->active;
        panel.midX = (r.x + r.x2) / 2;
        panel.midY = (r.y + r.y2) / 2;
    }
    zarto::app::core::BookAdapter& adapter() { return *ua.activeAdapter(); }
    // With one token and one index both ends coincide, which makes a caret. With a second token
    // and index it makes a range: (t, 1, t, 3) on "abc" covers "bc". A negative b means the same
    // index as a.
    zarto::tool::sel::TextSelection& caret(Cell& cell, VisibleToken& token, int32_t a, VisibleToken* other = nullptr,
                                           int32_t b = -1) {
        auto s = makeRef<zarto::tool::sel::TextSelection>();
        s->ownTool(&tool());
        s->refA() = TokenRef(&token, a);
        s->refB() = TokenRef(other ? other : &token, b < 0 ? a : b);
        tool().replaceWith(*s);
        // Kept so that a test can question this selection directly, as the one on copied runs does
        // with buildPacket.
        text = s;
        return *s;
    }
    // The selection caret made last. Choosing parts or a page afterwards does not clear it.
    Ref<zarto::tool::sel::TextSelection> text;
};

// Walks the visible tokens from the top line on and leaves out the opening ones, so indexes count
// only words and blanks: in "abc de", 0 is abc, 1 the blank and 2 de.
std::vector<VisibleToken*> tokensOf(Cell& cell) {
    std::vector<VisibleToken*> out;
    for (VisibleToken* t = cell.textCanvas()->topLine()->firstToken()->nextVisToken(); t; t = t->nextVisToken())
        if (!t->isFirst()) out.push_back(t);
    return out;
}

}  // namespace

TEST(ClipboardCommands, ThreePartsCopyAsOneEntryAndPasteAsThreeWithNewIdentifiers) {
    Desk f;
    RectPart& a = f.rect(0, 10, 10, 60, 40);
    RectPart& b = f.rect(0, 100, 10, 150, 40);
    Cell& c = f.frame(0, 10, 100, u"ab");
    Marquee& m = f.select({&a, &b, &c});
    const int32_t copied = m.oid();
    // Taken after the set-up, so that only the steps of the commands under test are counted.
    const int32_t steps = f.ops().count();
    f.ua.copyAction();
    EXPECT_EQ((std::vector<std::string>{"ZrtMarquee"}), f.formats());
    EXPECT_EQ(steps, f.ops().count()) << "a copy records nothing";
    f.toBook();
    f.middleOver(1);
    f.ua.pasteAction();
    ASSERT_EQ(steps + 1, f.ops().count());
    // The parts land where they lay on their own page, keys and all.
    EXPECT_EQ(f.parts(0), f.parts(1));
    Marquee* pasted = f.current();
    ASSERT_NE(nullptr, pasted);
    EXPECT_EQ(3, pasted->count());
    // The sum is made in unsigned arithmetic, where passing the top of the range wraps. In int32_t
    // the same overflow would be undefined.
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(copied) + 100000000u), pasted->oid());
    const std::set<std::string> first = f.ids(1);
    EXPECT_EQ(3u, first.size());
    for (const std::string& id : f.ids(0)) EXPECT_EQ(0u, first.count(id)) << id;
    f.toBook();
    // The clipboard and the view's middle are unchanged, so this paste adds three more parts to
    // the same page: 3 + 3 = 6 identifiers.
    f.ua.pasteAction();
    const std::set<std::string> both = f.ids(1);
    EXPECT_EQ(6u, both.size()) << "a second paste has identifiers of its own";
}

TEST(ClipboardCommands, AFrameCopiesAsFrameTextAndPlainTextAndPastesAsEachWhereItFits) {
    Desk f;
    Cell& c = f.frame(0, 10, 100, u"ab cd");
    // The target for the later text paste. It also means page 1 already holds one part before
    // anything is pasted.
    Cell& empty = f.frame(1, 10, 300);
    f.select({&c});
    const int32_t steps = f.ops().count();
    f.ua.copyAction();
    EXPECT_EQ((std::vector<std::string>{"ZrtTextPacket", "ZrtMarquee", "text"}), f.formats());
    EXPECT_EQ("ab cd", f.clip().entries().text.value_or("none"));
    // Outside text: the frame comes back as a frame.
    f.toBook();
    f.middleOver(1);
    f.ua.pasteAction();
    // The empty frame and the pasted one.
    EXPECT_EQ(2, f.page(1).children().count());
    // At a caret: its text.
    VisibleToken* opening = empty.textCanvas()->topLine()->firstToken()->nextVisToken();
    ASSERT_TRUE(opening && opening->isFirst());
    f.caret(empty, *opening, 0);
    f.ua.pasteAction();
    EXPECT_EQ(u"ab cd", empty.textCanvas()->packetOutput()->string());
    // One step for each of the two pastes. The copy and the placing of the caret add none.
    EXPECT_EQ(steps + 2, f.ops().count());
}

TEST(ClipboardCommands, AnImageReturnsWithItsPictureAndGoesOutAsAPicture) {
    Desk f;
    auto picture = makeRef<zarto::test::FakeImage>();
    picture->png = "PNG pixels";
    // The last two numbers are width and height, not a corner: the summary below ends at 30 + 130
    // = 160 and 40 + 115 = 155. The rect helper, in contrast, takes two corners.
    auto made = CoreImage::brandNew(picture, 30, 40, 130, 115);
    CoreImage& image = *made;
    f.page(0).add(made);
    f.select({&image});
    f.ua.copyAction();
    EXPECT_EQ((std::vector<std::string>{"ZrtImage", "image"}), f.formats());
    // The picture entry holds the very same object, not a copy of it.
    EXPECT_EQ(picture.get(), f.clip().entries().image.get());
    f.toBook();
    f.middleOver(0);
    f.ua.pasteAction();
    ASSERT_EQ(2, f.page(0).children().count());
    // With no marquee current the cast receives null and yields null, so the test fails at the
    // assertion below instead of crashing.
    auto* back = dynamic_cast<CoreImage*>(f.current() ? f.current()->onlySelection()->part() : nullptr);
    ASSERT_NE(nullptr, back);
    // The paste must make a part of its own, not hand back the one that was copied.
    ASSERT_NE(&image, back);
    auto* pixels = dynamic_cast<zarto::test::FakeImage*>(back->image());
    ASSERT_NE(nullptr, pixels);
    EXPECT_EQ("PNG pixels", pixels->png);
    // Where it lay, with its key: above the original, whose key it shares.
    EXPECT_EQ("Image 30.0,40.0,160.0,155.0 z1 4x3", zarto::test::partSummary(*back));
    EXPECT_EQ(back, f.page(0).children().get(1).get());
}

TEST(ClipboardCommands, APagePastesBeforeTheSelectedOneAndABookAsANewTab) {
    Desk f;
    f.rect(0, 10, 10, 60, 40);
    f.selectPage(0);
    f.ua.copyAction();
    EXPECT_EQ((std::vector<std::string>{"ZrtPage"}), f.formats());
    EXPECT_FALSE(f.clip().canInputPart()) << "a page is never pasted as parts";
    f.selectPage(2);
    f.ua.pasteAction();
    // The copy of page 0 goes in at index 2 and pushes the selected page to 3. That is why index 2
    // now holds the one rectangle and index 3 is empty.
    ASSERT_EQ(4, f.book().pageCount());
    EXPECT_EQ(1, f.page(2).children().count());
    EXPECT_EQ(0, f.page(3).children().count());
    EXPECT_NE(f.page(0).uuid(), f.page(2).uuid());

    f.toBook();
    f.ua.copyBookAction();
    EXPECT_EQ((std::vector<std::string>{"ZrtBook"}), f.formats());
    f.ua.pasteBookAction();
    CorePackage& package = f.d.root.activeFake()->package();
    // The pasted book joins the same package after the first one, at index 1.
    ASSERT_EQ(2, package.children().count());
    auto* pasted = dynamic_cast<CoreBook*>(package.children().get(1).get());
    ASSERT_NE(nullptr, pasted);
    EXPECT_EQ(zarto::test::bookSummary(*dynamic_cast<CoreBook*>(package.children().get(0).get())),
              zarto::test::bookSummary(*pasted));
}

TEST(ClipboardCommands, OutsideContentIsMadeIntoPartsAndText) {
    Desk f;
    // The expected picture sizes below rest on this page size, so a changed default should show up
    // here first.
    ASSERT_EQ(612, f.page(0).boundary().w());
    ASSERT_EQ(792, f.page(0).boundary().h());
    struct Picture {
        int32_t w, h;
        const char* part;  // none: nothing pasted
    };
    // Both pictures come out 204 wide, a third of the page's 612, and the height follows their
    // shape: 400x200 gives 204 * 200 / 400 = 102, and 200x400 gives 408. The small picture is
    // therefore enlarged. A side of zero leaves no ratio to work with, and the answer is null.
    for (const Picture& p : {Picture{400, 200, "Image 0.0,0.0,204.0,102.0 z-1 400x200"},
                             Picture{200, 400, "Image 0.0,0.0,204.0,408.0 z-1 200x400"}, Picture{0, 200, nullptr},
                             Picture{200, 0, nullptr}}) {
        SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h));
        AbsClipboard::Entries e;
        e.image = makeRef<zarto::test::FakeImage>(p.w, p.h);
        // Puts in an image and nothing else, so no entry of the program's own can answer instead.
        f.clip().replace(e);
        Ref<Marquee> m =
            Transfer::getRawImageInput(f.clip(), *Transfer::factoryOf(*f.ua.tooltip()), f.page(0), &f.tool());
        if (!p.part) {
            EXPECT_EQ(nullptr, m);
            continue;
        }
        ASSERT_NE(nullptr, m);
        EXPECT_EQ(p.part, zarto::test::partSummary(*m->onlySelection()->part()));
    }
    struct Text {
        const char* plain;
        const char* tokens;
    };
    // The three line endings must read alike. In particular "\r\n" is one CarriageReturn, not two.
    for (const Text& t : {Text{"ab cd\nef", "[TextToken ab][WhiteSpace  ][TextToken cd][CarriageReturn][TextToken ef]"},
                          Text{"a\r\nb", "[TextToken a][CarriageReturn][TextToken b]"},
                          Text{"a\rb", "[TextToken a][CarriageReturn][TextToken b]"}}) {
        SCOPED_TRACE(t.plain);
        Ref<TokenPacket> packet = Transfer::constructPacketFromString(t.plain);
        ASSERT_NE(nullptr, packet);
        EXPECT_EQ(t.tokens, zarto::test::packetSummary(*packet));
    }
    // The program's own run beats the plain text beside it.
    auto run = makeRef<TokenPacket>();
    run->add(makeRef<TextToken>(u"own"));
    AbsClipboard::Entries both;
    // The two entries hold different words, so the result tells which of them was read.
    both.own = {{"ZrtTextPacket", *zarto::io::zrt::ClipboardCodec::encodeText(*run, 1)}};
    both.text = "plain";
    f.clip().replace(both);
    Ref<TokenPacket> read = Transfer::getTextPacket(f.clip(), *Transfer::factoryOf(*f.ua.tooltip()));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("[TextToken own]", zarto::test::packetSummary(*read));
}

TEST(ClipboardCommands, CutIsOneUndoStepThatLeavesTheClipboardAlone) {
    Desk f;
    RectPart& a = f.rect(0, 10, 10, 60, 40);
    RectPart& b = f.rect(0, 100, 10, 150, 40);
    const std::string before = f.parts(0);
    f.select({&a, &b});
    const int32_t steps = f.ops().count();
    f.ua.cutAction();
    EXPECT_EQ(0, f.page(0).children().count());
    // Two parts go, yet one undo must bring both back.
    EXPECT_EQ(steps + 1, f.ops().count());
    // A copy of the bytes as the cut left them, to be compared after the undo. If the cut had
    // stored nothing, at(0) would throw and fail the test.
    const std::string bytes = f.clip().entries().own.at(0).second;
    f.ua.undoAction();
    EXPECT_EQ(before, f.parts(0));
    ASSERT_EQ(1u, f.clip().entries().own.size());
    EXPECT_EQ(bytes, f.clip().entries().own.at(0).second);
}

TEST(ClipboardCommands, AnUndonePasteGivesBackThePageAndThePastingTipAndRedoTheSameParts) {
    Desk f;
    RectPart& a = f.rect(0, 10, 10, 60, 40);
    f.select({&a});
    f.ua.copyAction();
    f.selectPage(1);
    // Kept for its address: the undo has to bring back this very selection, not another one for
    // the same page.
    auto* pasting = f.ua.tooltip();
    f.ua.pasteAction();
    const std::set<std::string> pasted = f.ids(1);
    ASSERT_EQ(1u, pasted.size());
    EXPECT_NE(pasting, f.ua.tooltip());
    f.ua.undoAction();
    EXPECT_EQ(0, f.page(1).children().count());
    EXPECT_EQ(pasting, f.ua.tooltip());
    f.ua.redoAction();
    // Redo puts back the parts with the identifiers they had. Pasting afresh would have made new
    // ones, as the first test shows.
    EXPECT_EQ(pasted, f.ids(1));
    ASSERT_NE(nullptr, f.current());
    EXPECT_EQ(f.page(1).children().first().get(), f.current()->onlySelection()->part());
}

TEST(ClipboardCommands, APastedPartKeepsItsKeyAndGoesAboveTheTargetsPartOfThatKey) {
    Desk f;
    // Rectangles get the keys 1, 2 and 3 in the order they are added to a page, so b is the middle
    // one with key 2.
    f.rect(0, 10, 10, 110, 110);
    RectPart& b = f.rect(0, 40, 40, 140, 140);
    f.rect(0, 70, 70, 170, 170);
    f.rect(1, 20, 20, 120, 120);
    f.rect(1, 50, 50, 150, 150);
    f.rect(1, 80, 80, 180, 180);
    const std::string targetBefore =
        "page\n"
        "  Rect 20.0,20.0,120.0,120.0 z1\n"
        "  Rect 50.0,50.0,150.0,150.0 z2\n"
        "  Rect 80.0,80.0,180.0,180.0 z3\n";
    // Key 2 goes above the target's own 2 and below its 3, so the pasted part stands at index 2 in
    // the order 1, 2, 2, 3.
    const std::string targetAfter =
        "page\n"
        "  Rect 20.0,20.0,120.0,120.0 z1\n"
        "  Rect 50.0,50.0,150.0,150.0 z2\n"
        "  Rect 40.0,40.0,140.0,140.0 z2\n"
        "  Rect 80.0,80.0,180.0,180.0 z3\n";
    ASSERT_EQ(targetBefore, f.parts(1));
    f.select({&b});
    f.ua.copyAction();
    f.selectPage(1);
    const int32_t steps = f.ops().count();
    f.ua.pasteAction();
    EXPECT_EQ(steps + 1, f.ops().count());
    EXPECT_EQ(targetAfter, f.parts(1));
    // Used only for comparison after the redo, where a part that merely looks the same would not
    // do.
    const Node* pasted = f.page(1).children().get(2).get();
    f.ua.undoAction();
    EXPECT_EQ(targetBefore, f.parts(1));
    f.ua.redoAction();
    EXPECT_EQ(targetAfter, f.parts(1));
    EXPECT_EQ(pasted, f.page(1).children().get(2).get()) << "redo puts back the same part";
    // Returns page 1 to targetBefore, which the checks further down start from.
    f.ua.undoAction();

    // A cut part pasted back goes back between its neighbours.
    f.select({&b});
    f.ua.cutAction();
    f.selectPage(0);
    f.ua.pasteAction();
    EXPECT_EQ(
        "page\n"
        "  Rect 10.0,10.0,110.0,110.0 z1\n"
        "  Rect 40.0,40.0,140.0,140.0 z2\n"
        "  Rect 70.0,70.0,170.0,170.0 z3\n",
        f.parts(0));

    // An entry of the first version carries no keys: its part goes on top.
    const std::string keyed = f.clip().entries().own.at(0).second;
    // Pins the layout that the edits below rely on: after 24 bytes of header, the key 2 stands at
    // offset 28, low byte first. The length 12 has to be given because the literal contains zero
    // bytes, and without it the string would end after the first character.
    ASSERT_EQ(std::string("\x01\0\0\0\x02\0\0\0\0\0\0\0", 12), keyed.substr(24, 12));
    // Cuts out the twelve bytes checked above, offsets 24 to 35, and keeps everything before and
    // after them.
    std::string keyless = keyed.substr(0, 24) + keyed.substr(36);
    // Byte 8 holds the version.
    keyless[8] = 1;
    const uint64_t rest = keyless.size() - 24;
    // Bytes 16 to 23 hold the number of bytes after the header, low byte first, and must match the
    // shortened entry. A rest of 300, for instance, is written as 0x2C, 0x01 and six zeros.
    for (int i = 0; i < 8; ++i) keyless[16 + i] = static_cast<char>((rest >> (8 * i)) & 0xFF);
    AbsClipboard::Entries old;
    old.own = {{"ZrtMarquee", keyless}};
    f.clip().replace(old);
    f.selectPage(1);
    f.ua.pasteAction();
    // The page's highest key is 3, so a part without a key gets 4.
    EXPECT_EQ(targetBefore + "  Rect 40.0,40.0,140.0,140.0 z4\n", f.parts(1));
    f.ua.undoAction();

    // A key no page gives: nothing pasted, nothing recorded.
    std::string zero = keyed;
    // Turns the key at offset 28 from 2 into 0. The length is unchanged, so the header still fits
    // and the key alone is the reason for refusal.
    zero[24 + 4] = 0;
    AbsClipboard::Entries bad;
    bad.own = {{"ZrtMarquee", zero}};
    f.clip().replace(bad);
    f.selectPage(1);
    const int32_t before = f.ops().count();
    f.ua.pasteAction();
    EXPECT_EQ(before, f.ops().count());
    EXPECT_EQ(targetBefore, f.parts(1));
}

TEST(ClipboardCommands, EachCommandKeepsItsOwnRule) {
    {
        SCOPED_TRACE("two of three chained frames, then all three");
        Desk f;
        Cell& x = f.frame(0, 10, 10, u"aaa bbb ccc ddd eee fff ggg hhh iii");
        Cell& y = f.frame(0, 10, 100);
        Cell& z = f.frame(1, 10, 100);
        // Two links make one chain, x to y to z, which runs from page 0 on to page 1.
        f.select({&x, &y});
        f.ua.chainAction();
        f.select({&y, &z});
        f.ua.chainAction();
        const int32_t steps = f.ops().count();
        f.select({&x, &y});
        EXPECT_FALSE(f.ua.canCopy());
        EXPECT_FALSE(f.ua.canCut());
        // Called although canCopy says no: a command can be reached without that question, so it
        // has to refuse by itself and leave clipboard and steps untouched.
        f.ua.copyAction();
        f.ua.cutAction();
        EXPECT_TRUE(f.formats().empty());
        EXPECT_EQ(steps, f.ops().count());
        // A page whose frame flows on to another.
        f.selectPage(0);
        EXPECT_FALSE(f.ua.canCopy());
        f.ua.copyAction();
        EXPECT_TRUE(f.formats().empty());
        // The whole chain may be copied, even though its frames lie on two pages.
        f.select({&x, &y, &z});
        EXPECT_TRUE(f.ua.canCopy());
    }
    {
        SCOPED_TRACE("a book of one page");
        Desk f;
        while (f.book().pageCount() > 1) f.book().removePage(f.page(f.book().pageCount() - 1));
        f.selectPage(0);
        EXPECT_TRUE(f.ua.canCopy());
        // A copy leaves the book as it is, but a cut would take its only page.
        EXPECT_FALSE(f.ua.canCut());
        f.ua.cutAction();
        // A refused cut must not have filled the clipboard before it gave up.
        EXPECT_TRUE(f.formats().empty());
        EXPECT_EQ(1, f.book().pageCount());
    }
    {
        SCOPED_TRACE("nothing on the clipboard, or nothing readable");
        Desk f;
        f.toBook();
        const int32_t steps = f.ops().count();
        EXPECT_FALSE(f.ua.canPaste());
        f.ua.pasteAction();
        f.ua.pasteBookAction();
        AbsClipboard::Entries junk;
        junk.own = {{"ZrtMarquee", "not ours"}, {"ZrtBook", "nor this"}};
        f.clip().replace(junk);
        // The question looks only at which entries are there, not at their bytes. Unreadable ones
        // therefore enable the command, and the paste itself must find out and record nothing.
        EXPECT_TRUE(f.ua.canPaste());
        f.ua.pasteAction();
        f.ua.pasteBookAction();
        EXPECT_EQ(steps, f.ops().count());
    }
}

TEST(ClipboardCommands, PartsBeatAPictureAndLandUnderTheViewsMiddleElseOnTheFirstPageShown) {
    Desk f;
    RectPart& a = f.rect(0, 10, 10, 60, 40);
    f.select({&a});
    f.ua.copyAction();
    AbsClipboard::Entries both = f.clip().entries();
    // Adds a picture beside the entry the copy made, so that a paste has two things to choose
    // from.
    both.image = makeRef<zarto::test::FakeImage>(40, 20);
    f.clip().replace(both);
    f.toBook();
    f.middleOver(1);
    f.ua.pasteAction();
    ASSERT_EQ(1, f.page(1).children().count());
    // The kind of part shows which entry won: the picture would have come back as a CoreImage.
    EXPECT_NE(nullptr, dynamic_cast<RectPart*>(f.page(1).children().first().get()));
    // The middle off every page: the first page shown.
    f.toBook();
    auto& panel = *f.d.root.activeFake()->active;
    // Far outside every page frame, so no page lies under the middle.
    panel.midX = panel.midY = -5000;
    f.ua.pasteAction();
    // The original rectangle, which was copied and not cut, plus the pasted one.
    EXPECT_EQ(2, f.page(0).children().count());
}

TEST(ClipboardCommands, ACopiedRunOfTextHoldsNoEmptyPiece) {
    Desk f;
    Cell& c = f.frame(0, 10, 10, u"abc de fgh");
    const std::vector<VisibleToken*> t = tokensOf(c);  // abc, " ", de, " ", fgh
    ASSERT_EQ(5u, t.size());
    // tokensOf leaves the opening token out, so it is fetched here for the range that starts on
    // it.
    VisibleToken* opening = c.textCanvas()->topLine()->firstToken()->nextVisToken();
    struct Range {
        const char* what;
        VisibleToken* from;
        int32_t a;
        VisibleToken* to;
        int32_t b;
        const char* run;
    };
    // Index 3 is the end of "abc", so a range from there takes no letter of it and the run must
    // begin with the blank, not with an empty token. The opening token likewise adds nothing of
    // its own.
    for (const Range& r :
         {Range{"inside one token", t[0], 1, t[0], 3, "[TextToken bc]"},
          Range{"from a token's end", t[0], 3, t[2], 1, "[WhiteSpace  ][TextToken d]"},
          Range{"from the opening token", opening, 0, t[2], 2, "[TextToken abc][WhiteSpace  ][TextToken de]"}}) {
        SCOPED_TRACE(r.what);
        f.caret(c, *r.from, r.a, r.to, r.b);
        Ref<TokenPacket> run = f.text->buildPacket();
        EXPECT_EQ(r.run, zarto::test::packetSummary(*run));
        f.ua.copyAction();
        ASSERT_TRUE(f.clip().entries().text.has_value());
    }
    // Each pass replaces the clipboard, so this is the text of the last range.
    EXPECT_EQ("abc de", *f.clip().entries().text);
}

TEST(ClipboardCommands, NamedValuesFollowPastedParts) {
    Desk f;
    auto box = CheckBox::brandNew(10, 10, 30, 30);
    box->name("flag");
    box->value(zarto::doc::core::Bool::TRUE());
    CheckBox& b = *box;
    f.page(0).add(box);
    CorePackage& package = f.d.root.activeFake()->package();
    b.addYourExp(package);
    f.select({&b});
    f.ua.cutAction();
    // With its box gone from the page the name has no value. Paste, undo and redo below must each
    // move the name together with the box.
    EXPECT_TRUE(package.valueAt("flag")->isUndefined());
    f.toBook();
    f.ua.pasteAction();
    EXPECT_FALSE(package.valueAt("flag")->isUndefined());
    f.ua.undoAction();
    EXPECT_TRUE(package.valueAt("flag")->isUndefined());
    f.ua.redoAction();
    EXPECT_FALSE(package.valueAt("flag")->isUndefined());
}

TEST(ClipboardCommands, TheRaisedIdOfACopyOfACopyWraps) {
    Desk f;
    RectPart& a = f.rect(0, 10, 10, 60, 40);
    AbsClipboard::Entries e;
    // Encoded directly instead of copied, since only this way can the test choose the id: the
    // highest one there is.
    e.own = {
        {"ZrtMarquee", *zarto::io::zrt::ClipboardCodec::encodeParts({&a}, zarto::io::zrt::ClipKind::parts, INT32_MAX)}};
    f.clip().replace(e);
    Ref<Marquee> m = Transfer::getPartInput(f.clip(), *Transfer::factoryOf(*f.ua.tooltip()), &f.tool());
    ASSERT_NE(nullptr, m);
    // 2147483647 + 100000000 = 2247483647, which is past the 32-bit range and wraps by 4294967296
    // to this negative number.
    EXPECT_EQ(-2047483649, m->oid());
}
