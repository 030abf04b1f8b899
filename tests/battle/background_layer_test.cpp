/*
 * Tests BackgroundLayer scrolling. The picture is drawn at twice its size, 400 x 240. Each draw
 * uses the current position and then adds the speed, wrapping the position by 400 once it passes
 * ±400. A second copy fills the gap beside the first. Pixel reads at the red first column locate
 * each copy's left edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/background_layer.h"
#include "platform/kit.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;

// A 200 x 120 picture, red in its first column and blue elsewhere: drawn
// 400 x 240, the red column marks each copy's left edge (2 pixels wide).
class BackgroundLayerTest : public HeadlessTest {
protected:
    // Value-initialised here, then reset and loaded again before each test.
    BackgroundLayer layer{};

    void SetUp() override {
        HeadlessTest::SetUp();
        std::vector<uint32_t> pixels(200 * 120, kBlue);
        for (int y = 0; y < 120; ++y) pixels[static_cast<size_t>(y) * 200] = kRed;
        ASSERT_TRUE(testsupport::writeBmp("bg.bmp", 200, 120, pixels));
        layer.reset();
        layer.load("bg.bmp");
    }

    void draw() {
        KitClearScreen();
        layer.draw();
    }
};

}  // namespace

// The first draw uses position 0 and then moves to -2.5. The second draw places the copy at -2,
// truncated, and the next copy at 397. After 161 draws the position would be -402.5, and the wrap
// by 400 brings it back to -2.5.
TEST_F(BackgroundLayerTest, ScrollsLeftWithASecondCopyAndWraps) {
    layer.setSpeed(-2.5);
    draw();  // one copy at 0..400
    EXPECT_EQ(pixel(1, 0), kRed);
    EXPECT_EQ(pixel(2, 239), kBlue);
    EXPECT_EQ(pixel(399, 0), kBlue);
    EXPECT_EQ(pixel(400, 0), 0u);
    EXPECT_EQ(pixel(0, 240), 0u);
    EXPECT_DOUBLE_EQ(layer.position, -2.5);

    draw();  // copies at -2..397 and 397..797
    EXPECT_EQ(pixel(0, 0), kBlue);
    EXPECT_EQ(pixel(396, 0), kBlue);
    EXPECT_EQ(pixel(397, 0), kRed);
    EXPECT_EQ(pixel(398, 0), kRed);
    EXPECT_EQ(pixel(399, 0), kBlue);

    for (int i = 2; i < 161; ++i) layer.draw();
    EXPECT_DOUBLE_EQ(layer.position, -2.5);  // -402.5 passed -400
}

// A position right of 0 puts the second copy to the left at -300. From 399, a speed of 3 reaches
// 402 and wraps to 2.
TEST_F(BackgroundLayerTest, RightOfZeroTheSecondCopyIsOnTheLeft) {
    layer.position = 100;
    draw();  // speed 0: copies at -300..100 and 100..500, for ever
    EXPECT_EQ(pixel(99, 0), kBlue);
    EXPECT_EQ(pixel(100, 0), kRed);
    EXPECT_EQ(pixel(499, 0), kBlue);
    EXPECT_EQ(pixel(500, 0), 0u);
    EXPECT_DOUBLE_EQ(layer.position, 100);

    layer.position = 399;
    layer.setSpeed(3);
    layer.draw();
    EXPECT_DOUBLE_EQ(layer.position, 2);  // 402 passed 400
}

// A failed load sets picture to -1 but keeps the earlier width and height. release sets picture to
// 0, and neither state draws anything.
TEST_F(BackgroundLayerTest, FailedLoadDrawsNothingAndKeepsTheSize) {
    layer.load("missing.bmp");
    EXPECT_EQ(layer.picture, -1);
    EXPECT_EQ(layer.width, 200);
    EXPECT_EQ(layer.height, 120);
    draw();
    EXPECT_EQ(pixel(10, 10), 0u);

    layer.load("bg.bmp");
    layer.release();
    EXPECT_EQ(layer.picture, 0);
    draw();
    EXPECT_EQ(pixel(10, 10), 0u);
}

// Speeds of ±1e300 carry every copy far off the screen after the first step without breaking the
// draw.
TEST_F(BackgroundLayerTest, HugeSpeedsStayDrawable) {
    for (double speed : {1e300, -1e300}) {
        layer.position = 0;
        layer.setSpeed(speed);
        draw();
        draw();
        EXPECT_EQ(pixel(10, 10), 0u) << speed;  // every copy is far off the screen
    }
}

// NaN and infinite speeds leave the position at 0. With 1.7e308, the first draw moves the position
// to 1.7e308, the second would exceed the largest double, so it restarts at 0 and the third draw
// shows the red edge again at x 1.
TEST_F(BackgroundLayerTest, SpeedsThatAreNoFiniteNumberStandStill) {
    for (double speed : {NAN, INFINITY, -INFINITY}) {
        layer.position = 0;
        layer.setSpeed(speed);
        draw();
        draw();
        EXPECT_EQ(pixel(1, 0), kRed) << speed;
        EXPECT_EQ(layer.position, 0.0) << speed;
    }
    // A position carried past the largest doubles starts again from 0.
    layer.setSpeed(1.7e308);
    draw();
    draw();
    EXPECT_EQ(layer.position, 0.0);
    draw();
    EXPECT_EQ(pixel(1, 0), kRed);
}
