/*
 * Checks that a line colour is darkened in step with the width given for it, and that a font's
 * debug text puts its values in one column with a carriage return after each line.
 */
#include "zarto/sys/central/AbsGraphicContext.h"

#include <cmath>

#include <gtest/gtest.h>

#include "zarto/sys/central/AbsExtFont.h"

using zarto::doc::supp::ZrtColor;
using zarto::sys::central::AbsExtFont;
using zarto::sys::central::AbsGraphicContext;

TEST(AbsGraphicContext, ThinLinesComeOutDarkerInProportion) {
    const ZrtColor white(255, 255, 255, 255);
    const ZrtColor half = AbsGraphicContext::adjustedLineColor(white, 0.5, 1);
    // 255 * 0.5 is 127.5, and the fraction is dropped.
    EXPECT_EQ(half, ZrtColor(127, 127, 127, 255));
    EXPECT_EQ(AbsGraphicContext::adjustedLineColor(white, 0, 1), ZrtColor(0, 0, 0, 255));
    const ZrtColor seeThrough(10, 20, 30, 40);
    EXPECT_EQ(AbsGraphicContext::adjustedLineColor(seeThrough, 1, 1), seeThrough);
    // A NaN width leaves the colour as it came, alpha included.
    EXPECT_EQ(AbsGraphicContext::adjustedLineColor(seeThrough, NAN, 1), seeThrough);
    // A darkened colour comes out opaque: the alpha of 40 becomes 255.
    EXPECT_EQ(AbsGraphicContext::adjustedLineColor(seeThrough, 0.5, 1).alpha(), 255);
}

namespace {
class TestFont : public AbsExtFont {};
}  // namespace

TEST(AbsExtFont, DebugTextLinesUpTheValues) {
    TestFont f;
    f.fontName = "Tinos";
    f.source = AbsExtFont::EMBEDDED_FONT;
    f.embedded = true;
    f.fullPath = "Zip Stream";
    zarto::sys::util::TabbedStream s;
    s.level = 1;
    f.print(s);
    // The file name was never set and prints as null.
    EXPECT_EQ(s.toString(),
              "  Font Name:    Tinos\rSource:       EMBEDDED_FONT\rIs Embedded:  True\rFile Name:    null\r"
              "Full Path:    Zip Stream\r\r");
    TestFont native;
    native.source = AbsExtFont::OS_NATIVE_FONT;
    zarto::sys::util::TabbedStream n;
    native.printLine(n);
    EXPECT_NE(n.toString().find("Source:       OS_NATIVE_FONT\r"), std::string::npos);
    EXPECT_NE(n.toString().find("Is Embedded:  False\r"), std::string::npos);
}
