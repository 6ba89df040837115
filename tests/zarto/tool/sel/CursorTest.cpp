#include "zarto/tool/sel/Cursor.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/AppStandIns.h"

using zarto::test::RecordingWindow;
using zarto::tool::sel::Cursor;

// Switched on, the caret shows at once; every twenty ticks it hides or shows
// again, and only then is the window asked to repaint it.
TEST(Cursor, BlinksEveryTwentyTicksAndAsksForARepaintAtEachChange) {
    RecordingWindow window;
    window.booksOpen = true;
    Cursor c;
    c.on(&window);
    EXPECT_TRUE(c.active());
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.counter(), 1);
    EXPECT_EQ(window.caretRequests, 1);
    for (int i = 0; i < 19; ++i) c.tick(&window);
    EXPECT_EQ(c.counter(), 20);
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(window.caretRequests, 1);
    c.tick(&window);
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(c.counter(), 1);
    EXPECT_EQ(window.caretRequests, 2);
    for (int i = 0; i < 20; ++i) c.tick(&window);
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(window.caretRequests, 3);

    // Switched on again mid-blink: shown, counting from the start.
    for (int i = 0; i < 7; ++i) c.tick(&window);
    c.on(&window);
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.counter(), 1);
    EXPECT_EQ(window.caretRequests, 4);
}

TEST(Cursor, AnInactiveCaretOrAWindowWithoutABookIsLeftAlone) {
    RecordingWindow window;
    Cursor idle;
    for (int i = 0; i < 45; ++i) idle.tick(&window);
    EXPECT_EQ(idle.counter(), 0);
    EXPECT_TRUE(idle.visible());  // shown until switched off

    Cursor c;  // no book open: it blinks but asks for nothing
    c.on(&window);
    for (int i = 0; i < 45; ++i) c.tick(&window);
    c.on(nullptr);
    for (int i = 0; i < 45; ++i) c.tick(nullptr);
    EXPECT_EQ(window.caretRequests, 0);
    EXPECT_EQ(c.counter(), 6);
}

// The blinker's thread ticks while the UI thread switches the caret on: the
// counter never runs past a half blink (the sanitizers watch the rest).
TEST(Cursor, TicksFromItsThreadWhileTheUiThreadSwitchesItOn) {
    RecordingWindow window;
    window.booksOpen = true;
    Cursor c;
    c.on(&window);
    std::atomic<bool> done{false};
    std::atomic<int> highest{0};
    std::thread blinker([&] {
        while (!done.load()) {
            c.tick(&window);
            int n = c.counter();
            if (n > highest.load()) highest.store(n);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        c.on(&window);
        c.active(i % 3 != 0);
    }
    done.store(true);
    blinker.join();
    EXPECT_LE(highest.load(), Cursor::ticksPerBlink + 1);
    EXPECT_GE(c.counter(), 0);
}
