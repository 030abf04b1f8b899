// The world driven through real frames: a new game, walking, events,
// random battles and the field menu, on a small test town.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "replay_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kTown = (fs::path(__FILE__).parent_path() / "fixtures" / "town").string();

// The game starts on frame 1 (Left Shift); the world runs from frame 2.
const std::string kStart = "1 1 LShift\n";

// Runs the replay on the test town and returns the state after each of the
// given frames.
std::map<int, json> statesAt(const std::string& keys, const std::vector<int>& frames,
                             const Files& files = {},
                             const std::vector<std::string>& extra = {}) {
    return replayStatesAt(kTown, kStart + keys, frames, files, extra);
}

json worldAfter(const std::string& keys, int frames,
                const Files& files = {}) {
    ReplayRun run = runReplay(kTown, kStart + keys, frames, {}, files);
    EXPECT_EQ(run.exitStatus, 0);
    return run.state["world"];
}

// The fixture's settings file with more commands after it.
std::pair<std::string, std::string> settingsWith(const std::string& more) {
    return {"start.set", readFile(kTown + "/start.set") + "\n" + more + "\n"};
}

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int f = first; f <= last; ++f) v.push_back(f);
    return v;
}

}  // namespace

TEST(World, NewGameState) {
    json w = worldAfter("", 2);
    EXPECT_EQ(w["sceneName"], "Walk");
    EXPECT_EQ(w["mapName"], "start");
    EXPECT_EQ(w["returnScene"], "");
    EXPECT_EQ(w["stat"], 0);
    EXPECT_EQ(w["fieldName"], "testtown");
    EXPECT_EQ(w["reviveMap"], "start");
    EXPECT_EQ(w["statusPicture"], "blueValdrenStatus.BMP");
    EXPECT_EQ(w["currentScript"], "map");
    EXPECT_EQ(w["encounterRate"], -1);
    EXPECT_EQ(w["variables"], json({{"visits", 3}}));
    EXPECT_EQ(w["fieldBgm"], json({{"file", "town.mid"}, {"once", 0}}));
    EXPECT_EQ(w["player"], json({{"x", 160}, {"y", 160}, {"tileX", 5}, {"tileY", 5}, {"direction", 1},
                                 {"visible", 1}, {"big", 0}, {"mascot", 0}}));
}

TEST(World, WalkingMovesFourPixelsAFrameAndStopsAtAWall) {
    // Right is held from frame 2: the first step starts in frame 2, the
    // player lands on tile 6 in frame 10 and on tile 7 in frame 18, where
    // the wall on tile 8 stops it, still facing right.
    auto states = statesAt("2 30 Right\n", range(2, 31));
    for (int f = 2; f <= 31; ++f) {
        const int expected = f <= 18 ? 160 + 4 * (f - 2) : 224;
        EXPECT_EQ(states[f]["world"]["player"]["x"], expected) << "frame " << f;
        EXPECT_EQ(states[f]["world"]["player"]["y"], 160) << "frame " << f;
    }
    EXPECT_EQ(states[31]["world"]["player"]["direction"], 1);
}

TEST(World, ABlockedDirectionTurnsThePlayerOnTheSpot) {
    // Up is blocked by character 3 and decides even with Right held too.
    auto states = statesAt("2 10 Up+Right\n", {11});
    const json& p = states[11]["world"]["player"];
    EXPECT_EQ(p["x"], 160);
    EXPECT_EQ(p["y"], 160);
    EXPECT_EQ(p["direction"], 0);
}

TEST(World, DashMovesEightPixelsAFrame) {
    auto states = statesAt("2 8 Down+A\n", {2, 3, 4, 5, 6, 7, 10});
    // Down is blocked by character 2 at (5, 6): the player only turns.
    EXPECT_EQ(states[10]["world"]["player"]["y"], 160);
    auto dash = statesAt("2 6 Right+A\n", {2, 3, 4, 5, 6, 7, 10});
    const int expected[] = {160, 168, 176, 184, 192, 200, 224};
    const int frames[] = {2, 3, 4, 5, 6, 7, 10};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dash[frames[i]]["world"]["player"]["x"], expected[i]) << "frame " << frames[i];
}

TEST(World, CameraFollowsThePlayer) {
    // A map of 40 x 15 tiles: walking right scrolls the view once the
    // player passes the middle of the screen, up to the map's right edge.
    std::string map = "0 40 15\n";
    for (int column = 0; column < 2 * 40; ++column) {
        for (int row = 0; row < 15; ++row) map += "0 ";
        map += "\n";
    }
    auto states = statesAt("2 300 Right\n", {2, 170, 300}, {{"start.map", map}, {"start.set", "setch 0 5 5 1 0"}});
    EXPECT_EQ(states[2]["world"]["camera"]["x"], 0);
    EXPECT_EQ(states[170]["world"]["player"]["x"], 160 + 4 * 168);
    EXPECT_EQ(states[170]["world"]["camera"]["x"], 160 + 4 * 168 + 16 - 320);
    EXPECT_EQ(states[300]["world"]["player"]["x"], 39 * 32);
    EXPECT_EQ(states[300]["world"]["camera"]["x"], 40 * 32 - 640);
}

TEST(World, TouchEventSwitchesToEventOnItsLabel) {
    auto states = statesAt("2 8 Right\n", {9, 10, 11, 12, 30}, {settingsWith("sette 6 5 touchme")});
    EXPECT_EQ(states[9]["world"]["sceneName"], "Walk");
    const json& w = states[10]["world"];
    EXPECT_EQ(w["sceneName"], "Event");
    EXPECT_EQ(w["currentScript"], "map");
    EXPECT_EQ(w["pc"], 5);  // "flag touchme"
    EXPECT_EQ(w["player"]["tileX"], 6);
    // "flag" steps past itself, "end" gives the field back to the walk.
    EXPECT_EQ(states[11]["world"]["sceneName"], "Event");
    EXPECT_EQ(states[11]["world"]["pc"], 6);
    EXPECT_EQ(states[12]["world"]["sceneName"], "Walk");
    // The event runs once while the player stays on the tile.
    EXPECT_EQ(states[30]["world"]["sceneName"], "Walk");
    EXPECT_EQ(states[30]["world"]["pc"], 7);
}

TEST(World, TalkingRunsTheLabelOfTheCharacterFaced) {
    // Turn left towards character 1 (blocked, so the player only turns),
    // then talk: the character turns to the player and its label runs.
    auto left = statesAt("2 1 Left\n4 1 Z\n", {3, 4});
    EXPECT_EQ(left[3]["world"]["player"]["direction"], 3);
    EXPECT_EQ(left[3]["world"]["player"]["x"], 160);
    const json& a = left[4]["world"];
    EXPECT_EQ(a["sceneName"], "Event");
    EXPECT_EQ(a["currentScript"], "map");
    EXPECT_EQ(a["pc"], 2);  // "flag oldman"
    EXPECT_EQ(a["lastLookedAt"], 1);
    EXPECT_EQ(a["characters"][1]["index"], 1);
    EXPECT_EQ(a["characters"][1]["direction"], 1);

    // Character 2 below carries a label of the common script.
    const json b = statesAt("2 1 Down\n4 1 Z\n", {4})[4]["world"];
    EXPECT_EQ(b["sceneName"], "Event");
    EXPECT_EQ(b["currentScript"], "common");
    EXPECT_EQ(b["pc"], 2);  // "flag *gossip" in comon.eve

    // Character 3 above has no label: it turns to the player, nothing starts.
    const json c = statesAt("2 1 Up\n4 1 Z\n", {4})[4]["world"];
    EXPECT_EQ(c["sceneName"], "Walk");
    EXPECT_EQ(c["lastLookedAt"], 3);
    EXPECT_EQ(c["characters"][3]["index"], 3);
    EXPECT_EQ(c["characters"][3]["direction"], 2);
}

TEST(World, RandomBattleAfterTheCountedSteps) {
    // Weights 0 and 101: the second enemy always wins the pick.
    const Files files = {
        {"start.set", "setch 0 5 10 1 0 enemyencounter 2 setenemy slime 0 setenemy bat 101 bgm town.mid r"},
        {"bat.ene", "name bat"}};
    auto first = statesAt("", {1}, files, {"--seed", "7"});
    const int start = first[1]["world"]["stepCount"];
    ASSERT_LE(start, 2) << "choose a seed whose first step count is at most the rate";
    const int steps = 2 - start;
    const int battleFrame = 2 + 8 * steps;  // the player stands after its last step
    auto states = statesAt("2 40 Right\n", {battleFrame - 1, battleFrame, battleFrame + 1}, files,
                           {"--seed", "7"});
    if (steps > 0) {
        EXPECT_EQ(states[battleFrame - 1]["world"]["sceneName"], "Walk");
    }
    const json& w = states[battleFrame]["world"];
    EXPECT_EQ(w["sceneName"], "Battle");
    EXPECT_EQ(w["returnScene"], "Walk");
    EXPECT_EQ(w["stepCount"], 0);
    EXPECT_EQ(w["battle"]["enemy"]["base"]["name"], "bat");  // read from "bat.ene"
    EXPECT_EQ(w["battle"]["Gphase"], 6);
    EXPECT_EQ(w["player"]["x"], 160 + 32 * steps);
    // The battle goes on in its intro; the field stays stopped.
    const json& after = states[battleFrame + 1]["world"];
    EXPECT_EQ(after["sceneName"], "Battle");
    EXPECT_EQ(after["battle"]["result"], 4);
}

TEST(World, ButtonTwoOpensTheMenuOnlyAtRest) {
    auto states = statesAt("2 8 Right\n5 1 X\n20 1 X\n23 1 X\n", {5, 20, 22, 23});
    EXPECT_EQ(states[5]["world"]["sceneName"], "Walk");  // moving
    EXPECT_EQ(states[20]["world"]["sceneName"], "Menu");
    EXPECT_EQ(states[22]["world"]["sceneName"], "Menu");
    EXPECT_EQ(states[23]["world"]["sceneName"], "Walk");  // closed again
}

TEST(World, SampleGameStartsInTheTown) {
    // はじめから on the title screen; the town's settings file builds the
    // hero's robot on the first visit and places the player.
    const std::string dir = TORMELIN_SAMPLE_DIR;
    ReplayRun run = runReplay(dir, "2 1 Z\n4 16 Down\n", 30);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["game"]["state"], 2);
    const json& w = run.state["world"];
    EXPECT_EQ(w["sceneName"], "Walk");
    EXPECT_EQ(w["mapName"], "start");
    EXPECT_EQ(w["fieldName"], "トルメリンの町");
    EXPECT_EQ(w["fieldBgm"]["file"], "town.mid");
    EXPECT_EQ(w["variables"]["visits"], 1);
    EXPECT_EQ(w["inventory"]["money"], 300);
    EXPECT_EQ(w["robotA"]["base"]["name"], "ブルーバルドレン");
    EXPECT_EQ(w["battleMascot"], 1);
    EXPECT_EQ(w["encounterRate"], 40);
    EXPECT_EQ(w["encounterTable"].size(), 2u);
    // Two steps south of the engineer's door.
    EXPECT_EQ(w["player"]["tileX"], 5);
    EXPECT_EQ(w["player"]["tileY"], 7);
    EXPECT_EQ(w["player"]["visible"], 1);
    EXPECT_EQ(w["characters"].size(), 7u);
    bool townMusic = false;
    for (const auto& entry : run.state["musicLog"]) townMusic = townMusic || entry[1] == "town.mid";
    EXPECT_TRUE(townMusic);
}

TEST(World, SampleMenuOpensWithItsSound) {
    ReplayRun run = runReplay(TORMELIN_SAMPLE_DIR, "2 1 Z\n5 1 X\n", 6);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["world"]["sceneName"], "Menu");
    bool kettei = false;
    for (const auto& entry : run.state["soundLog"]) kettei = kettei || (entry[0] == 5 && entry[1] == "kettei.wav");
    EXPECT_TRUE(kettei);
}
