// BattleAction: damage, the hit rule, DP damage and the battle items.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "battle_fixture.h"

using namespace battletest;

namespace {

// Weapon 1: power 10, level bonuses 0 5 0 0 8; the others vary per case.
const char* const kWeapons =
    "weaponset 1 gun 10 0 0 3 fist plusPower 1 0 5 0 0 8 anime 1 20 hitAnime 1 21 missAnime 1 22 "
    "weaponset 2 const 10 0 0 3 fist plusPower 2 0 5 0 0 0 constFlag 2 1 "
    "weaponset 3 cutter 999 0 0 3 fist cut 3 50 "
    "weaponset 4 drain 0 0 0 3 fist critical 4 0 dpDamage 4 -3 brind 4 2 "
    "weaponset 5 aimed 10 0 0 3 fist plusPower 5 0 5 0 0 0 plusMyDP 5 1 "
    "weaponset 6 huge 2000000000 0 0 3 fist "
    "weaponset 299 last 7 0 0 3 fist critical 299 0 "
    "weaponset 0 first 3 0 0 3 fist critical 0 0 ";

const char* const kItems =
    "itemset 0 kit 30 potion 30 "
    "itemset 1 boost 31 statusUp 10 2 3 4 "
    "itemset 2 bomb 32 atack 40 1 2 3 77 ";

class BattleActionTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setUpBattle(kWeapons, kItems);
        attacker = makeRobot({.strength = 3});
        target = makeRobot({.hp = 55, .dp = 5, .armour = 2});
    }
    BattleAction action;
    Robot attacker, target;
};

}  // namespace

TEST_F(BattleActionTest, WeaponDamageFollowsLevelsStrengthAndArmour) {
    struct Case {
        const char* what;
        int weapon, attack, defence, roll;
        int hp;   // HP change
        int hit;
    };
    const Case cases[] = {
        // (10 + 5) x 3 / 2 = 22.5; D 1 does not match A 2.
        {"no match, defended", 1, 2, 1, 0, -22, 1},
        {"random takes more", 1, 2, 1, 10, -32, 1},
        // D 0: critical, 33.75.
        {"undefended critical", 1, 2, 0, 0, -33, 1},
        // D = A: the armour counts double: 15 x 3 / 4 = 11.25; equal levels hit.
        {"braced", 1, 2, 2, 0, -11, 1},
        {"evaded", 1, 2, 3, 0, -11, 0},
        // constFlag: strength and armour count 1 even when braced.
        {"const", 2, 2, 2, 0, -15, 1},
        // cut 50 of 55 HP: -27, whatever the power.
        {"cut", 3, 1, 1, 4, -31, 1},
        // plusMyDP 1: level 2 + 1 against 3 hits and matches the armour rule.
        {"aimed", 5, 2, 3, 0, -11, 1},
        // Levels without a bonus entry: 0 has none, 6 keeps level 5's.
        {"level 0", 1, 0, 0, 0, -22, 1},
        {"level 6", 1, 6, 1, 0, -27, 1},
        // Index clamps: 400 is weapon 299 (7 x 3 / 4, braced), -1 is weapon 0.
        {"index 400", 400, 1, 1, 0, -5, 1},
        {"index -1", -1, 1, 1, 0, -2, 1},
        // Sums stop at the int range.
        {"huge", 6, 1, 0, 10, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rolls() = {c.roll};
        action.setTables(&bench_->weapons, &bench_->items);
        action.resolveWeaponAttack(attacker, target, c.weapon, c.attack, c.defence);
        EXPECT_EQ(action.isHit(), c.hit);
        EXPECT_EQ(action.isHostile(), 1);
        const RobotStatus r = action.resultStatus();
        if (c.hit) {
            EXPECT_EQ(r.hp, c.hp);
        } else {
            EXPECT_EQ(r.hp, 0);  // a miss carries a cleared block
            EXPECT_EQ(r.dp, 0);
        }
    }
}

TEST_F(BattleActionTest, DpDamageNeverTakesTheTargetBelowZero) {
    action.setTables(&bench_->weapons, &bench_->items);
    action.resolveWeaponAttack(attacker, target, 4, 1, 1);
    EXPECT_EQ(action.resultStatus().dp, -3);
    EXPECT_EQ(action.blindTurns(), 2);
    RobotStatus spent;
    spent.dp = -3;
    target.applyChange(spent, 0);  // 2 DP left
    action.resolveWeaponAttack(attacker, target, 4, 1, 1);
    EXPECT_EQ(action.resultStatus().dp, -2);
}

TEST_F(BattleActionTest, MotionsComeFromTheWeapon) {
    action.setTables(&bench_->weapons, &bench_->items);
    action.resolveWeaponAttack(attacker, target, 1, 1, 0);
    EXPECT_EQ(action.anime(), 20);
    EXPECT_EQ(action.hitAnime(), 21);
    EXPECT_EQ(action.missAnime(), 22);
    action.clear();
    EXPECT_EQ(action.isHit(), 0);
    EXPECT_EQ(action.isHostile(), 0);
    EXPECT_EQ(action.anime(), 20);
}

TEST_F(BattleActionTest, ItemsAlwaysHit) {
    struct Case {
        int item;
        int hostile, hp, strength, armour, mobility, anime;
    };
    const Case cases[] = {
        {0, 0, 30, 0, 0, 0, 30},
        {1, 0, 10, 2, 3, 4, 31},
        {2, 1, -40, -1, -2, -3, 32},
    };
    action.setTables(&bench_->weapons, &bench_->items);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        action.resolveItemUse(attacker, target, c.item);
        const RobotStatus r = action.resultStatus();
        EXPECT_EQ(action.isHit(), 1);
        EXPECT_EQ(action.isHostile(), c.hostile);
        EXPECT_EQ(r.hp, c.hp);
        EXPECT_EQ(r.strength, c.strength);
        EXPECT_EQ(r.armour, c.armour);
        EXPECT_EQ(r.mobility, c.mobility);
        EXPECT_EQ(action.anime(), c.anime);
    }
    EXPECT_EQ(action.hitAnime(), 77);  // the bomb's fifth value
}
