/*
 * Tests SelectList: clamping of counts and indexes, cursor movement with scrolling, text
 * measurement and number parsing, and the cursor bar's place when drawn. SetUp writes "carsol.wav"
 * and loads the effects, because cursor moves play that sound and the tests count plays in the
 * kit's sound log.
 */
#include "app/select_list.h"

#include <string>

#include "app/sound.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/headless_fixture.h"
#include "support/wav_writer.h"

class SelectListTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testsupport::writeWav(dir_ + "/carsol.wav", testsupport::squareTone(20));
        loadSoundEffects();
        list.init();
    }
    // Each row's column 0 holds its own row number as text.
    void fill(int rows, int visible) {
        list.setItemCount(rows);
        list.setVisibleRows(visible);
        for (int r = 0; r < rows; ++r) list.setItem(std::to_string(r).c_str(), r, 0);
    }
    SelectList list;
};

// Each case calls a setter through a member-function pointer and reads the field back through a
// member pointer. The limits are itemCount 0..79, visibleRows 1..80 and columns 1..5. setItem
// clamps row 200 to 79 and column 9 to 4.
TEST_F(SelectListTest, ClampsCountsAndIndexes) {
    struct Case {
        void (SelectList::*set)(int);
        int value;
        int SelectList::*field;
        int expected;
    };
    const Case cases[] = {
        {&SelectList::setItemCount, 80, &SelectList::itemCount, 79},
        {&SelectList::setItemCount, -3, &SelectList::itemCount, 0},
        {&SelectList::setVisibleRows, 0, &SelectList::visibleRows, 1},
        {&SelectList::setVisibleRows, 81, &SelectList::visibleRows, 80},
        {&SelectList::setColumns, 9, &SelectList::columns, 5},
        {&SelectList::setColumns, 0, &SelectList::columns, 1},
    };
    for (const Case& c : cases) {
        (list.*c.set)(c.value);
        EXPECT_EQ(list.*c.field, c.expected) << c.value;
    }
    list.setItem("far", 200, 9);
    EXPECT_STREQ(list.texts[79][4], "far");
}

// With 12 rows and 5 visible, five downs move top to 1, keeping the cursor on the last visible
// row. At the end the cursor is 11 and top is 7 = 12 - 5. cursorUp at row 0 still plays the sound.
TEST_F(SelectListTest, CursorScrollsAndStopsAtTheEnds) {
    fill(12, 5);
    for (int i = 0; i < 5; ++i) list.cursorDown();
    EXPECT_EQ(list.cursor, 5);
    EXPECT_EQ(list.top, 1);
    for (int i = 0; i < 20; ++i) list.cursorDown();
    EXPECT_EQ(list.cursor, 11);
    EXPECT_EQ(list.top, 7);
    list.resetCursor();
    size_t before = kit::soundLog().size();
    list.cursorUp();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(kit::soundLog().size(), before + 1);  // "carsol" even at the end
}

TEST_F(SelectListTest, EmptyListKeepsCursorAtZero) {
    list.setItemCount(0);
    list.cursorDown();
    list.cursorUp();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.top, 0);
}

// With 10 rows and 5 visible, the cursor at 7 puts top at 5 = 10 - 5. Cursors of 50 and -4 clamp
// to 9 and 0, and a list shorter than its visible rows keeps top at 0.
TEST_F(SelectListTest, SetCursorPlacesTopAndStaysInTheList) {
    fill(10, 5);
    list.setCursor(7);
    EXPECT_EQ(list.cursor, 7);
    EXPECT_EQ(list.top, 5);
    list.setCursor(50);
    EXPECT_EQ(list.cursor, 9);
    list.setCursor(-4);
    EXPECT_EQ(list.cursor, 0);
    fill(3, 5);
    list.setCursor(0);
    EXPECT_EQ(list.top, 0);
}

// Text is 8 pixels per character. 136 is the widest column, 96, plus 40, and 128 is 20 plus three
// rows of 36. Numbers parse from the text's start: too large saturates, a leading letter gives 0,
// and a leading space is skipped.
TEST_F(SelectListTest, MeasuresColumnsAndNumbers) {
    list.setItemCount(2);
    list.setVisibleRows(3);
    list.setItem("12345678", 0, 0);      // 64 px
    list.setItem("123456789012", 1, 0);  // 96 px
    int w, h;
    list.getWindowSize(&w, &h);
    EXPECT_EQ(w, 136);
    EXPECT_EQ(h, 128);
    EXPECT_EQ(list.currentNumber(0), 12345678);
    EXPECT_EQ(list.itemNumber(1, 0), 2147483647);  // saturates
    list.setItem("x12", 0, 1);
    EXPECT_EQ(list.currentNumber(1), 0);
    list.setItem(" -7z", 0, 2);
    EXPECT_EQ(list.currentNumber(2), -7);
    // A text is measured and drawn literally, percent signs included.
    list.setItem("100%", 1, 1);
    EXPECT_EQ(list.columnWidth(1), 32);
}

// The box is centred by half its 136 x 128 size. The bar fills bx + 15 to bx + 120 across and ry
// to ry + 15 down, and the pixel just past each end is blank.
TEST_F(SelectListTest, DrawsTheCursorBarInsideTheCentredBox) {
    list.setPosition(320, 240);
    list.setCentred(1);
    list.setItemCount(2);
    list.setVisibleRows(3);
    list.setItem("12345678", 0, 0);
    list.setItem("123456789012", 1, 0);
    list.setCursor(1);
    list.draw();
    // Box at (320 - 68, 240 - 64); row 1 at y = by + 20 + 36.
    const int bx = 252, by = 176, ry = by + 56;
    EXPECT_EQ(pixel(bx + 15, ry), 0x50C850u);
    EXPECT_EQ(pixel(bx + 136 - 16, ry + 15), 0x50C850u);
    EXPECT_EQ(pixel(bx + 136 - 15, ry), 0u);
    EXPECT_EQ(pixel(bx + 15, ry + 16), 0u);
}
