/*
 * Checks how an image part turns its identifier into file names, replaces identifiers it cannot
 * accept, paints its picture under a clip, and passes through copying and the clipboard hooks. A
 * FakeImage takes the place of the picture and counts the hook calls. The RecordingContext notes
 * the drawing calls in order and keeps, with each drawn image, the clips in force at that moment.
 * That lets a test look at a clip even though it has been popped by the time paintSelf returns.
 */
#include "zarto/doc/core/part/CoreImage.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeImage.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/RecordingWriter.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;
using zarto::test::expectRect;
using zarto::test::FakeImage;
using zarto::test::RecordingContext;
using zarto::test::RecordingWriter;
using zarto::test::ScopedTestLogger;
using zarto::test::TestLogger;

namespace {

// Used with regex_match, so the whole identifier must fit: the word image, then lower-case hex
// groups of 8, 4, 4, 4 and 12.
const std::regex kImageId("image-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

// The drawing calls, without the child-transform steps around the (no) children.
std::vector<std::string> drawn(const RecordingContext& gc) {
    std::vector<std::string> out;
    for (const auto& c : gc.calls)
        if (c.find("TransformChild") == std::string::npos) out.push_back(c);
    return out;
}

// Display = 2 x form.
struct Painting {
    RecordingContext gc;
    // The scale is on the stack before anything is painted, so a form coordinate of 10 is recorded
    // as 20 in display units.
    Painting() { gc.stack().scalePre(2.0); }
};

}  // namespace

TEST(CoreImage, TheIdentifierNamesTheFileInThePackage) {
    auto image = CoreImage::zrtNew(makeRef<FakeImage>(), "image-abc");
    EXPECT_EQ(image->fileName(), "images/image-abc.png");
    EXPECT_EQ(image->fileNamePNG(), "images/image-abc.png");
    EXPECT_EQ(image->fileNameJPG(), "images/image-abc.jpg");
    EXPECT_EQ(image->fileNameJpgOrPng(true), "images/image-abc.jpg");
    EXPECT_EQ(image->fileNameJpgOrPng(false), "images/image-abc.png");
    // Static, so it works from an identifier alone. The part before the name ends in a forward
    // slash, as in the other file names.
    EXPECT_EQ(CoreImage::fileNameBackslash("pic-1"), "images/pic-1.png");
    EXPECT_TRUE(image->shouldPreserveAspect());
    EXPECT_EQ(image->idPrefix(), "image");
    EXPECT_EQ(image->shortName(), "Image");
    EXPECT_EQ(image->clipPart(), nullptr);
}

TEST(CoreImage, UnsafeIdentifiersAreReplacedAndReported) {
    struct Case {
        // A string and not a char pointer, because one case holds a zero byte. As a pointer it
        // would end after the a, and a plain a has nothing that calls for a replacement.
        std::string id;
        bool kept;
    };
    // The kept ones use letters, digits, dots, underscores and hyphens and have at most 200
    // characters; 201 is one too many. Single dots pass, but two in a row do not, nor do
    // separators, colons, spaces, bytes beyond ASCII or an empty identifier.
    const Case cases[] = {
        {"image-0f3c2a1e-1b2c-4d5e-8f90-a1b2c3d4e5f6", true},
        {"A.b_c-9", true},
        {std::string(200, 'a'), true},
        {std::string(201, 'a'), false},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"../../etc/passwd", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new logger for each case, in place before zrtNew runs, so that the reports of one case
        // do not count in the next.
        ScopedTestLogger log;
        auto image = CoreImage::zrtNew(makeRef<FakeImage>(), c.id);
        if (c.kept) {
            EXPECT_EQ(image->uuid(), c.id);
            EXPECT_TRUE(log.reports().empty());
        } else {
            EXPECT_TRUE(std::regex_match(std::string(image->uuid()), kImageId)) << image->uuid();
            EXPECT_EQ(log.reports(),
                      (std::vector<TestLogger::Report>{{"W124", "Warning: Unsafe image identifier in ZRT file"}}));
        }
    }
}

TEST(CoreImage, APastedImageIsPaintedWholeIntoItsRectangle) {
    // The last two numbers are width and height: 10 + 30 = 40 and 20 + 40 = 60 give the far
    // corner. Doubled for the display, the rectangle is (20, 40)-(80, 120).
    auto image = CoreImage::brandNew(makeRef<FakeImage>(), 10, 20, 30, 40);
    EXPECT_TRUE(std::regex_match(std::string(image->uuid()), kImageId)) << image->uuid();
    EXPECT_NE(dynamic_cast<RectBoundary*>(&image->boundary()), nullptr);
    expectRect(*image->rect(), 10, 20, 40, 60);
    EXPECT_EQ(image->parent(), nullptr);

    Painting p;
    image->paint(p.gc, RectDouble(-1000, -1000, 1000, 1000));
    EXPECT_EQ(drawn(p.gc), (std::vector<std::string>{"drawImage"}));
    ASSERT_EQ(p.gc.images.size(), 1u);
    expectRect(p.gc.images[0].disp, 20, 40, 80, 120);
    EXPECT_TRUE(p.gc.images[0].clips.empty());
}

TEST(CoreImage, ARectangleClipIsPushedWithItsLabelAndPopped) {
    auto image = CoreImage::brandNew(makeRef<FakeImage>(), 0, 0, 100, 100);
    // Here the last two numbers are the far corner, unlike those of CoreImage::brandNew: 50
    // becomes 100 on the display, where a width of 50 would give 120.
    auto clip = RectPart::brandNew(10, 10, 50, 50);
    clip->graphStyle(GraphStyle::newGraphStyle(std::nullopt, ZrtColor(0, 0, 0, 255), 0.0, 1.0));
    image->clipPart(clip);
    EXPECT_EQ(clip->parent(), image.get());

    Painting p;
    image->paintSelf(p.gc, RectDouble());
    // The pop must follow the picture, or the clip would also cut whatever is drawn after this
    // image.
    EXPECT_EQ(drawn(p.gc), (std::vector<std::string>{"pushClip Image", "drawImage", "popClip Image"}));
    ASSERT_EQ(p.gc.images.size(), 1u);
    ASSERT_EQ(p.gc.images[0].clips.size(), 1u);
    // The clip rectangle's inside in display units (a line of 0 takes nothing off).
    const RectDouble& r = p.gc.images[0].clips[0].second;
    EXPECT_NEAR(r.x, 20, 1e-9);
    EXPECT_NEAR(r.y, 20, 1e-9);
    EXPECT_NEAR(r.x2, 100, 1e-9);
    EXPECT_NEAR(r.y2, 100, 1e-9);
    EXPECT_TRUE(p.gc.clips.empty());
}

TEST(CoreImage, APathClipLimitsThePictureByTheEvenOddRuleUntilRestored) {
    auto image = CoreImage::brandNew(makeRef<FakeImage>(), 0, 0, 100, 100);
    auto clip = makeRef<Path>();
    // A square with a square hole.
    for (double d : {0.0, 25.0}) {
        // The first round draws the square from 0 to 100, the second the one from 25 to 75. Both
        // run the same way round, so a nonzero winding rule would fill the hole; only the even-odd
        // rule leaves it open. The point (10, 10) lies in one square and counts as inside, (50,
        // 50) lies in both and counts as outside.
        clip->startNewSubpath();
        clip->appendSegment(makeRef<MoveSegment>(d, d));
        clip->appendSegment(makeRef<LineSegment>(100 - d, d));
        clip->appendSegment(makeRef<LineSegment>(100 - d, 100 - d));
        clip->appendSegment(makeRef<LineSegment>(d, 100 - d));
        clip->closeSubpath();
    }
    image->clipPart(clip);

    RecordingContext gc;
    image->paintSelf(gc, RectDouble());
    // The prefix p picks out the pushes and the pops together, so this also shows that a path clip
    // is taken off by the same popClip as a rectangle.
    EXPECT_EQ(gc.callsStarting("p"), (std::vector<std::string>{"pushClipPath Image", "popClip Image"}));
    EXPECT_EQ(gc.calls.front(), "startNewPath");
    ASSERT_EQ(gc.images.size(), 1u);
    ASSERT_EQ(gc.images[0].pathClips.size(), 1u);
    const auto& figures = gc.images[0].pathClips[0];
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(RecordingContext::evenOddContains(figures, 10, 10));
    EXPECT_FALSE(RecordingContext::evenOddContains(figures, 50, 50));
    // Nothing of the clip stays after the image.
    EXPECT_TRUE(gc.clips.empty());
    EXPECT_TRUE(gc.pathClips.empty());
}

TEST(CoreImage, ClonesKeepTheIdentifierShareThePictureAndCopyTheClip) {
    auto picture = makeRef<FakeImage>();
    auto image = CoreImage::brandNew(picture, 0, 0, 10, 10);
    image->clipPart(RectPart::brandNew(1, 1, 5, 5));
    Ref<CoreImage> copy = cloneOf(*image);
    // The copy keeps the identifier because it shows the same picture, and so both name one file
    // in the package.
    EXPECT_EQ(copy->uuid(), image->uuid());
    EXPECT_EQ(copy->fileName(), image->fileName());
    EXPECT_EQ(copy->image(), picture.get());
    // Moving the copy and then its clip shows that neither rectangle is shared with the source,
    // though the picture is.
    copy->boundary().moveBy(100, 0);
    expectRect(*image->rect(), 0, 0, 10, 10);

    ASSERT_NE(copy->clipPart(), nullptr);
    EXPECT_NE(copy->clipPart(), image->clipPart());
    EXPECT_EQ(copy->clipPart()->parent(), copy.get());
    expectRect(*copy->clipPart()->rect(), 1, 1, 5, 5);
    copy->clipPart()->boundary().moveBy(3, 3);
    expectRect(*image->clipPart()->rect(), 1, 1, 5, 5);
}

TEST(CoreImage, TheClipboardHooksReachThePictureAndGiveANewIdentifier) {
    auto picture = makeRef<FakeImage>();
    auto image = CoreImage::zrtNew(picture, "image-old");
    // zrtNew takes no rectangle, so the test supplies one, with the image as its holder.
    image->boundary(makeRef<RectBoundary>(image.get(), 0, 0, 1, 1));
    image->preSerlialize();
    EXPECT_EQ(picture->preSerialized, 1);
    // The new identifier comes with this second hook. The file name follows from it, so the image
    // stops naming the file of the one it was copied from.
    image->postSerialize();
    EXPECT_EQ(picture->postSerialized, 1);
    EXPECT_TRUE(std::regex_match(std::string(image->uuid()), kImageId)) << image->uuid();
    EXPECT_NE(image->fileName(), "images/image-old.png");

    RecordingWriter w;
    image->writeZRT(w);
    EXPECT_EQ(w.events, (std::vector<std::string>{"image"}));
}
