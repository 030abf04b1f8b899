// The frame of the world: the countdown ahead of the scenes, and the
// scene names it dispatches on.
#include <gtest/gtest.h>

#include <cstring>

#include "app/digits.h"
#include "app/sjis.h"
#include "platform/kit_headless.h"
#include "support/world_fixture.h"

namespace {

class WorldFrameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeFile("start.map", mapText(20, 15));
        writeFile("comon.eve", "end end flag *time end");
        world().init();
        sjis::copy(world().timerLabel, "*time");
    }
    void TearDown() override {
        setCountdown(0, 0);
        WorldTest::TearDown();
    }
    // Frames run until the countdown has run out (at most `limit`). The
    // event it starts runs in the same frame, so the frame is told by the
    // countdown's state leaving 1.
    int framesUntilRunOut(int limit) {
        for (int f = 1; f <= limit; ++f) {
            world().frame();
            if (world().countdownState != 1) return f;
        }
        return -1;
    }
};

}  // namespace

TEST_F(WorldFrameTest, CountdownRunsOutAfterItsLastSecond) {
    World& w = world();
    setCountdown(0, 1);
    w.countdownState = 1;
    // 0:01 for 61 ticks, then 0:00 is seen in the next frame, which jumps
    // to the label in the common script.
    EXPECT_EQ(framesUntilRunOut(100), 62);
    EXPECT_GE(w.commonScript.pc, 2);
}

TEST_F(WorldFrameTest, CountdownStartedAtZeroRunsOutInTheNextFrame) {
    World& w = world();
    setCountdown(0, 0);
    w.countdownState = 1;
    EXPECT_EQ(framesUntilRunOut(5), 1);
}

TEST_F(WorldFrameTest, CountdownEndingABattleTakesItsMusicAlong) {
    World& w = world();
    w.fieldBgm.request("town.mid", "r", false);
    sjis::copy(w.sceneName, "Battle");
    w.battle.Gendflag = 0;  // a battle that would go on (the stand-in ends it otherwise)
    setCountdown(0, 0);
    w.countdownState = 1;
    w.frame();
    EXPECT_STRNE(w.sceneName, "Battle");
    ASSERT_FALSE(kit::musicLog().empty());
    EXPECT_EQ(kit::musicLog().back().file, "town.mid");
}

TEST_F(WorldFrameTest, UnknownSceneRunsNothing) {
    World& w = world();
    sjis::copy(w.sceneName, "Nowhere");
    w.characters[0].setVisible("ON");
    kit::setHeldKeys(kit::KeyRight);
    w.frame();
    EXPECT_STREQ(w.sceneName, "Nowhere");
    EXPECT_EQ(w.characters[0].isMoving(), 0);
}
