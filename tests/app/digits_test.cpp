/*
 * Tests number drawing, the countdown and the bouncing popup against generated digit sheets. SetUp
 * writes each sheet so that every digit cell is one solid, distinct colour, which means a single
 * pixel read shows which digit was drawn where. The "White" sheet is 440 x 40, eleven cells of 40
 * pixels, with cell 10 as ':'. The "battleHP" sheet is 90 x 16, ten cells of 9 pixels.
 */
#include "app/digits.h"

#include <vector>

#include "platform/kit.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

// Each digit cell of the sheet is one solid colour: 0x000010 * (d + 1).
unsigned cellColour(int d) { return 0x000010u * (d + 1) + 0x100000u; }

}  // namespace

class DigitsTest : public HeadlessTest {
protected:
    // The sheets are written into dir_ before loadNumberImages so that the loader finds them
    // there.
    void SetUp() override {
        HeadlessTest::SetUp();
        std::vector<uint32_t> white(440 * 40), hp(90 * 16);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 440; ++x) white[y * 440 + x] = cellColour(x / 40);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 90; ++x) hp[y * 90 + x] = cellColour(x / 9);
        testsupport::writeBmp(dir_ + "/NumberW.bmp", 440, 40, white);
        testsupport::writeBmp(dir_ + "/BhpNumber.bmp", 90, 16, hp);
        loadNumberImages();
    }
};

// Left-aligned at x 100: '3' fills 100..139 and 50..89, '0' starts at 140 and '5' at 180. Nothing
// lies at 220 or below y 89.
TEST_F(DigitsTest, WhiteDigitsStepFortyPixels) {
    drawNumber(305, 100, 50, 0, "White");
    EXPECT_EQ(pixel(100, 50), cellColour(3));
    EXPECT_EQ(pixel(139, 89), cellColour(3));
    EXPECT_EQ(pixel(140, 50), cellColour(0));
    EXPECT_EQ(pixel(180, 50), cellColour(5));
    EXPECT_EQ(pixel(220, 50), 0u);
    EXPECT_EQ(pixel(100, 90), 0u);
}

// Centred, the three 40-pixel glyphs start at 100 - 60 = 40. The battleHP '8' starts at 478 = 500
// - 2 x 11, '7' starts 11 pixels later with a blank at 487, and each glyph is 16 rows tall. The
// lowercase "white" draws nothing.
TEST_F(DigitsTest, CentredAndBattleStyles) {
    drawNumber(305, 100, 50, 1, "White");
    EXPECT_EQ(pixel(40, 50), cellColour(3));
    EXPECT_EQ(pixel(39, 50), 0u);

    drawNumber(87, 500, 200, 0, "battleHP");
    EXPECT_EQ(pixel(478, 200), cellColour(8));
    EXPECT_EQ(pixel(486, 215), cellColour(8));
    EXPECT_EQ(pixel(489, 200), cellColour(7));
    EXPECT_EQ(pixel(487, 200), 0u);

    drawNumber(5, 300, 300, 0, "white");
    EXPECT_EQ(pixel(300, 300), 0u);
}

TEST_F(DigitsTest, PlacesAtTheIntLimitsDrawNothingAndDoNotOverflow) {
    // A motion's offsets can put the damage number anywhere.
    for (int x : {2147483647, -2147483647 - 1, 2147483647 - 60})
        for (int centred : {0, 1}) {
            drawNumber(1234567, x, 200, centred, "White");
            drawNumber(1234567, x, 200, centred, "battleHP");
        }
    drawNumber(12, 320, 2147483647 - 10, 0, "White");
    // The whole 640 x 480 screen, sampled every 8 pixels, must stay blank.
    for (int y = 0; y < 480; y += 8)
        for (int x = 0; x < 640; x += 8) ASSERT_EQ(pixel(x, y), 0u) << x << "," << y;
}

TEST_F(DigitsTest, CountdownShowsEveryDigitOfItsSeconds) {
    // The glyphs stand on a 20-pixel step ending at x 600, from y 20 to 40.
    struct Case {
        int minutes, seconds;
        std::vector<int> cells;  // from the left; 10 is ':'
    } cases[] = {
        {0, 120, {0, 10, 1, 2, 0}},
        {0, 5, {0, 10, 0, 5}},
        {12, 34, {1, 2, 10, 3, 4}},
        {3, -2, {3, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        KitClearScreen();
        setCountdown(c.minutes, c.seconds);
        drawCountdown(600, 40);
        // x0 is the left edge of the first glyph, for example 600 - 20 x 5 = 500. The pixel just
        // left of it must be blank, and each glyph is sampled mid-cell at +10, y 30.
        const int x0 = 600 - 20 * static_cast<int>(c.cells.size());
        EXPECT_EQ(pixel(x0 - 1, 30), 0u) << c.seconds;
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(pixel(x0 + 20 * static_cast<int>(i) + 10, 30), cellColour(c.cells[i])) << c.seconds << " " << i;
    }
    // Zeroed so that later tests start from a stopped countdown.
    setCountdown(0, 0);
}

// The popup rises 5 pixels a draw from 240 to 215, falls back to 240, then stands there until
// drawNumberPopup returns false.
TEST_F(DigitsTest, PopupBouncesThenStands) {
    startNumberPopup(320, 240, 12, "White");
    const int expected[] = {235, 230, 225, 220, 215, 220, 225, 230, 235, 240};
    for (int y : expected) {
        EXPECT_TRUE(drawNumberPopup());
        EXPECT_EQ(getNumberPopup().y, y);
    }
    int more = 0;
    while (drawNumberPopup()) ++more;
    EXPECT_EQ(more, 48);  // 59 draws in all, the last one returns false
    EXPECT_EQ(getNumberPopup().y, 240);
}

// 61 ticks take 0:02 to 0:01 and 60 more reach 0:00. From 2:00, 61 ticks borrow a minute and give
// 1:59.
TEST(Countdown, TicksSecondsAndMinutes) {
    int m, s, f;
    setCountdown(0, 2);
    for (int i = 0; i < 61; ++i) tickCountdown();
    getCountdown(&m, &s, &f);
    EXPECT_EQ(s, 1);
    for (int i = 0; i < 60; ++i) tickCountdown();
    getCountdown(&m, &s, &f);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);

    setCountdown(2, 0);
    for (int i = 0; i < 61; ++i) tickCountdown();
    getCountdown(&m, &s, &f);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 59);
}
