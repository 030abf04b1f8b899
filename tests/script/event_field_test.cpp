// Event commands on the field through real frames: walking characters,
// walk-in and walk-out effects, the camera shake and the map change.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "script/event_fixture.h"

namespace {

class EventFieldTest : public EventTest {};

struct WalkCase {
    const char* script;
    int frames;  // until the walk scene is back ("end" is one of them)
    int stat;
    int id;
    int x;  // the character's pixel position afterwards
    int y;
};

}  // namespace

TEST_F(EventFieldTest, CharactersWalkOneTileOrAreBlocked) {
    // The map has a wall at (8, 5) and the player stands at (5, 5).
    const WalkCase cases[] = {
        {"setch 1 3 3 2 0 mvch 1 1 0 end", 11, 1, 1, 128, 96},         // walks in 9 frames
        {"setch 1 7 5 2 0 mvch 1 1 0 end", 3, 0, 1, 224, 160},         // the wall
        {"setch 1 7 5 2 0 mvch 1 1 1 end", 11, 1, 1, 256, 160},        // forced through it
        {"setch 1 4 5 2 0 mvch 1 1 0 end", 3, 0, 1, 128, 160},         // the player
        {"setch 63 10 10 0 0 mvch 80 7 0 end", 11, 1, 63, 288, 320},   // id 80 is 63, dr 7 is left
        {"setch 1 0 0 2 0 mvch 1 0 1 end", 3, 0, 1, 0, 0},             // never off the tables
        {"setch 1 0 3 2 0 mvch 1 3 0 end", 3, 0, 1, 0, 96},            // the map's edge is a wall
        {"mvch 5 1 0 end", 3, 1, 5, 0, 0},                              // hidden: stat 1, no step
        {"setch 1 3 3 2 0 mvch -1 1 0 end", 3, 9, 1, 96, 96},          // skipped, stat kept
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.script);
        newGame();
        World& w = world();
        w.stat = 9;
        run(c.script);
        EXPECT_EQ(framesToWalk(), c.frames);
        EXPECT_EQ(w.stat, c.stat);
        EXPECT_EQ(w.characters[c.id].x, c.x);
        EXPECT_EQ(w.characters[c.id].y, c.y);
    }
}

TEST_F(EventFieldTest, BigCharacterTestsBothTilesOfItsLeadingEdge) {
    World& w = world();
    w.characters[1].setBig(1);
    run("setch 1 10 10 2 0 setch 2 12 11 0 0 mvch 1 1 0 delch 2 mvch 1 1 0 end");
    framesToWalk();
    EXPECT_EQ(w.stat, 1);
    EXPECT_EQ(w.characters[1].x, 11 * 32);  // blocked once by character 2, then free
    // Its own tiles never block it.
    run("mvch 1 2 0 end");
    framesToWalk();
    EXPECT_EQ(w.stat, 1);
    EXPECT_EQ(w.characters[1].y, 11 * 32);
}

TEST_F(EventFieldTest, WalkingPlayerKeepsTheCameraCentred) {
    writeFile("start.map", mapText(60, 40));
    writeFile("start.set", "setch 0 20 20 1 0");
    world().init();
    World& w = world();
    const int before = w.camera.x;
    run("mvch 0 1 0 end");
    for (int f = 1; f <= 5; ++f) frame();
    EXPECT_EQ(w.camera.x, before + 16);  // four steps of 4 pixels
    framesToWalk();
    EXPECT_EQ(w.camera.x, before + 32);
}

TEST_F(EventFieldTest, CallAndEscapeRunTheirEffects) {
    World& w = world();
    run("callch 1 3 4 end");
    frame();
    EXPECT_EQ(w.characters[1].visible, 1);
    EXPECT_EQ(w.characters[1].x, 96);
    EXPECT_EQ(w.characters[1].y, 128);
    EXPECT_EQ(w.characters[1].isEffectDone(), 0);
    const int frames = framesToWalk();
    EXPECT_GE(frames, 3);
    EXPECT_EQ(w.characters[1].isEffectDone(), 1);

    // Called again while visible: placed anew, the walk-in runs again.
    run("callch 1 6 7 end");
    EXPECT_EQ(framesToWalk(), frames + 1);
    EXPECT_EQ(w.characters[1].x, 192);

    run("escapech 1 end");
    EXPECT_GE(framesToWalk(), 3);
    EXPECT_EQ(w.characters[1].visible, 0);
}

TEST_F(EventFieldTest, ShakeMovesTheCameraOutAndBack) {
    World& w = world();
    run("shake 5 4 0 end");
    const int x0 = w.camera.x;
    int at[22] = {};
    for (int f = 1; f <= 21; ++f) {
        frame();
        at[f] = w.camera.x - x0;
    }
    EXPECT_EQ(at[5], 20);
    EXPECT_EQ(at[15], -20);
    EXPECT_EQ(at[20], 0);
    EXPECT_STREQ(w.sceneName, "Event");  // the 21st frame finished "shake"
    EXPECT_EQ(w.currentScript->pc, 1);

    // Amplitudes at the int limit, with the player drawn on the field all
    // the while: the view still comes back to where it started.
    const int y0 = w.camera.y;
    const std::pair<const char*, int> cases[] = {
        {"shake 0 4 4 end", 2},
        {"shake -3 4 4 end", 2},
        {"shake 1 2147483647 0 end", 6},
        {"shake 3 1000000000 -2147483648 end", 14},
    };
    for (const auto& [script, frames] : cases) {
        SCOPED_TRACE(script);
        run(script);
        EXPECT_EQ(framesToWalk(), frames);
        EXPECT_EQ(w.camera.x, x0);
        EXPECT_EQ(w.camera.y, y0);
    }
}

TEST_F(EventFieldTest, MapChangeFadesToBlackThenShowsTheNewMap) {
    writeFile("other.map", mapText(20, 15));
    writeFile("other.set", "int far set far 7");
    writeFile("other.eve", "flag arrive end");
    World& w = world();
    w.lightOverlay.set(200, 200, 200, 255);  // a field that is not black
    run("sette 2 2 lab mv other far 4 2");
    frame();
    int frames = 0;
    for (;;) {
        frame();
        ++frames;
        const bool black = pixel(320, 240) == 0 && pixel(0, 0) == 0 && pixel(639, 479) == 0;
        EXPECT_EQ(black, frames >= 15) << "frame " << frames;
        if (std::string(w.sceneName) != "Event" || frames > 40) break;
    }
    EXPECT_EQ(frames, 32);
    EXPECT_STREQ(w.mapName, "other");
    EXPECT_EQ(w.characters[0].x, 7 * 32);  // "far" is the new map's variable
    EXPECT_EQ(w.characters[0].y, 4 * 32);
    EXPECT_EQ(w.characters[0].direction, 2);
    EXPECT_EQ(w.fade.level, 0);
    frame();  // the walk draws the new map, without a fade-in
    EXPECT_NE(pixel(320, 240), 0u);
}

TEST_F(EventFieldTest, PlacingThePlayerEndsAStepItWasTaking) {
    // The countdown runs out while the player walks down, between two
    // tiles; its label puts the player beside a wall, facing it: on another
    // map (wall at (4, 3)) or on this one (wall at (8, 5)).
    struct Case {
        const char* label;
        const char* map;
        int frames;  // at least, until the walk scene is back
        int x;       // the tile the player stays on
        int y;
    };
    const Case cases[] = {
        {"flag *t mv other 3 3 1", "other", 32, 3, 3},
        {"flag *t setch 0 7 5 1 0", "start", 1, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        newGame(c.label);
        writeFile("other.map", mapText(20, 15, {{4, 3}}));
        World& w = world();
        run("settime *t 0 1 end");
        int frames = 0;
        while (std::string(w.sceneName) != "Event" || w.countdownState != 2) {
            frame(kit::KeyDown);
            ASSERT_LT(++frames, 200);
        }
        ASSERT_NE(w.characters[0].y % 32, 0);  // caught mid-step
        EXPECT_GE(framesToWalk(), c.frames);
        EXPECT_STREQ(w.mapName, c.map);
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(w.characters[0].x, c.x * 32);  // not carried onto the wall
        EXPECT_EQ(w.characters[0].y, c.y * 32);
        EXPECT_EQ(w.characters[0].moving, 0);
    }
}

TEST_F(EventFieldTest, MapChangeInACountdownEventReturnsToTheMapScript) {
    newGame("flag *t mv other 3 3 1");
    writeFile("other.map", mapText(20, 15));
    World& w = world();
    run("settime *t 0 0 wait 100 end");
    EXPECT_EQ(framesToWalk(), 34);  // settime, then the label's flag and mv
    EXPECT_STREQ(w.mapName, "other");
    EXPECT_EQ(w.currentScript, &w.mapScript);
    EXPECT_EQ(w.countdownState, 0);
}
