// The enemy part of the enemy file and the state every battle starts in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle_fixture.h"

using namespace battletest;

namespace {

class EnemyFileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setUpBattle();
    }
    RobotStatus base() { return enemy().baseStatus(); }
};

}  // namespace

TEST_F(EnemyFileTest, StatusLinesBuildTheBaseStatus) {
    struct Case {
        const char* file;
        const char* name;
        int hp, dp, minDp, strength, armour, mobility, weight, power, defenth, speed;
    };
    const Case cases[] = {
        // "setst": DP 5, minimum DP 0, strength, armour and mobility 0.
        {"setst drone 60 20 7 3 9", "drone", 60, 5, 0, 0, 0, 0, 20, 7, 3, 9},
        // "status": DP 5, minimum DP 1, no name.
        {"status 80 6 4 8 30", "", 80, 5, 1, 6, 4, 8, 30, 0, 0, 0},
        // "name" before "status" is lost; after it, kept.
        {"name lost status 80 6 4 8 30", "", 80, 5, 1, 6, 4, 8, 30, 0, 0, 0},
        {"status 80 6 4 8 30 name kept", "kept", 80, 5, 1, 6, 4, 8, 30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        startBattle(c.file);
        const RobotStatus s = base();
        EXPECT_STREQ(s.name, c.name);
        EXPECT_EQ(s.hp, c.hp);
        EXPECT_EQ(s.dp, c.dp);
        EXPECT_EQ(s.minDp, c.minDp);
        EXPECT_EQ(s.strength, c.strength);
        EXPECT_EQ(s.armour, c.armour);
        EXPECT_EQ(s.mobility, c.mobility);
        EXPECT_EQ(s.weight, c.weight);
        EXPECT_EQ(s.power, c.power);
        EXPECT_EQ(s.defenth, c.defenth);
        EXPECT_EQ(s.speed, c.speed);
    }
    startBattle("setst drone 60 20 7 3 9");
    const RobotStatus e = enemy().effectiveStatus();
    EXPECT_EQ(e.strength, 1);
    EXPECT_EQ(e.armour, 1);
    EXPECT_EQ(e.mobility, 1);
}

TEST_F(EnemyFileTest, AiLinesFillTheAi) {
    startBattle(
        "cpuset 4 2 cpuset 7 3 setSkil 0 9 1 50 idMax 2 lutin 5 3 1 40 defLutin 5 4 2 30 defDP 3 20 "
        "fullBokkoMikiri 1 bigPower 2");
    const EnemyAi& ai = b().enemyAi;
    EXPECT_EQ(ai.commandWeapon(0), 9);  // "setSkil" overwrote the first "cpuset" row
    EXPECT_EQ(ai.commandCost(0), 1);
    EXPECT_EQ(ai.commandPreference(0), 50);
    EXPECT_EQ(ai.commandWeapon(1), 7);  // "cpuset": weapon, cost, preference 0
    EXPECT_EQ(ai.commandCost(1), 3);
    EXPECT_EQ(ai.commandPreference(1), 0);
    EXPECT_EQ(ai.GcomandMax, 2);
    EXPECT_EQ(ai.lutin[5][3][1], 40);
    EXPECT_EQ(ai.defLutin[5][4][2], 30);
    EXPECT_EQ(ai.defDP[3], 20);
    EXPECT_TRUE(ai.fullBokkoMikiri);
    EXPECT_EQ(ai.bigPower, 2);
}

TEST_F(EnemyFileTest, BattleLinesSetTheBattle) {
    startBattle(
        "noescape money 40 bom 12 startAnime 13 myTurnAni 14 victoryBGM win.mid bgm fight.mid "
        "waitEvent w atackSelectEvent a defenthSelectEvent d");
    EXPECT_EQ(b().noescape, 1);
    EXPECT_EQ(b().money, 40);
    EXPECT_EQ(enemy().bom, 12);
    EXPECT_EQ(enemy().startAnime, 13);
    EXPECT_EQ(enemy().myTurnAni, 14);
    EXPECT_STREQ(b().victoryBGM, "win.mid");
    EXPECT_STREQ(b().battleBgm.file, "fight.mid");
    EXPECT_EQ(b().battleBgm.once, 0);
    EXPECT_STREQ(b().waitEvent, "w");
    EXPECT_STREQ(b().atackSelectEvent, "a");
    EXPECT_STREQ(b().defenthSelectEvent, "d");

    // The next file resets these, but keeps the music names.
    startBattle("status 10 1 1 1 1");
    EXPECT_EQ(b().noescape, 0);
    EXPECT_EQ(b().money, 0);
    EXPECT_EQ(enemy().myTurnAni, 270);
    EXPECT_STREQ(b().waitEvent, "");
    EXPECT_STREQ(b().victoryBGM, "win.mid");
    EXPECT_STREQ(b().battleBgm.file, "fight.mid");
    EXPECT_EQ(b().enemyAi.GcomandMax, 5);
}

TEST_F(EnemyFileTest, TokensOfOtherKeywordsAndNumbersAreTakenAsTheyCome) {
    // "rizum" consumes its count of numbers, none of them seen as keywords;
    // "money" inside a battle-event message is still the reward base.
    startBattle("rizum 3 1 2 3 flag x mes money 25 // end");
    EXPECT_EQ(b().money, 25);
    // A count above 100 reads 100 numbers, so the 101st is a keyword again.
    std::string file = "rizum 200";
    for (int i = 0; i < 100; ++i) file += " 7";
    file += " money 9";
    startBattle(file);
    EXPECT_EQ(b().money, 9);
}

// A number that cannot be read counts as 0, and the word that stopped it is
// read again as the next word.
TEST_F(EnemyFileTest, NumbersAreReadAsFormattedInput) {
    startBattle("money noescape");
    EXPECT_EQ(b().money, 0);
    EXPECT_EQ(b().noescape, 1);
    startBattle("money 5noescape");
    EXPECT_EQ(b().money, 5);
    EXPECT_EQ(b().noescape, 1);
    startBattle("rizum 3 1 2\nstatus 30 4 1 1 1");
    EXPECT_EQ(base().hp, 30);
    EXPECT_EQ(base().strength, 4);
    // Scroll speeds that are no finite number stand still.
    startBattle("bgScrool 0 nan bgScrool 1 -inf bgScrool 2 1e3x bgScrool 3 x");
    EXPECT_EQ(b().layers[0].speed, 0.0);
    EXPECT_EQ(b().layers[1].speed, 0.0);
    EXPECT_EQ(b().layers[2].speed, 1000.0);
    EXPECT_EQ(b().layers[3].speed, 0.0);
}

TEST_F(EnemyFileTest, LayersOutsideTheEightAreIgnored) {
    startBattle("bgScrool 9 3.5 bgScrool -1 2.0 bg 8 x.bmp bgScrool 2 -1.5");
    EXPECT_DOUBLE_EQ(b().layers[2].speed, -1.5);
    for (int i : {0, 1, 3, 7}) EXPECT_DOUBLE_EQ(b().layers[i].speed, 0.0);
}

TEST_F(EnemyFileTest, EveryBattleStartsInTheIntro) {
    b().Gendflag = 1;
    b().playerStep = 5;
    b().blindTurns = 3;
    b().keysAccepted = 0;
    b().messageWindow.setPosition(80, 20);
    startBattle("status 50 5 5 5 5");
    EXPECT_EQ(b().Gphase, 6);
    EXPECT_EQ(b().result(), 4);
    EXPECT_EQ(b().playerStep, 7);
    EXPECT_EQ(b().playerInputMode, -1);
    EXPECT_EQ(b().GenemyActiveStep, 7);
    EXPECT_EQ(b().playerGauge, 0.0);
    EXPECT_EQ(b().enemyGauge, 0.0);
    EXPECT_EQ(b().blindTurns, 0);
    EXPECT_EQ(b().keysAccepted, 1);
    EXPECT_EQ(b().messageWindow.x, 80);
    EXPECT_EQ(b().messageWindow.y, 340);
}

TEST_F(EnemyFileTest, MissingOrOverlongFileFightsTheResetEnemy) {
    startBattle("status 50 5 5 5 5 name old");
    const std::string longName = std::string(5000, 'e') + ".ene";
    for (const std::string& name : {std::string("nothing.ene"), longName}) {
        b().loadEnemy(name.c_str());
        EXPECT_EQ(enemy().baseStatus().hp, 0);
        EXPECT_STREQ(enemy().baseStatus().name, "");
        EXPECT_EQ(b().Gphase, 6);
        EXPECT_EQ(b().eventLineCount(), 0);
    }
}

TEST_F(EnemyFileTest, LongTextsAreCutOnACharacterBoundary) {
    // 40 two-byte characters: 80 bytes, cut to 31 characters (62 bytes).
    std::string name;
    for (int i = 0; i < 40; ++i) name += "\223S" /* 鉄 */;
    startBattle("status 1 1 1 1 1 name " + name + " victoryBGM " + name);
    EXPECT_EQ(std::strlen(enemy().baseStatus().name), 62u);
    EXPECT_EQ(std::strlen(b().victoryBGM), 62u);
}

TEST_F(EnemyFileTest, ResultIsZeroBeforeTheFirstBattle) {
    EXPECT_EQ(b().result(), 0);
    EXPECT_EQ(b().currentLine, nullptr);
}
