// EnemyAi: the attack and defence choices with scripted rolls.
#include <gtest/gtest.h>

#include "battle_fixture.h"

using namespace battletest;

namespace {

// Every test starts from a battle whose weapon set is read from the given line. Weapon 3 is the
// one the defence cases call fullBokko.
class EnemyAiTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setUpBattle("weaponset 3 sword 10 0 0 3 fist fullBokko 3 1 ");
        ai.init();
        ai.setWeaponTable(&bench_->weapons);
    }
    // A robot with `dp` DP left of 5 (or of `dp` when above 5).
    static Robot withDp(int dp) {
        // For dp of 5 or less, the robot is built with 5 DP and then spends 5 - dp. withDp(2)
        // applies -3, and withDp(0) applies -5. For dp above 5, the maximum is dp and nothing is
        // spent, so withDp(12) is 12 of 12.
        Robot r = makeRobot({.dp = dp > 5 ? dp : 5});
        RobotStatus spent;
        spent.dp = dp - (dp > 5 ? dp : 5);
        r.applyChange(spent, 0);
        return r;
    }
    EnemyAi ai;
};

}  // namespace

// Each row scores its preference plus one scripted roll, taken in row order. The best row is
// chosen first and only then checked against DP. When the chosen row costs 3 and only 2 DP are
// left, there is no attack: the AI does not fall back to row 0. Self DP at or below bigPower
// blocks every attack, and so does zero DP with the default bigPower.
TEST_F(EnemyAiTest, AttackGoesToTheBestScore) {
    struct Case {
        const char* what;
        std::deque<int> rolls;
        int selfDp;
        int bigPower;
        int weapon;  // -1: no attack
        int cost;
    };
    // Rows 0 and 1 with preference 200; row 1 costs 3.
    const Case cases[] = {
        {"higher roll wins", {10, 20}, 5, 0, 8, 3},
        {"tie keeps the earlier row", {20, 20}, 5, 0, 7, 1},
        {"chosen row too dear", {10, 20}, 2, 0, -1, 0},
        {"at bigPower", {20, 10}, 2, 2, -1, 0},
        {"above bigPower", {20, 10}, 3, 2, 7, 1},
        {"no DP, default bigPower", {20, 10}, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.init();
        ai.setCommand(0, 7, 1, 200);
        ai.setCommand(1, 8, 3, 200);
        ai.setCommandCount(2);
        ai.setBigPower(c.bigPower);
        // The scripted rolls are consumed one per row, in order.
        rolls() = c.rolls;
        ai.clearChoice();
        ai.chooseAttack(withDp(c.selfDp), withDp(5));
        EXPECT_EQ(ai.selectedWeapon(), c.weapon);
        EXPECT_EQ(ai.selectedCost(), c.cost);
    }
}

// setLutin(4, 2, 1, 50) adds 50 to row 1 while the enemy has 4 DP and the player has 2. Row 0
// scores 40 and row 1 scores 0 + 50, so weapon 2 wins. With the player at 12 DP, the player index
// is taken as 7, the last entry. Row 0 then scores 0 + 80 against row 1's 60, and the earlier
// entry at [4][2][1] no longer applies.
TEST_F(EnemyAiTest, AttackBonusByBothRobotsDp) {
    ai.setCommand(0, 1, 1, 0);
    ai.setCommand(1, 2, 1, 0);
    ai.setCommandCount(2);
    ai.setLutin(4, 2, 1, 50);
    rolls() = {40, 0};  // row 1 scores 0 + 50
    ai.chooseAttack(withDp(4), withDp(2));
    EXPECT_EQ(ai.selectedWeapon(), 2);
    // A player DP beyond the table reads its last entry.
    ai.setLutin(4, 7, 0, 80);
    rolls() = {0, 60};
    ai.chooseAttack(withDp(4), withDp(12));
    EXPECT_EQ(ai.selectedWeapon(), 1);
}

// A single row scoring 0 + (-100) is too low, so there is no attack. After init, five rows with
// weapon 0 and cost 0 are counted, and each takes one of the five rolls.
TEST_F(EnemyAiTest, NoRowsOrAllScoresTooLowMeanNoAttack) {
    ai.setCommandCount(0);
    ai.chooseAttack(withDp(5), withDp(5));
    EXPECT_EQ(ai.selectedWeapon(), -1);
    ai.setCommandCount(1);
    ai.setCommand(0, 4, 0, -100);
    rolls() = {0};
    ai.chooseAttack(withDp(5), withDp(5));
    EXPECT_EQ(ai.selectedWeapon(), -1);
    // Unset rows take part with weapon 0 and cost 0.
    ai.init();
    rolls() = {0, 0, 0, 0, 0};
    ai.chooseAttack(withDp(5), withDp(5));
    EXPECT_EQ(ai.selectedWeapon(), 0);
    EXPECT_EQ(ai.selectedCost(), 0);
}

// The five rolls score defence levels 1..5, and a tie goes to the later level. Level 1 is the
// floor when every score is zero or the best level costs more DP than the enemy has. The following
// cases give level 0: zero DP, self DP at or below bigPower, and a fullBokko attack (weapon 3)
// with the mikiri flag set.
TEST_F(EnemyAiTest, DefenceLevelFromScoresThenDpRules) {
    struct Case {
        const char* what;
        std::deque<int> rolls;  // levels 1..5
        int selfDp;
        int weapon;
        bool mikiri;
        int bigPower;
        int level;
    };
    const Case cases[] = {
        {"all zero stays at 1", {0, 0, 0, 0, 0}, 5, 0, false, 0, 1},
        {"ties go to the later level", {30, 50, 50, 10, 0}, 5, 0, false, 0, 3},
        {"too dear falls to 1", {0, 0, 0, 90, 0}, 2, 0, false, 0, 1},
        {"no DP", {0, 0, 90, 0, 0}, 0, 0, false, 0, 0},
        {"fullBokko seen through", {0, 0, 90, 0, 0}, 5, 3, true, 0, 0},
        {"fullBokko without the flag", {0, 0, 90, 0, 0}, 5, 3, false, 0, 3},
        {"at bigPower", {0, 90, 0, 0, 0}, 2, 0, false, 2, 0},
        {"above bigPower", {0, 90, 0, 0, 0}, 3, 0, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.init();
        ai.setFullBokkoMikiri(c.mikiri);
        ai.setBigPower(c.bigPower);
        rolls() = c.rolls;
        // The third argument is the DP the player spent on its attack. It is added back to the
        // player's DP when the defence tables are indexed.
        ai.chooseDefenceLevel(withDp(c.selfDp), withDp(3), 2, c.weapon);
        EXPECT_EQ(ai.defenceLevel(), c.level);
    }
}

// In the first call the player had 1 + 3 = 4 DP before attacking, so the defLutin entry gives
// level 1 a bonus of 500, which beats the 300 that defDP gives level 2. In the second call the
// player had 5 DP, so the entry for 4 does not apply and level 2 wins.
TEST_F(EnemyAiTest, DefenceScoresUseThePlayersDpBeforeItsAttack) {
    ai.setDefLutin(5, 4, 1, 500);  // player at 4 DP before charging 3
    ai.setDefDP(2, 300);
    rolls() = {0, 0, 0, 0, 0};
    ai.chooseDefenceLevel(withDp(5), withDp(1), 3, 0);
    EXPECT_EQ(ai.defenceLevel(), 1);
    rolls() = {0, 0, 0, 0, 0};
    ai.chooseDefenceLevel(withDp(5), withDp(2), 3, 0);  // 5 before: row 4 unused
    EXPECT_EQ(ai.defenceLevel(), 2);
}

// setCommand clamps the row to 299 and a negative weapon to 0. setCommandCount clamps to the range
// 0..299. lutin is indexed up to [7][7][299], and defLutin and defDP up to 5. Any index outside
// these bounds makes the setter store nothing.
TEST_F(EnemyAiTest, SettersKeepEveryIndexInsideItsTable) {
    ai.setCommand(305, -4, 2, 9);
    EXPECT_EQ(ai.commandWeapon(299), 0);
    EXPECT_EQ(ai.commandCost(299), 2);
    ai.setCommandCount(1000);
    EXPECT_EQ(ai.GcomandMax, 299);
    ai.setCommandCount(-3);
    EXPECT_EQ(ai.GcomandMax, 0);
    // Out-of-table entries store nothing (and write nowhere).
    ai.setLutin(8, 0, 0, 5);
    ai.setLutin(0, -1, 0, 5);
    ai.setLutin(0, 0, 300, 5);
    ai.setDefLutin(6, 0, 0, 5);
    ai.setDefLutin(0, 0, -1, 5);
    ai.setDefDP(6, 5);
    ai.setDefDP(-1, 5);
    EXPECT_EQ(ai.lutin[7][7][299], 0);
    EXPECT_EQ(ai.defDP[5], 0);
}
