// The event scene's flow through real frames: one method a frame, messages
// with their reveal, choices, button waits, waits, labels between the map
// and common scripts, the end of a script, and the countdown's event.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/digits.h"
#include "app/sjis.h"
#include "script/event_fixture.h"

namespace {

using kit::KeyDown;
using kit::KeyLeft;
using kit::KeyRight;
using kit::KeyUp;
using kit::KeyX;
using kit::KeyZ;

class EventFlowTest : public EventTest {
protected:
    // Frames with no key until the method at pc is `keyword` with its step
    // at `step`; false when that does not happen within `limit` frames.
    bool runUntil(const char* keyword, int step, int limit = 100) {
        World& w = world();
        for (int f = 0; f < limit; ++f) {
            char method[EventScript::kTextSize];
            w.currentScript->getMethod(method);
            if (std::strcmp(method, keyword) == 0 && w.methodStep == step) return true;
            frame();
        }
        return false;
    }
    // One press: the key down for a frame, then a frame without it.
    void press(uint32_t keys) {
        frame(keys);
        frame();
    }
};

}  // namespace

TEST_F(EventFlowTest, OneMethodAFrame) {
    std::string script;
    for (int i = 0; i < 10; ++i) script += "plus v 1 ";
    run(script + "set w 1 end");
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(world().variables.get("v"), 10);
    EXPECT_EQ(world().variables.get("w"), 0);
    frame();
    EXPECT_EQ(world().variables.get("w"), 1);
    EXPECT_EQ(framesToWalk(), 1);
}

TEST_F(EventFlowTest, WaitHoldsForItsCountAndOneFrame) {
    const struct {
        const char* script;
        int frames;
    } cases[] = {{"wait 0 end", 2}, {"wait -5 end", 2}, {"wait 30 end", 32}, {"set v 3 wait v end", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        newGame();
        run(c.script);
        EXPECT_EQ(framesToWalk(), c.frames);
    }
}

TEST_F(EventFlowTest, MessageRevealsThenWaitsForButton1) {
    World& w = world();
    run("mes ab // // set v 1 end");
    frame();  // shown, nothing revealed yet
    EXPECT_EQ(w.methodStep, 1);
    EXPECT_STREQ(w.messageWindow.shown[0], "");
    frame();
    frame();
    EXPECT_STREQ(w.messageWindow.shown[0], "a");
    frame();
    frame();  // the one line is complete: two empty lines need no reveal
    EXPECT_TRUE(w.messageWindow.isDone());
    EXPECT_EQ(w.methodStep, 2);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(w.currentScript->pc, 0);  // still waiting
    frame(KeyZ);
    EXPECT_EQ(w.currentScript->pc, 1);
    EXPECT_EQ(w.methodStep, 0);
}

TEST_F(EventFlowTest, PressDuringTheRevealCompletesItAndAHeldButtonCountsOnce) {
    World& w = world();
    run("mes \202\240\202\242\202\244\202\246\202\250 \202\251\202\253\202\255 \202\257\202\261 end" /* mes あいうえお かきく けこ end */);
    frame();
    frame(KeyZ);  // completes the text
    EXPECT_TRUE(w.messageWindow.isDone());
    EXPECT_STREQ(w.messageWindow.shown[2], "\202\257\202\261" /* けこ */);
    for (int i = 0; i < 10; ++i) frame(KeyZ);  // held: no further press
    EXPECT_EQ(w.currentScript->pc, 0);
    frame();
    frame(KeyZ);
    EXPECT_EQ(w.currentScript->pc, 1);
}

TEST_F(EventFlowTest, MoneyTakesThePlaceOfTheFirstTag) {
    World& w = world();
    w.inventory.set(kInventoryMoney, 0, 1234);
    run("mes \217\212\216\235\213\340[money]\211~[money] [money] // end" /* mes 所持金[money]円[money] [money] // end */);
    frame();
    EXPECT_STREQ(w.messageWindow.full[0], "\217\212\216\235\213\3401234\211~[money]" /* 所持金1234円[money] */);
    EXPECT_STREQ(w.messageWindow.full[1], "1234");
}

TEST_F(EventFlowTest, MoneyLineIsCutOnACharacterBoundary) {
    World& w = world();
    w.inventory.set(kInventoryMoney, 0, 2147483647);
    // "[money]" and 28 two-byte characters: 63 bytes before the change.
    std::string line = "[money]";
    for (int i = 0; i < 28; ++i) line += "\202\240" /* あ */;
    char text[World::kTextSize];
    sjis::copy(text, line.c_str());
    ASSERT_EQ(std::strlen(text), 63u);
    w.substituteMoney(text);
    // 10 digits and 26 characters: a 27th would need bytes 63 and 64.
    std::string expected = "2147483647";
    for (int i = 0; i < 26; ++i) expected += "\202\240" /* あ */;
    EXPECT_STREQ(text, expected.c_str());
}

TEST_F(EventFlowTest, MessageBeforeASelectGoesOnByItselfAndChoiceJumps) {
    World& w = world();
    w.selectX = -100;
    w.selectY = 50;
    run("setsnum 3 setsel \220\324 \220\302 \227\316 // // // // // setsflag la lb lc // // // // // " /* setsnum 3 setsel 赤 青 緑 // // // // // setsflag la lb lc // // // // //  */
        "mes ab // // select "
        "flag la set v 1 end flag lb set v 2 end flag lc set v 3 end");
    ASSERT_TRUE(runUntil("mes", 2));
    frame();  // no key: the next method is "select"
    EXPECT_EQ(w.currentScript->pc, 4);
    frame();
    EXPECT_EQ(w.methodStep, 1);
    EXPECT_EQ(w.choiceList.x, 220);
    EXPECT_EQ(w.choiceList.y, 290);
    EXPECT_TRUE(w.messageWindow.isDone());  // still on screen under the list

    press(KeyDown);
    press(KeyDown);
    press(KeyDown);
    EXPECT_EQ(w.choiceList.cursor, 2);  // stops at the last row
    press(KeyUp);
    press(KeyUp);
    press(KeyUp);
    EXPECT_EQ(w.choiceList.cursor, 0);  // and at the first
    press(KeyX);                         // no cancel
    press(KeyDown);
    EXPECT_EQ(w.currentScript->pc, 4);
    frame(KeyZ);
    EXPECT_EQ(framesToWalk(), 2);
    EXPECT_EQ(w.variables.get("v"), 2);
}

TEST_F(EventFlowTest, ChoiceLabelFollowsTheLabelRule) {
    newGame("flag *c set v 7 end");
    World& w = world();
    run("setsnum 2 setsel a b // // // // // // setsflag *c nowhere // // // // // // select set v 1 end");
    ASSERT_TRUE(runUntil("select", 1));
    frame(KeyZ);
    EXPECT_EQ(w.currentScript, &w.commonScript);
    framesToWalk();
    EXPECT_EQ(w.variables.get("v"), 7);
    // A label not found goes on after the chosen script's program counter.
    newGame("flag *c set v 7 end");
    run("setsnum 2 setsel a b // // // // // // setsflag *c nowhere // // // // // // select set v 1 end");
    ASSERT_TRUE(runUntil("select", 1));
    press(KeyDown);
    frame(KeyZ);
    EXPECT_EQ(world().currentScript, &world().mapScript);
    framesToWalk();
    EXPECT_EQ(world().variables.get("v"), 1);
}

TEST_F(EventFlowTest, ButtonJumpsByTheFirstButtonDown) {
    const struct {
        uint32_t keys;
        int v;
    } cases[] = {{KeyUp, 1}, {KeyRight, 2}, {KeyDown, 3}, {KeyLeft, 4}, {KeyZ, 5}, {KeyX, 6}, {KeyZ | KeyUp, 5},
                 {KeyX | KeyLeft, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        newGame();
        World& w = world();
        run("button u r d l b1 b2 flag u set v 1 end flag r set v 2 end flag d set v 3 end "
            "flag l set v 4 end flag b1 set v 5 end flag b2 set v 6 end");
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(w.currentScript->pc, 0);  // waits for a press
        frame(c.keys);
        framesToWalk();
        EXPECT_EQ(w.variables.get("v"), c.v);
    }
}

TEST_F(EventFlowTest, ButtonStaysInItsScriptAndEmptyLabelsGoOn) {
    newGame("flag *x set v 9 end");
    World& w = world();
    run("button *x // // // // // set v 1 end flag *x set v 2 end");
    frame(KeyUp);
    EXPECT_EQ(w.currentScript, &w.mapScript);  // no label rule
    framesToWalk();
    EXPECT_EQ(w.variables.get("v"), 2);

    newGame();
    run("set v 0 button // // // // // // set v 1 end");
    frame(KeyZ);  // goes down while "set" runs
    frame(KeyZ);  // held: not a press for "button"
    EXPECT_EQ(world().currentScript->pc, 1);
    frame();
    frame(KeyZ);  // the empty label is not found: the script goes on
    EXPECT_EQ(world().currentScript->pc, 2);
    framesToWalk();
    EXPECT_EQ(world().variables.get("v"), 1);
}

TEST_F(EventFlowTest, CommonLabelsRunInTheCommonScriptWhichStaysChosen) {
    newGame("flag *c set v 7 end");
    World& w = world();
    run("goto *c set v 1 end");
    EXPECT_EQ(framesToWalk(), 3);
    EXPECT_EQ(w.variables.get("v"), 7);
    EXPECT_EQ(w.currentScript, &w.commonScript);
}

TEST_F(EventFlowTest, RunningPastTheEndEndsTheEvent) {
    World& w = world();
    run("set v 1");
    EXPECT_EQ(framesToWalk(), 2);
    EXPECT_EQ(w.variables.get("v"), 1);

    // The last slot of a full script runs once and ends the event.
    std::string script;
    for (int i = 0; i < EventScript::kMethodCount - 1; ++i) script += "endif ";
    run(script + "plus v 1");
    w.mapScript.pc = EventScript::kMethodCount - 1;
    EXPECT_EQ(framesToWalk(), 1);
    EXPECT_EQ(w.variables.get("v"), 2);
    // A jump onto the last slot ends there too.
    std::string jump = "goto last ";
    for (int i = 0; i < EventScript::kMethodCount - 2; ++i) jump += "endif ";
    run(jump + "flag last");
    EXPECT_EQ(framesToWalk(), 1);
    EXPECT_EQ(w.mapScript.pc, EventScript::kMethodCount - 1);
}

TEST_F(EventFlowTest, EndOfAScriptStillDrawsTheField) {
    World& w = world();
    w.lightOverlay.set(200, 200, 200, 255);
    run("set v 1");
    frame();
    frame();
    EXPECT_NE(pixel(320, 240), 0u);
}

TEST_F(EventFlowTest, CountdownRunsOutIntoItsCommonLabel) {
    newGame("flag *t set w 9 end");
    World& w = world();
    run("settime *t 0 0 wait 100 end");
    frame();
    EXPECT_EQ(w.countdownState, 1);
    frame();  // runs out: the label's "flag" runs in this frame
    EXPECT_EQ(w.countdownState, 2);
    EXPECT_EQ(w.currentScript, &w.commonScript);
    EXPECT_EQ(framesToWalk(), 2);
    EXPECT_EQ(w.variables.get("w"), 9);
    EXPECT_EQ(w.currentScript, &w.mapScript);
    EXPECT_EQ(w.countdownState, 0);
    EXPECT_EQ(w.mapScript.pc, 1);  // the abandoned event stays where it stood
}

TEST_F(EventFlowTest, CountdownOfOneSecondRunsOutAfterSixtyTwoFrames) {
    newGame("flag *t set w 9 end");
    World& w = world();
    run("settime *t 0 1 end");
    EXPECT_EQ(framesToWalk(), 2);
    int frames = 0;
    while (w.countdownState == 1 && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 61);  // 62 ticks from "settime": the frame of "end" was the first
    EXPECT_STREQ(w.sceneName, "Event");
    framesToWalk();
    EXPECT_EQ(w.variables.get("w"), 9);
}

TEST_F(EventFlowTest, ScriptedBattleResumesWithItsResult) {
    World& w = world();
    w.fieldBgm.request("field.mid", "r", false);
    writeFile("foe.ene", "name foe");
    run("battle foe if stat = 1 set v 1 endif end");
    frame();
    EXPECT_STREQ(w.sceneName, "Battle");
    EXPECT_STREQ(w.returnScene, "Event");
    EXPECT_EQ(w.methodStep, 1);
    EXPECT_STREQ(w.battle.enemy.base.name, "foe");
    w.battle.Gendflag = 1;  // the battle ends won
    w.battle.Gphase = -1;
    frame();
    EXPECT_STREQ(w.sceneName, "Event");
    EXPECT_EQ(w.stat, 1);
    ASSERT_FALSE(kit::musicLog().empty());
    EXPECT_EQ(kit::musicLog().back().file, "field.mid");
    EXPECT_EQ(w.currentScript->pc, 0);
    EXPECT_EQ(framesToWalk(), 5);
    EXPECT_EQ(w.variables.get("v"), 1);
}

TEST_F(EventFlowTest, BattleFileNameKeepsItsWholeLength) {
    World& w = world();
    const std::string name(61, 'e');
    writeFile(name + ".ene", "name long");
    writeFile(name + ".e", "name cut");
    run("battle " + name + " end");
    frame();
    EXPECT_STREQ(w.battle.enemy.base.name, "long");
}
