// Battle events: the list read from the enemy file, jumps, and each line
// run frame by frame in the phases 7, 8 and 9.
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"

using namespace battletest;

namespace {

class BattleEventsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setUpBattle("weaponset 1 gun 10 0 0 3 fist critical 1 0 ", "itemset 0 kit 0 potion 40 ");
        player() = makeRobot({.dp = 5, .minDp = 1, .weapon = 1});
    }
    // A battle in the event phase at `label`.
    void eventAt(const std::string& file, const char* label, int phase = 7) {
        startBattle(file);
        b().Gendflag = 0;
        b().Gphase = phase;
        b().jumpToLabel(label);
    }
    std::string method() { return b().currentLine->method(); }
};

}  // namespace

TEST_F(BattleEventsTest, ReaderBuildsTheLinesInFileOrder) {
    startBattle("status 5 5 5 5 5 flag a mes one // three wait 30 nonsense input b1 end");
    EXPECT_EQ(b().eventLineCount(), 5);
    EXPECT_STREQ(b().currentLine->method(), "end");  // left on the last line read
    const BattleEventLine* mes = b().eventStart.next()->next();
    EXPECT_STREQ(mes->method(), "mes");
    EXPECT_STREQ(mes->param(0), "one");
    EXPECT_STREQ(mes->param(1), "");  // "//" is empty
    EXPECT_STREQ(mes->param(2), "three");
    EXPECT_STREQ(mes->param(8), "");
    EXPECT_EQ(b().eventEnd.prev()->next(), &b().eventEnd);
    // The next battle replaces the list; an enemy without events has none.
    startBattle("status 5 5 5 5 5");
    EXPECT_EQ(b().eventLineCount(), 0);
}

TEST_F(BattleEventsTest, SetUpAgainFreesTheLines) {
    // A new game sets the battle up again over the last enemy's lines; the
    // sanitizer's leak check catches lines left behind.
    startBattle("flag a wait 30 end");
    ASSERT_EQ(b().eventLineCount(), 3);
    b().init();
    EXPECT_EQ(b().currentLine, nullptr);
    EXPECT_EQ(b().eventLineCount(), 0);
    startBattle("flag b end");
    EXPECT_EQ(b().eventLineCount(), 2);
}

TEST_F(BattleEventsTest, LinesPastTheCapAreIgnored) {
    // Each "end" would be a line of its own: a file of nothing else must not
    // take memory without bound. The last line kept is the cap's; the flag
    // after it is never read, so a jump there ends the event.
    std::string file = "status 5 5 5 5 5 ";
    for (int i = 0; i < Battle::kMaxEventLines - 1; ++i) file += "end ";
    file += "flag last flag past end end";
    startBattle(file);
    EXPECT_EQ(b().eventLineCount(), Battle::kMaxEventLines);
    EXPECT_STREQ(b().eventEnd.prev()->method(), "flag");
    EXPECT_STREQ(b().eventEnd.prev()->param(0), "last");
    b().jumpToLabel("past");
    EXPECT_EQ(b().currentLine, &b().eventStart);
}

TEST_F(BattleEventsTest, JumpTakesTheFirstMatchingFlag) {
    startBattle("flag a setWait first end flag a setWait second end flag B end");
    b().jumpToLabel("a");
    EXPECT_STREQ(b().currentLine->next()->param(0), "first");
    b().jumpToLabel("b");  // case-sensitive: no such label
    EXPECT_EQ(b().currentLine, &b().eventStart);
}

TEST_F(BattleEventsTest, LinesTakeTheirFrames) {
    eventAt("flag w wait 30 wait 0 setWait next mesPos up end", "w");
    run(1);  // the flag line costs a frame
    run(29);
    EXPECT_EQ(method(), "wait");
    EXPECT_EQ(b().eventStep, 29);
    run(1);  // the 30th frame
    EXPECT_EQ(method(), "wait");  // the second wait: 0 takes one frame
    run(1);
    EXPECT_EQ(method(), "setWait");
    run(1);
    EXPECT_STREQ(b().waitEvent, "next");
    run(1);
    EXPECT_EQ(b().messageWindow.y, 20);
    EXPECT_EQ(b().Gphase, 7);
    run(1);
    EXPECT_EQ(b().Gphase, 0);
    EXPECT_EQ(method(), "end");
}

TEST_F(BattleEventsTest, MessageWaitsForButton1) {
    eventAt("flag m mes hello there you end", "m");
    run(2);
    EXPECT_EQ(b().eventStep, 1);
    press(kit::KeyZ);  // during the reveal: the whole text
    EXPECT_TRUE(b().messageWindow.isDone());
    EXPECT_EQ(b().eventStep, 2);
    run(10);
    EXPECT_EQ(method(), "mes");
    press(kit::KeyZ);
    EXPECT_EQ(method(), "end");
    EXPECT_EQ(b().eventStep, 0);
    // A message that finished by itself needs one press.
    eventAt("flag m mes a // // end", "m");
    run(30);
    EXPECT_EQ(b().eventStep, 2);
    press(kit::KeyZ);
    EXPECT_EQ(method(), "end");
}

TEST_F(BattleEventsTest, ForcedInputsDriveTheCommandInput) {
    // The guide: "アイテム" and then the first item, by forced inputs only.
    startBattle(
        "status 50 5 5 5 5 atackSelectEvent guide "
        "flag guide input down input b1 input b1 setPlay // end");
    inventory().set(kInventoryItem, 0, 3);
    b().Gendflag = 0;
    b().Gphase = 0;
    b().playerGauge = 100.0;
    run(1);
    runWhileStep(b().playerStep, 7);
    runWhileStep(b().playerStep, 8);
    run(1);  // the command list opens and the event takes it over
    ASSERT_EQ(b().Gphase, 8);
    EXPECT_EQ(b().keysAccepted, 0);
    press(kit::KeyDown | kit::KeyZ);  // the player's own keys do nothing
    EXPECT_EQ(b().commandList.getCursor(), 0);
    run(2);  // input down: seen in the frame after the line was reached
    EXPECT_EQ(b().commandList.getCursor(), 1);
    run(2);
    EXPECT_EQ(b().playerInputMode, 1);
    run(2);
    EXPECT_EQ(b().playerStep, 2);
    EXPECT_EQ(inventory().get(kInventoryItem, 0), 2);
    run(1);  // setPlay
    EXPECT_STREQ(b().atackSelectEvent, "");
    run(1);  // end: back to the turn, which resolves the item
    EXPECT_EQ(b().Gphase, 1);
    EXPECT_EQ(b().keysAccepted, 1);
    run(1);
    EXPECT_EQ(b().playerStep, 4);
}

TEST_F(BattleEventsTest, ChargeForcedInPhase8EndsTheTurnAndRunsTheWaitEvent) {
    startBattle(
        "status 50 5 5 5 5 atackSelectEvent guide waitEvent after "
        "flag guide input down input down input b1 end "
        "flag after setWait // end");
    b().Gendflag = 0;
    b().Gphase = 1;
    b().playerStep = 0;
    run(1);
    ASSERT_EQ(b().Gphase, 8);
    run(7);  // the b1 on "充電" ends the turn: phase 7, flag line run at once
    EXPECT_EQ(b().Gphase, 7);
    EXPECT_EQ(b().keysAccepted, 1);
    EXPECT_EQ(method(), "setWait");
    run(2);
    EXPECT_EQ(b().Gphase, 0);
    EXPECT_STREQ(b().waitEvent, "");
}

TEST_F(BattleEventsTest, EvasionEventConfirmsAndReturnsToTheEnemyTurn) {
    startBattle(
        "status 50 5 5 5 5 setSkil 0 1 1 0 idMax 1 defenthSelectEvent ev "
        "flag ev input right input b1 end");
    b().Gendflag = 0;
    b().Gphase = 2;
    b().GenemyActiveStep = 0;
    run(1);
    ASSERT_EQ(b().Gphase, 9);
    run(5);
    EXPECT_EQ(b().chargeBox.level(), 1);
    EXPECT_EQ(b().GenemyActiveStep, 2);
    EXPECT_EQ(dpOf(enemy()), 4);
    run(1);
    EXPECT_EQ(b().Gphase, 2);
    EXPECT_EQ(b().keysAccepted, 1);
}

TEST_F(BattleEventsTest, MissingLabelOrEndDoesNotHangTheBattle) {
    eventAt("flag a wait 1", "nowhere");
    run(1);
    EXPECT_EQ(b().Gphase, 0);
    eventAt("flag a wait 1", "a");
    run(3);
    EXPECT_EQ(b().Gphase, 0);
}
