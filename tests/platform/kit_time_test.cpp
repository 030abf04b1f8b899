// Headless clock, frame counter and random numbers.
#include <set>

#include "platform/kit_fixture.h"

// The headless clock stands still between calls and moves only in KitDelay: after 17 ms, a delay
// of 0 and one of -3 add 2 ms between them (19 in all), so a loop that waits with zero delays
// still ends, and a flip adds nothing.
TEST_F(HeadlessKit, ClockMovesOnlyThroughDelay) {
    uint32_t start = KitGetMillis(0);
    EXPECT_EQ(KitGetMillis(0), start);
    KitDelay(17);
    EXPECT_EQ(KitGetMillis(0) - start, 17u);
    KitDelay(0);  // a yield still lets time pass, so waiting loops end
    KitDelay(-3);
    EXPECT_EQ(KitGetMillis(0) - start, 19u);
    KitFlipScreen();
    EXPECT_EQ(KitGetMillis(0) - start, 19u);
}

// The counter reads 1 right after setup, each flip adds one, and choosing the headless kit again
// puts it back to 1.
TEST_F(HeadlessKit, FrameCounterCountsFlipsFromOne) {
    EXPECT_EQ(kit::currentFrame(), 1);
    KitFlipScreen();
    KitFlipScreen();
    EXPECT_EQ(kit::currentFrame(), 3);
    kit::useHeadless(1);
    EXPECT_EQ(kit::currentFrame(), 1);
}

// KitRandom(n) gives 0..n inclusive: for n = 10 all eleven values turn up in 2000 draws; n of 0 or
// below gives 0; the same seed repeats the same sequence.
TEST_F(HeadlessKit, RandomIsUniformOverZeroToNAndSeeded) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = KitRandom(10);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 10);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(KitRandom(0), 0);
    EXPECT_EQ(KitRandom(-7), 0);

    kit::seedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(KitRandom(100));
    kit::seedRandom(42);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(KitRandom(100));
    EXPECT_EQ(first, again);
}
