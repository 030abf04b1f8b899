// The walk scene frame by frame, and the end of a battle.
#include <gtest/gtest.h>

#include <cstring>

#include "app/input.h"
#include "app/sjis.h"
#include "platform/kit_headless.h"
#include "support/world_fixture.h"

namespace {

class WalkSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeFile("start.map", mapText(20, 15, {{9, 5}}));
        writeFile("start.eve", "flag big end flag mixed end");
        writeFile("revive.map", mapText(20, 15));
        writeFile("revive.set", "fieldName woke");
        world().init();
        resetInput();
    }
    // Runs frames with these keys held.
    void run(int frames, uint32_t keys) {
        kit::setHeldKeys(keys);
        for (int i = 0; i < frames; ++i) {
            pollInput();
            world().frame();
        }
    }
    const FieldCharacter& player() { return world().characters[0]; }
};

}  // namespace

TEST_F(WalkSceneTest, BigPlayerStepsAtFourEvenWhenDashing) {
    settings("big 0 setch 0 2 2 1 0");
    run(3, kit::KeyRight | kit::KeyA);
    EXPECT_EQ(player().x, 2 * 32 + 8);
    // Rows 2 and 3 are free all the way to the map's right edge.
    run(200, kit::KeyRight);
    EXPECT_EQ(player().x, 18 * 32);  // the block's right column on the map's last column
}

TEST_F(WalkSceneTest, BigPlayerIsStoppedByAWallInEitherRow) {
    settings("big 0 setch 0 6 4 1 0");
    run(20, kit::KeyRight);
    EXPECT_EQ(player().x, 7 * 32);  // (9, 5) is in the lower row of the next column
}

TEST_F(WalkSceneTest, BigPlayerRunsATouchEventOnlyOnFourEqualLabels) {
    World& w = world();
    settings("big 0 setch 0 2 2 1 0 sette 4 2 mixed sette 5 2 mixed sette 4 3 mixed sette 5 3 other "
             "sette 6 2 big sette 7 2 big sette 6 3 big sette 7 3 big");
    w.characters[0].setTile(4, 2);  // three "mixed" and one "other"
    w.checkTouchEvent();
    EXPECT_STREQ(w.sceneName, "Walk");
    w.characters[0].setTile(6, 2);  // all four "big"
    w.checkTouchEvent();
    EXPECT_STREQ(w.sceneName, "Event");
    EXPECT_EQ(w.mapScript.pc, 0);
    char label[64];
    w.tileGrid.getTileEvent(7, 3, label);
    EXPECT_STREQ(label, "");  // all four marked done
}

TEST_F(WalkSceneTest, InvisiblePlayerTurnsAndCountsStepsWithoutMoving) {
    World& w = world();
    settings("sette 0 0 here");
    w.tileGrid.setDone(0, 0);
    const int before = w.stepCount;
    run(3, kit::KeyDown);
    EXPECT_EQ(player().y, 0);
    EXPECT_EQ(player().getDirection(), 2);
    EXPECT_EQ(w.stepCount, before + 3);
    char label[64];
    w.tileGrid.getTileEvent(0, 0, label);
    EXPECT_STREQ(label, "here");  // the done flags were cleared
}

TEST_F(WalkSceneTest, StepCountWrapsAt2000) {
    World& w = world();
    settings("setch 0 2 2 1 0");
    w.stepCount = 2000;
    run(1, kit::KeyRight);
    EXPECT_EQ(w.stepCount, 1);
}

TEST_F(WalkSceneTest, EncounterNeedsTheExactCount) {
    World& w = world();
    settings("setch 0 1 8 1 0 enemyencounter 10 setenemy rat 0");
    writeFile("rat.ene", "name rat");
    w.encounterBonus = 2;
    w.stepCount = 0;
    run(2 + 8 * 11, kit::KeyRight);  // 11 steps started, the 12th under way
    EXPECT_STREQ(w.sceneName, "Walk");
    run(7, kit::KeyRight);  // the 12th step ends: the battle starts
    EXPECT_STREQ(w.sceneName, "Battle");
    EXPECT_STREQ(w.battle.enemy.base.name, "rat");  // read from "rat.ene"
    EXPECT_EQ(w.stepCount, 0);
    EXPECT_GE(w.encounterBonus, 0);
    EXPECT_LE(w.encounterBonus, 3);
}

TEST_F(WalkSceneTest, LostRandomBattleWakesOnTheReviveMap) {
    World& w = world();
    settings("setch 0 3 3 1 0 setend revive 6 7");
    w.inventory.set(kInventoryMoney, 0, 7);
    RobotStatus damage;
    damage.hp = -40;
    w.robotA.applyChange(damage, 0);
    sjis::copy(w.sceneName, "Battle");
    sjis::copy(w.returnScene, "Walk");
    w.battle.Gendflag = 2;
    w.characters[0].moving = 1;  // a step in progress ends where the player wakes
    w.characters[0].speed = 4;
    run(1, 0);
    EXPECT_STREQ(w.sceneName, "Walk");
    EXPECT_STREQ(w.mapName, "revive");
    EXPECT_STREQ(w.fieldName, "woke");
    EXPECT_EQ(w.stat, 2);
    EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), 4);
    EXPECT_EQ(w.robotA.change.hp, 0);
    EXPECT_EQ(player().x, 6 * 32);
    EXPECT_EQ(player().y, 7 * 32);
    EXPECT_EQ(player().getDirection(), 1);
    EXPECT_EQ(player().moving, 0);
}

TEST_F(WalkSceneTest, LostScriptedBattleGoesBackToTheEvent) {
    World& w = world();
    w.inventory.set(kInventoryMoney, 0, 7);
    sjis::copy(w.sceneName, "Battle");
    sjis::copy(w.returnScene, "Event");
    w.methodStep = 1;
    w.battle.Gendflag = 2;
    w.updateBattle();
    EXPECT_STREQ(w.sceneName, "Event");
    EXPECT_EQ(w.methodStep, 1);
    EXPECT_EQ(w.stat, 2);
    EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), 7);
    EXPECT_STREQ(w.mapName, "start");
}

TEST_F(WalkSceneTest, BigPlayerLooksAtTheSecondTileWhenTheFirstIsEmpty) {
    World& w = world();
    settings("big 0 setch 0 2 2 1 0 setch 1 4 3 0 1 setce 1 big");
    run(1, kit::KeyZ);
    EXPECT_EQ(w.tileGrid.lastLookedAt(), 1);
    EXPECT_EQ(w.characters[1].getDirection(), 3);
    EXPECT_STREQ(w.sceneName, "Event");
    // Facing down, the big player looks past its own lower row.
    w.changeScene("Walk");
    w.characters[0].setDirection(2);
    w.characters[1].setTile(3, 4);
    run(1, 0);
    run(1, kit::KeyZ);
    EXPECT_EQ(w.tileGrid.lastLookedAt(), 1);
    EXPECT_EQ(w.characters[1].getDirection(), 0);
}
