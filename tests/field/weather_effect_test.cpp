/*
 * Tests the rain WeatherEffect with a scripted random source. scriptedRandom hands out queued
 * values in order and records the bound of every draw, so each test can check both what a drop
 * received and which draws were made in what order. start() seeds the set number of drops, each
 * from three draws: x below 640, y below 480 and age below 10. advanceDrops() moves each drop by
 * its direction, ages it, and reseeds it once its age passes maxAge. RainDrop turns a drop into a
 * streak and clips that streak near the screen.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "field/weather_effect.h"

namespace {

// Random numbers from a script; records the bound of every draw.
std::deque<int> scripted;
// Both queues live at namespace scope and outlast a test, which is why SetUp empties them.
std::vector<int> bounds;

// Once the queue runs dry the draw still returns 0 and is still recorded, so extra draws show up
// in `bounds` instead of failing.
int scriptedRandom(int n) {
    bounds.push_back(n);
    if (scripted.empty()) return 0;
    const int v = scripted.front();
    scripted.pop_front();
    return v;
}

}  // namespace

class WeatherEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        scripted.clear();
        bounds.clear();
        rain = std::make_unique<WeatherEffect>();
        rain->setRandomSource(scriptedRandom);
        rain->reset();
    }
    // The RainSettings fields are set in this order: count, dx, dy, maxAge, length.
    void setRain(int count, int dx, int dy, int maxAge, int length) {
        rain->settings = RainSettings{count, dx, dy, maxAge, length};
    }
    std::unique_ptr<WeatherEffect> rain;
};

TEST_F(WeatherEffectTest, StartSeedsEachDropWithXThenYThenAge) {
    setRain(3, 0, 8, 9, 15);
    // Values are read in triples of x, y and age. Drop 0 gets (100, 200, 10), drop 1 gets (300,
    // 400, 0) and drop 2 gets (5, 6, 7).
    scripted = {100, 200, 10, 300, 400, 0, 5, 6, 7};
    rain->start();
    EXPECT_EQ(rain->active, 1);
    ASSERT_EQ(rain->dropCount, 3);
    EXPECT_EQ(bounds, (std::vector<int>{640, 480, 10, 640, 480, 10, 640, 480, 10}));
    EXPECT_EQ(rain->drops[0].x, 100);
    EXPECT_EQ(rain->drops[0].y, 200);
    EXPECT_EQ(rain->drops[0].age, 10);
    EXPECT_EQ(rain->drops[1].x, 300);
    EXPECT_EQ(rain->drops[1].age, 0);
    // length and dy come from the settings and not from any draw.
    EXPECT_EQ(rain->drops[2].length, 15);
    EXPECT_EQ(rain->drops[2].dy, 8);
}

TEST_F(WeatherEffectTest, OldDropsAreReseededAfterTheirLastFrame) {
    setRain(2, 0, 8, 9, 15);
    scripted = {100, 200, 10, 300, 400, 0};
    rain->start();
    scripted = {1, 2, 3};
    rain->advanceDrops();
    // Age 10 -> 11 > 9: re-seeded at once. Age 0 falls on.
    EXPECT_EQ(rain->drops[0].x, 1);
    EXPECT_EQ(rain->drops[0].y, 2);
    EXPECT_EQ(rain->drops[0].age, 3);
    // Drop 1 falls by dy: 400 + 8 = 408, and its age goes from 0 to 1.
    EXPECT_EQ(rain->drops[1].y, 408);
    for (int frame = 2; frame <= 9; ++frame) rain->advanceDrops();
    EXPECT_EQ(rain->drops[1].age, 9);
    // After frames 2 to 9 drop 1 has aged to 9, which is not yet past maxAge 9, and has fallen 9 *
    // 8 = 72 pixels.
    EXPECT_EQ(rain->drops[1].y, 400 + 9 * 8);
    scripted = {50, 60, 0};
    bounds.clear();
    rain->advanceDrops();  // its 10th frame ends its life
    EXPECT_EQ(rain->drops[1].x, 50);
    EXPECT_EQ(rain->drops[1].y, 60);
}

TEST_F(WeatherEffectTest, StreaksPointAlongTheFallAndAZeroDirectionHasNone) {
    // The fields are dx, dy, x, y, age and length. Direction (3, 4) has length 5, and scaling it
    // to 15 gives (9, 12), so the streak ends at (109, 112).
    RainDrop drop{3, 4, 100, 100, 0, 15};
    int ex = 0, ey = 0;
    ASSERT_TRUE(drop.streakEnd(ex, ey));
    EXPECT_EQ(ex, 109);
    EXPECT_EQ(ey, 112);

    drop = RainDrop{-3, 4, 100, 100, 0, 15};
    ASSERT_TRUE(drop.streakEnd(ex, ey));
    EXPECT_EQ(ex, 91);  // 100 - 9

    drop = RainDrop{0, 0, 100, 100, 0, 15};
    EXPECT_FALSE(drop.streakEnd(ex, ey));

    // 2,000,000,000 + 2,000,000,000 does not fit an int, so the end is held at the largest int.
    drop = RainDrop{1, 0, 2000000000, 0, 0, 2000000000};  // no overflow on a huge length
    ASSERT_TRUE(drop.streakEnd(ex, ey));
    EXPECT_EQ(ex, 2147483647);
}

TEST_F(WeatherEffectTest, OnlyThePartOfAStreakNearTheScreenIsDrawn) {
    struct Case {
        RainDrop drop;
        bool shown;
        int x1, y1, x2, y2;
    } cases[] = {
        {{3, 4, 100, 100, 0, 15}, true, 100, 100, 109, 112},   // drawn as it is
        {{0, 1, 639, 470, 0, 15}, true, 639, 470, 639, 482},  // its end past the margin is cut
        {{1, 1, 100, 100, 0, 2147483647}, true, 100, 100, 482, 482},  // cut at the margin
        {{-1, 0, 2000000000, 10, 0, 2147483647}, true, 642, 10, -2, 10},
        {{1, 1, 700, 100, 0, 2147483647}, false, 0, 0, 0, 0},  // beside the screen, pointing away
        {{1, 0, -2000000000, -50, 0, 2147483647}, false, 0, 0, 0, 0},
        {{0, 0, 100, 100, 0, 15}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drop.x << "," << c.drop.y << " length " << c.drop.length);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ASSERT_EQ(c.drop.visiblePart(x1, y1, x2, y2), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y2, c.y2);
    }
}

TEST_F(WeatherEffectTest, DropCountIsKeptWithinSaneBounds) {
    // The count is held to 0..kMaxDrops, and each kept drop costs exactly three draws.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {7, 7}, {WeatherEffect::kMaxDrops, WeatherEffect::kMaxDrops},
                                         {2000000000, WeatherEffect::kMaxDrops}};
    for (auto [count, want] : cases) {
        setRain(count, 0, 8, 9, 15);
        bounds.clear();
        rain->start();
        EXPECT_EQ(rain->dropCount, want) << count;
        EXPECT_EQ(static_cast<int>(bounds.size()), 3 * want);
        EXPECT_EQ(rain->active, 1);  // a rain without drops is still on
    }
}

TEST_F(WeatherEffectTest, StopKeepsDropsAndResetClearsSettingsThroughTheBase) {
    setRain(4, 1, 2, 3, 20);
    // Calls go through the ScreenEffect base, so stop, draw and reset are reached through it. A
    // stopped effect keeps its drops and does not move them when drawn. reset() restores count, dx
    // and maxAge to 0 and length to 15, and leaves dropCount as it was.
    ScreenEffect& effect = *rain;
    effect.start();
    effect.stop();
    EXPECT_EQ(rain->active, 0);
    EXPECT_EQ(rain->dropCount, 4);
    const int before = rain->drops[0].y;
    effect.draw();  // stopped: nothing moves
    EXPECT_EQ(rain->drops[0].y, before);

    effect.reset();
    EXPECT_EQ(rain->settings.count, 0);
    EXPECT_EQ(rain->settings.dx, 0);
    EXPECT_EQ(rain->settings.maxAge, 0);
    EXPECT_EQ(rain->settings.length, 15);
    EXPECT_EQ(rain->active, 0);
    EXPECT_EQ(rain->dropCount, 4);
}
