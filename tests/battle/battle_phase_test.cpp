// The phase machine: intro, action gauges, both turns with their DP
// economy, escape, victory and defeat, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/digits.h"
#include "app/sjis.h"
#include "battle_fixture.h"

using namespace battletest;

namespace {

// 1 a plain gun, 2 a stun rod, 3 a sword that acts again; none critical.
const char* const kWeapons =
    "weaponset 1 gun 10 0 0 3 fist critical 1 0 "
    "weaponset 2 stun 10 0 0 3 fist critical 2 0 sutan 2 1 "
    "weaponset 3 sword 10 0 0 3 fist critical 3 0 fullBokko 3 1 "
    "weaponset 4 jammer 1 0 0 3 fist critical 4 0 brind 4 3 ";
const char* const kItems = "itemset 0 kit 0 potion 40 itemset 1 dud 0 statusUp 0 0 0 0 itemset 2 key 0 event x ";

// A default motion lasts 93 frames; a popup 59.
constexpr int kMotionCalls = 93;

class BattlePhaseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setUpBattle(kWeapons, kItems);
        player() = makeRobot({.hp = 100, .dp = 5, .minDp = 1, .strength = 10, .armour = 10, .weapon = 1});
    }
    // A battle past its intro, in the gauge phase.
    void fight(const std::string& enemyFile) {
        startBattle(enemyFile);
        b().Gphase = 0;
        b().Gendflag = 0;
    }
    void spendDp(Robot& r, int n) {
        RobotStatus s;
        s.dp = -n;
        r.applyChange(s, 0);
    }
    // The player's gauge fills; runs on to the command list.
    void toCommands() {
        b().playerGauge = 100.0;
        run(1);
        ASSERT_EQ(b().Gphase, 1);
        runWhileStep(b().playerStep, 7);
        runWhileStep(b().playerStep, 8);
        runWhileStep(b().playerStep, 0);
        ASSERT_EQ(b().playerStep, 1);
    }
    // The enemy's gauge fills; runs on to its choice.
    void toEnemyChoice() {
        b().enemyGauge = 100.0;
        run(1);
        ASSERT_EQ(b().Gphase, 2);
        runWhileStep(b().GenemyActiveStep, 7);
        runWhileStep(b().GenemyActiveStep, 8);
        ASSERT_EQ(b().GenemyActiveStep, 0);
    }
    void selectCommand(int row) {
        for (int i = 0; i < row; ++i) press(kit::KeyDown);
        press(kit::KeyZ);
    }
};

}  // namespace

TEST_F(BattlePhaseTest, IntroRunsTheTransitionThenBothEntrances) {
    startBattle("status 50 5 5 5 5 bgm fight.mid");
    run(50);
    EXPECT_EQ(b().result(), 4);  // restart, then 49 transition frames
    run(1);
    EXPECT_EQ(b().result(), 0);
    bool started = false;
    for (const auto& e : kit::musicLog()) started = started || e.file == "fight.mid";
    EXPECT_TRUE(started);
    run(kMotionCalls);
    EXPECT_EQ(b().Gphase, 6);
    run(1);
    EXPECT_EQ(b().Gphase, 0);

    startBattle("status 50 5 5 5 5 waitEvent hello flag hello end");
    run(51 + 1 + kMotionCalls);
    EXPECT_EQ(b().Gphase, 7);
    EXPECT_STREQ(b().currentLine->param(0), "hello");
}

TEST_F(BattlePhaseTest, GaugesFillByMobilityOverWeight) {
    struct Case {
        const char* what;
        int mobility, weight;
        double start;
        int frames;  // gauge frames until the player acts
    };
    const Case cases[] = {
        {"slowest rate 0.1", 1, 50, 0.0, 1001},
        {"0.3 from 99.95", 2, 5, 99.95, 1},
        {"7.5 a frame", 10, 1, 0.0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player() = makeRobot({.mobility = c.mobility, .weight = c.weight});
        fight("status 50 5 5 1 100");
        b().playerGauge = c.start;
        EXPECT_EQ(runWhile(0), c.frames);
        EXPECT_EQ(b().Gphase, 1);
        EXPECT_EQ(b().playerGauge, 100.0);
    }
}

TEST_F(BattlePhaseTest, PlayerWinsATieAndTheEnemyKeepsItsFullGauge) {
    fight("status 50 5 5 5 5");
    b().playerGauge = 100.0;
    b().enemyGauge = 100.0;
    run(1);
    EXPECT_EQ(b().Gphase, 1);
    EXPECT_EQ(b().enemyGauge, 100.0);
    press(0);  // the turn goes on; the enemy's gauge stays full meanwhile
    EXPECT_EQ(b().enemyGauge, 100.0);
}

TEST_F(BattlePhaseTest, TurnStartGivesOneDpUpToTheBaseUnlessExtraTurn) {
    fight("status 50 5 5 5 5");
    spendDp(player(), 2);
    b().playerGauge = 100.0;
    run(1);
    EXPECT_EQ(dpOf(player()), 4);
    b().Gphase = 0;
    b().playerGauge = 100.0;
    run(1);
    b().Gphase = 0;
    b().playerGauge = 100.0;
    run(1);
    EXPECT_EQ(dpOf(player()), 5);  // at the base it stays there

    // An extra turn: the gauge fills at once, the other does not move, no DP.
    b().Gphase = 0;
    spendDp(player(), 3);
    b().playerGauge = 0.0;
    b().enemyGauge = 50.0;
    player().extraTurn = 1;
    run(1);
    EXPECT_EQ(b().Gphase, 1);
    EXPECT_EQ(b().enemyGauge, 50.0);
    EXPECT_EQ(player().extraTurn, 0);
    EXPECT_EQ(dpOf(player()), 2);

    // The enemy the same way.
    b().Gphase = 0;
    b().playerGauge = 0.0;
    spendDp(enemy(), 4);
    enemy().extraTurn = 1;
    run(1);
    EXPECT_EQ(b().Gphase, 2);
    EXPECT_EQ(enemy().extraTurn, 0);
    EXPECT_EQ(dpOf(enemy()), 1);
    b().Gphase = 0;
    b().enemyGauge = 100.0;
    run(1);
    EXPECT_EQ(dpOf(enemy()), 2);
}

TEST_F(BattlePhaseTest, AttackChargePaysAndRefundsTheLevel) {
    player() = makeRobot({.dp = 6, .minDp = 2, .weapon = 1});
    fight("status 50 5 5 5 5");
    spendDp(player(), 3);
    toCommands();
    ASSERT_EQ(dpOf(player()), 4);
    press(kit::KeyZ);  // "攻撃": the box opens at the minimum DP
    EXPECT_EQ(b().playerInputMode, 2);
    EXPECT_EQ(b().chargeBox.level(), 2);
    EXPECT_EQ(dpOf(player()), 2);
    press(kit::KeyRight);
    press(kit::KeyRight);
    EXPECT_EQ(b().chargeBox.level(), 4);
    EXPECT_EQ(dpOf(player()), 0);
    press(kit::KeyRight);  // at the maximum
    EXPECT_EQ(b().chargeBox.level(), 4);
    EXPECT_EQ(dpOf(player()), 0);
    press(kit::KeyLeft);
    EXPECT_EQ(dpOf(player()), 1);
    press(kit::KeyLeft);
    press(kit::KeyLeft);  // never below the minimum
    EXPECT_EQ(b().chargeBox.level(), 2);
    EXPECT_EQ(dpOf(player()), 2);
    press(kit::KeyRight);
    press(kit::KeyX);  // cancel: the whole level comes back
    EXPECT_EQ(b().playerInputMode, -1);
    EXPECT_EQ(dpOf(player()), 4);

    // Too little DP for the minimum: the list stays.
    spendDp(player(), 3);
    press(kit::KeyZ);
    EXPECT_EQ(b().playerInputMode, -1);
    EXPECT_EQ(dpOf(player()), 1);
}

TEST_F(BattlePhaseTest, PlayerAttackResolvesAppliesAndEndsTheTurn) {
    fight("status 50 5 5 5 5 defDP 1 500");  // the enemy likes to defend at level 1
    toCommands();
    press(kit::KeyZ);
    press(kit::KeyRight);  // level 2
    rolls() = {0, 0, 0, 0, 0, 4};  // defence rolls, then the damage roll
    press(kit::KeyZ);
    EXPECT_EQ(b().playerStep, 2);
    run(1);
    EXPECT_EQ(b().enemyDefenceDp, 1);
    EXPECT_EQ(dpOf(enemy()), 4);  // the defence is paid
    EXPECT_EQ(dpOf(player()), 3);
    EXPECT_EQ(b().playerStep, 4);
    EXPECT_EQ(runWhileStep(b().playerStep, 4), kMotionCalls + 1);
    run(1);  // the change reaches the enemy with the popup: 10 x 10 / 5 + 4
    EXPECT_EQ(hpOf(enemy()), 50 - 24);
    EXPECT_EQ(getNumberPopup().value, 24);
    EXPECT_EQ(runWhileStep(b().playerStep, 6), 59);
    EXPECT_EQ(b().Gphase, 0);
    EXPECT_EQ(b().playerStep, 7);
    EXPECT_EQ(b().playerGauge, 0.0);
}

TEST_F(BattlePhaseTest, MissedAttackShowsZeroAndKeepsBothPayments) {
    player() = makeRobot({.dp = 5, .minDp = 1, .weapon = 3});  // the sword acts again
    fight("status 50 5 5 5 5 defDP 3 500");
    toCommands();
    press(kit::KeyZ);
    press(kit::KeyZ);  // level 1 against defence 3
    runWhileStep(b().playerStep, 2);
    EXPECT_EQ(b().playerAction.isHit(), 0);
    EXPECT_EQ(player().extraTurn, 1);
    EXPECT_EQ(dpOf(enemy()), 2);
    runWhileStep(b().playerStep, 4);
    run(1);
    EXPECT_EQ(getNumberPopup().value, 0);
    EXPECT_EQ(hpOf(enemy()), 50);
    runWhileStep(b().playerStep, 6);
    run(1);  // the extra turn comes at once
    EXPECT_EQ(b().Gphase, 1);
}

TEST_F(BattlePhaseTest, ChargeAndItems) {
    fight("status 50 5 5 5 5");
    spendDp(player(), 5);
    inventory().set(kInventoryItem, 0, 2);
    inventory().set(kInventoryItem, 1, 1);
    inventory().set(kInventoryItem, 2, 4);  // not a battle item
    toCommands();
    EXPECT_EQ(b().itemList.getItemCount(), 2);
    EXPECT_STREQ(b().itemList.texts[0][1], "\201@\201~2" /* 　×2 */);
    selectCommand(2);  // "充電": +5, at most the base
    EXPECT_EQ(dpOf(player()), 5);
    EXPECT_EQ(b().Gphase, 0);

    // A potion heals at most what was lost; the popup shows it negative.
    RobotStatus hit;
    hit.hp = -30;
    player().applyChange(hit, 0);
    toCommands();
    selectCommand(1);
    EXPECT_EQ(b().playerInputMode, 1);
    press(kit::KeyZ);
    EXPECT_EQ(inventory().get(kInventoryItem, 0), 1);
    runWhileStep(b().playerStep, 2);
    runWhileStep(b().playerStep, 4);
    run(1);
    EXPECT_EQ(getNumberPopup().value, -40);
    EXPECT_EQ(hpOf(player()), 100);

    // A self item without healing is used up and ends the turn at once.
    runWhileStep(b().playerStep, 6);
    toCommands();
    selectCommand(1);
    press(kit::KeyDown);
    press(kit::KeyZ);
    runWhileStep(b().playerStep, 2);
    runWhileStep(b().playerStep, 4);
    run(1);
    EXPECT_EQ(inventory().get(kInventoryItem, 1), 0);
    EXPECT_EQ(b().Gphase, 0);
    EXPECT_EQ(b().playerStep, 7);
}

TEST_F(BattlePhaseTest, EnemyChargesWithoutAnAttack) {
    fight("status 50 5 5 5 5 setSkil 0 1 3 0 idMax 1");
    spendDp(enemy(), 4);  // 1 DP, +1 at the turn start: 2, below the cost 3
    toEnemyChoice();
    run(1);
    EXPECT_EQ(dpOf(enemy()), 5);
    EXPECT_EQ(b().Gphase, 0);
    EXPECT_EQ(b().GenemyActiveStep, 7);
    EXPECT_EQ(b().enemyGauge, 0.0);
}

TEST_F(BattlePhaseTest, EnemyAttackAgainstThePlayersEvasion) {
    struct Case {
        const char* what;
        int weapon, cost, evade;
        int hp;  // player HP after the popup
        double playerGauge;  // 50 + 0.75 of the frame that gave the enemy its turn
        int blind;
    };
    // Enemy strength 5 against armour 10: 10 x 5 / 10 = 5 damage.
    const Case cases[] = {
        {"no evasion", 1, 2, 0, 95, 50.75, 0},
        {"braced", 1, 2, 2, 98, 50.75, 0},  // the armour counts double: 2.5
        {"evaded", 1, 2, 3, 100, 50.75, 0},
        {"stun", 2, 1, 0, 95, 0.0, 0},
        {"jammer", 4, 1, 0, 100, 50.75, 3},  // power 1 x 5 / 10: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player() = makeRobot({.hp = 100, .dp = 5, .minDp = 1, .strength = 10, .armour = 10, .weapon = 1});
        fight("status 50 5 5 5 5 setSkil 0 " + std::to_string(c.weapon) + " " + std::to_string(c.cost) +
              " 0 idMax 1");
        b().playerGauge = 50.0;
        toEnemyChoice();
        rolls() = {0};
        run(1);
        ASSERT_EQ(b().GenemyActiveStep, 1);
        for (int i = 0; i < c.evade; ++i) press(kit::KeyRight);
        EXPECT_EQ(dpOf(player()), 5 - c.evade);
        press(kit::KeyZ);
        EXPECT_EQ(dpOf(enemy()), 5 - c.cost);
        rolls() = {0};
        runWhileStep(b().GenemyActiveStep, 2);
        EXPECT_EQ(runWhileStep(b().GenemyActiveStep, 4), kMotionCalls);
        run(1);
        EXPECT_EQ(hpOf(player()), c.hp);
        EXPECT_EQ(b().playerGauge, c.playerGauge);
        EXPECT_EQ(b().blindTurns, c.blind);
        runWhileStep(b().GenemyActiveStep, 6);
        EXPECT_EQ(b().Gphase, 0);
    }
}

TEST_F(BattlePhaseTest, DamageNumberPlacedByAMotionAtTheIntLimitIsDrawnWithoutOverflow) {
    // Motions that carry every robot to the far end of the int range: the
    // player's reaction leaves its sprite there, and the enemy's damage
    // number is drawn at that place.
    for (MotionPlayer* m : {&b().actorMotion, &b().reactionMotion})
        for (Motion& motion : m->motions)
            for (int f = 0; f < kMotionFrames; ++f) {
                motion.actorX[f] = 2147483647;
                motion.effectX[f] = 2147483647;
                motion.actorY[f] = -2147483647 - 1;
            }
    fight("status 50 5 5 5 5 setSkil 0 1 2 0 idMax 1");
    toEnemyChoice();
    rolls() = {0};
    run(1);
    ASSERT_EQ(b().GenemyActiveStep, 1);
    press(kit::KeyZ);
    rolls() = {0};
    runWhileStep(b().GenemyActiveStep, 2);
    runWhileStep(b().GenemyActiveStep, 4);
    run(1);
    EXPECT_EQ(getNumberPopup().x, 2147483647);
    EXPECT_EQ(getNumberPopup().value, 5);
    EXPECT_EQ(runWhileStep(b().GenemyActiveStep, 6), 59);
    EXPECT_EQ(b().Gphase, 0);
}

TEST_F(BattlePhaseTest, BlindTurnsCountDownAtThePlayersTurnStarts) {
    fight("status 50 5 5 5 5");
    b().blindTurns = 2;
    b().playerGauge = 100.0;
    run(2);
    EXPECT_EQ(b().blindTurns, 1);
}

TEST_F(BattlePhaseTest, EscapeRollsAgainstTheSpeedLead) {
    struct Case {
        int playerSpeed, enemySpeed, roll;
        bool escapes;
    };
    const Case cases[] = {
        {0, 0, 70, true}, {0, 0, 71, false}, {30, 0, 100, true}, {0, 71, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        player() = makeRobot({.speed = c.playerSpeed});
        fight("setst foe 50 1 1 1 " + std::to_string(c.enemySpeed));
        RobotStatus hit;
        hit.hp = -10;
        player().applyChange(hit, 0);
        toCommands();
        selectCommand(3);
        ASSERT_EQ(b().Gphase, 5);
        rolls() = {c.roll};
        run(1);
        press(kit::KeyZ);  // the whole message at once
        press(kit::KeyZ);
        run(1);
        if (c.escapes) {
            EXPECT_EQ(b().result(), 3);
            EXPECT_EQ(hpOf(player()), 90);  // the damage stays
        } else {
            EXPECT_EQ(b().result(), 0);
            EXPECT_EQ(b().Gphase, 0);
            EXPECT_EQ(b().escapeStep, 0);
        }
    }
    // "noescape": the list stays.
    fight("status 50 5 5 5 5 noescape");
    toCommands();
    selectCommand(3);
    EXPECT_EQ(b().Gphase, 1);
}

TEST_F(BattlePhaseTest, VictoryPaysTheRewardAndEndsWon) {
    fight("status 10 5 5 5 5 money 40 victoryBGM win.mid");  // braced: 10 x 10 / 10
    inventory().set(kInventoryMoney, 0, 100);
    toCommands();
    press(kit::KeyZ);
    rolls() = {0, 0, 0, 0, 0, 0};
    press(kit::KeyZ);
    runWhileStep(b().playerStep, 2);
    runWhileStep(b().playerStep, 4);
    run(1);
    EXPECT_EQ(runWhile(1), 59);  // the popup runs to its end first
    ASSERT_EQ(b().Gphase, 4);
    run(1 + kMotionCalls + 1 + kMotionCalls);  // the enemy's end, the player's victory motion
    EXPECT_EQ(b().victoryStep, 4);
    EXPECT_EQ(std::string(b().battleBgm.file), "win.mid");
    EXPECT_EQ(b().battleBgm.once, 1);
    rolls() = {7};
    run(1);
    EXPECT_EQ(inventory().get(kInventoryMoney, 0), 147);
    press(kit::KeyZ);  // before the message is complete: nothing
    EXPECT_EQ(b().victoryStep, 5);
    run(60);
    press(kit::KeyZ);
    run(1);
    EXPECT_EQ(b().result(), 1);
    EXPECT_STREQ(b().messageWindow.full[0], "47JP\216\350\202\311\223\374\202\352\202\275" /* 47JP手に入れた */);
}

TEST_F(BattlePhaseTest, DefeatEndsLostAfterTheMessage) {
    player() = makeRobot({.hp = 3, .dp = 5, .minDp = 1, .strength = 10, .armour = 10, .weapon = 1});
    fight("status 50 5 5 5 5 setSkil 0 1 1 0 idMax 1");
    toEnemyChoice();
    run(1);
    press(kit::KeyZ);
    runWhileStep(b().GenemyActiveStep, 2);
    runWhileStep(b().GenemyActiveStep, 4);
    run(1);
    EXPECT_EQ(runWhile(2), 59);
    ASSERT_EQ(b().Gphase, 3);
    run(1 + kMotionCalls + 1);
    EXPECT_EQ(b().defeatStep, 3);
    run(60);
    EXPECT_EQ(b().result(), 0);
    press(kit::KeyZ);
    EXPECT_EQ(b().result(), 2);
}
