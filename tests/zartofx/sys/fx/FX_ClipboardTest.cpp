// The toolkit clipboard: one put sets one data object with every entry under
// its format's own name, the picture and plain text beside them; what another
// program puts is seen at the next change, and the queries read the formats
// kept from it.
#include "zartofx/sys/fx/FX_Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "zartofx/sys/fx/ZrtFxImage.h"

using zarto::doc::core::makeRef;
using zarto::sys::central::AbsClipboard;
using zartofx::sys::fx::FX_Clipboard;
using zartofx::sys::fx::ZrtFxImage;

namespace {

AbsClipboard::Entries imageEntries(const QImage& picture) {
    AbsClipboard::Entries e;
    e.own = {{"ZrtImage", std::string("\0bytes\xff", 7)}};
    e.image = makeRef<ZrtFxImage>(picture);
    return e;
}

// The system clipboard outlives a test: each starts and leaves it empty, so
// no other test of the process sees what these put there.
class FX_ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }
    void TearDown() override { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); }
};

}  // namespace

TEST_F(FX_ClipboardTest, APutSetsEveryEntryUnderItsNameAtOnceAndThePictureBeside) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    for (bool system : {false, true}) {
        SCOPED_TRACE(system ? "the system clipboard" : "a store in memory");
        // Whatever an earlier test left on the system clipboard goes first.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        FX_Clipboard clip = system ? FX_Clipboard() : FX_Clipboard(FX_Clipboard::memoryStore());
        EXPECT_FALSE(clip.canInputImage());
        clip.replace(imageEntries(picture));
        ASSERT_NE(nullptr, clip.data());
        EXPECT_TRUE(clip.data()->hasFormat("ZrtImage"));
        EXPECT_TRUE(clip.data()->hasImage());
        EXPECT_TRUE(clip.canInputImage());
        EXPECT_FALSE(clip.canInputText());
        EXPECT_FALSE(clip.canInputPart());
        EXPECT_EQ(std::string("\0bytes\xff", 7), clip.bytes("ZrtImage").value_or(""));
        auto back = clip.image();
        ASSERT_NE(nullptr, back);
        auto* pixels = dynamic_cast<ZrtFxImage*>(back.get());
        ASSERT_NE(nullptr, pixels);
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                  pixels->image().convertToFormat(QImage::Format_ARGB32));

        // The next put replaces everything.
        AbsClipboard::Entries text;
        text.own = {{"ZrtTextPacket", "run"}, {"ZrtMarquee", "frame"}};
        text.text = "ab \xc3\xa9";
        clip.replace(text);
        EXPECT_FALSE(clip.canInputImage());
        EXPECT_FALSE(clip.holds("ZrtImage"));
        EXPECT_TRUE(clip.canInputText());
        EXPECT_TRUE(clip.canInputPart());
        EXPECT_EQ("ab \xc3\xa9", clip.text().value_or(""));
        EXPECT_EQ("frame", clip.bytes("ZrtMarquee").value_or(""));
    }
}

TEST_F(FX_ClipboardTest, WhatAnotherProgramPutsIsSeenFromItsChange) {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    FX_Clipboard clip;
    AbsClipboard::Entries e;
    e.own = {{"ZrtMarquee", "parts"}};
    clip.replace(e);
    ASSERT_TRUE(clip.canInputPart());
    QGuiApplication::clipboard()->setText("from elsewhere", QClipboard::Clipboard);
    EXPECT_FALSE(clip.canInputPart());
    EXPECT_TRUE(clip.canInputText());
    EXPECT_EQ("from elsewhere", clip.text().value_or(""));
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    EXPECT_TRUE(clip.canInputImage());
    ASSERT_NE(nullptr, clip.image());
    EXPECT_EQ(4, clip.image()->width());
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    EXPECT_FALSE(clip.canInputImage());
}
