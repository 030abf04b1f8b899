/*
 * Tests how MessageWindow reveals its three lines step by step through advance, keeps two-byte
 * Shift JIS characters whole, cuts long input and finishes at once through showAll.
 */
#include "app/message_window.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MessageWindow, RevealsOneCharacterEveryTwoAdvances) {
    MessageWindow w;
    w.init();
    w.setText("abc", "", "");
    // One character appears every second advance: after 6 advances "abc" is whole, and line then
    // reads 1.
    const int expected[] = {0, 1, 1, 2, 2, 3};
    for (int shown : expected) {
        EXPECT_FALSE(w.isDone());
        w.advance();
        EXPECT_EQ(static_cast<int>(std::strlen(w.shown[0])), shown);
    }
    EXPECT_TRUE(w.isDone());
    EXPECT_EQ(w.line, 1);
}

TEST(MessageWindow, DoneOnlyAfterTheThirdLine) {
    MessageWindow w;
    w.init();
    w.setText("a", "b", "c");
    int advances = 0;
    while (!w.isDone() && advances < 100) {
        w.advance();
        ++advances;
    }
    // One character per line takes 6 advances in all. Advancing once done changes nothing.
    EXPECT_EQ(advances, 6);
    EXPECT_STREQ(w.shown[2], "c");
    w.advance();
    EXPECT_STREQ(w.shown[2], "c");
}

// Each two-byte character counts as one, so it appears whole after its second advance and never as
// a lone lead byte.
TEST(MessageWindow, NeverShowsHalfACharacter) {
    MessageWindow w;
    w.init();
    w.setText("\202\240\202\242" /* あい */, "", "");
    w.advance();
    w.advance();
    EXPECT_STREQ(w.shown[0], "\202\240" /* あ */);
    w.advance();
    EXPECT_STREQ(w.shown[0], "\202\240" /* あ */);
    w.advance();
    EXPECT_STREQ(w.shown[0], "\202\240\202\242" /* あい */);
    EXPECT_TRUE(w.isDone());
}

TEST(MessageWindow, ShowAllAndEmptyMessages) {
    MessageWindow w;
    w.init();
    w.setText("one", "two", "three");
    w.showAll();
    EXPECT_TRUE(w.isDone());
    EXPECT_STREQ(w.shown[1], "two");
    EXPECT_STREQ(w.shown[2], "three");

    // All-empty text is done after a single advance.
    w.setText("", "", "");
    w.advance();
    EXPECT_TRUE(w.isDone());
}

TEST(MessageWindow, CutsLongLinesAndUnfinishedCharacters) {
    MessageWindow w;
    w.init();
    std::string longLine(100, 'x');
    w.setText(longLine.c_str(), "a\x82", "");
    // 63 bytes of the 100-byte line are kept.
    EXPECT_EQ(std::strlen(w.full[0]), 63u);
    w.showAll();
    // A lead byte before the terminator is one character and ends the line.
    char dst[64];
    EXPECT_TRUE(revealCharacters(dst, "a\x82", 2));
    EXPECT_STREQ(dst, "a\x82");
}
