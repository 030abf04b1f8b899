// The sample game's field menu, save point, continue and mechanic, played
// through the replay tool.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "replay_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the replay in `dir` and returns the world after each of `frames`;
// `args` are passed on.
std::map<int, json> worldsAt(const std::string& dir, const std::string& keys, int last, const std::vector<int>& frames,
                             json* game = nullptr, std::vector<std::string> args = {}) {
    for (int f : frames) {
        args.push_back("--state-at");
        args.push_back(std::to_string(f) + ":" + dir + "/at" + std::to_string(f) + ".json");
    }
    ReplayRun run = runReplayIn(dir, keys, last, args);
    EXPECT_EQ(run.exitStatus, 0);
    std::map<int, json> out;
    for (int f : frames) {
        const std::string file = dir + "/at" + std::to_string(f) + ".json";
        std::ifstream in(file);
        json state = in ? json::parse(in, nullptr, false) : json();
        out[f] = state["world"];
        if (game != nullptr) *game = state["game"];
        fs::remove(file);
    }
    return out;
}

// はじめから, then the field menu: status, a repair kit used, the beam rifle
// equipped, closed; the player stands at (5, 5) again by frame 56.
const std::string kMenuRound =
    "2 1 Z\n"
    "6 1 X\n10 1 Z\n14 1 X\n"                  // status and back
    "16 1 Down\n18 1 Z\n22 1 Z\n42 1 Z\n"      // items: use a kit, read the message
    "44 1 Down\n46 1 Z\n48 1 Down\n50 1 Z\n"   // weapons: equip the rifle
    "52 1 X\n54 1 Down\n56 1 Z\n";             // close

// Up onto the engineer's door, "記録する", slot 2.
const std::string kSaveAtTheDoor = "58 8 Up\n74 1 Z\n80 1 Down\n82 1 Z\n88 1 Down\n90 1 Down\n92 1 Z\n";

}  // namespace

TEST(Screens, FieldMenuOnTheSample) {
    const std::string dir = makeSampleCopy();
    auto w = worldsAt(dir, kMenuRound, 60, {7, 10, 19, 22, 42, 46, 50, 56}, nullptr,
                      {"--shot", "47:" + dir + "/47.ppm", "--shot", "50:" + dir + "/50.ppm"});
    EXPECT_EQ(w[7]["sceneName"], "Menu");
    EXPECT_EQ(w[7]["menuState"], 0);
    EXPECT_EQ(w[10]["menuState"], 1);

    EXPECT_EQ(w[19]["menuState"], 5);
    EXPECT_EQ(w[19]["itemList"]["rows"], json::array({"リペアキット"}));
    EXPECT_EQ(w[19]["message"]["lines"][1], "HPを30回復する。");
    EXPECT_EQ(w[22]["menuState"], 6);
    EXPECT_EQ(w[22]["inventory"]["items"]["0"], 2);
    EXPECT_EQ(w[42]["message"]["lines"][0], "HPが30回復した");
    EXPECT_EQ(w[42]["menuState"], 0);
    EXPECT_EQ(w[42]["robotA"]["effective"]["hp"], w[42]["robotA"]["base"]["hp"]);

    EXPECT_EQ(w[46]["menuState"], 7);
    EXPECT_EQ(w[46]["weaponList"]["rows"], json::array({"E パンチ", "ビームライフル"}));
    EXPECT_EQ(w[50]["weaponList"]["rows"], json::array({"パンチ", "E ビームライフル"}));
    EXPECT_EQ(w[50]["weaponList"]["cursor"], 1);
    EXPECT_EQ(w[50]["robotA"]["base"]["weapon"], 1);
    // The weapon under the cursor shows its own picture, centred.
    EXPECT_EQ(shownShare(readPpm(dir + "/47.ppm"), readBmp(dir + "/wpn_fist.bmp"), 288, 208), 1.0);
    EXPECT_EQ(shownShare(readPpm(dir + "/50.ppm"), readBmp(dir + "/wpn_rifle.bmp"), 288, 208), 1.0);

    EXPECT_EQ(w[56]["sceneName"], "Walk");
    EXPECT_EQ(w[56]["fieldMenu"]["cursor"], 0);
    fs::remove_all(dir);
}

TEST(Screens, SaveAtTheDoorThenContinueFromTheTitle) {
    const std::string dir = makeSampleCopy();
    auto w = worldsAt(dir, kMenuRound + kSaveAtTheDoor, 100, {84, 92, 100});
    EXPECT_EQ(w[84]["methodStep"], 1);
    EXPECT_EQ(w[84]["saveSlotList"]["rows"][2], " NoDate ");
    EXPECT_EQ(w[92]["stat"], 1);
    EXPECT_EQ(w[92]["saveSlotList"]["cursor"], 2);
    EXPECT_EQ(w[100]["sceneName"], "Walk");
    ASSERT_EQ(fs::file_size(dir + "/save2.sv"), 32412u);

    // A new process: 続きから, slot 2.
    json game;
    auto c = worldsAt(dir, "2 1 Down\n4 1 Z\n6 1 Down\n8 1 Down\n10 1 Z\n", 12, {9, 12}, &game);
    EXPECT_EQ(game["state"], 2);
    EXPECT_EQ(game["slotList"]["rows"][2], "NO.2  トルメリンの町");
    const json& loaded = c[12];
    EXPECT_EQ(loaded["mapName"], "start");
    EXPECT_EQ(loaded["fieldName"], "トルメリンの町");
    EXPECT_EQ(loaded["player"]["tileX"], 5);
    EXPECT_EQ(loaded["player"]["tileY"], 4);
    EXPECT_EQ(loaded["player"]["direction"], 0);
    EXPECT_EQ(loaded["robotA"]["base"]["weapon"], 1);
    EXPECT_EQ(loaded["robotA"]["base"]["name"], "ブルーバルドレン");
    EXPECT_EQ(loaded["inventory"]["items"]["0"], 2);
    EXPECT_EQ(loaded["inventory"]["money"], 300);
    EXPECT_EQ(loaded["battleMascot"], 1);
    // Saved after the first visit; the town's settings count this one too.
    EXPECT_EQ(loaded["variables"]["visits"], 2);
    // Standing on the door, the player is offered its choices again.
    EXPECT_EQ(loaded["sceneName"], "Event");
    fs::remove_all(dir);
}

TEST(Screens, TheMechanicExchangesTheBattery) {
    const std::string dir = makeSampleCopy();
    // Turn to the mechanic west of the start, talk, read his line; in the
    // screen open the batteries and fit the big one; leave and read again.
    const std::string keys =
        "2 1 Z\n4 1 Left\n8 1 Z\n40 1 Z\n44 1 Z\n"
        "48 1 Down\n50 1 Z\n52 1 Down\n54 1 Z\n58 1 X\n90 1 Z\n94 1 Z\n";
    auto w = worldsAt(dir, keys, 100, {46, 51, 55, 100});
    EXPECT_EQ(w[46]["maintenanceList"]["rows"][1], "バッテリー");
    EXPECT_EQ(w[51]["methodStep"], 2);
    EXPECT_EQ(w[51]["ownedPartsList"]["rows"], json::array({"標準バッテリー", "大容量バッテリー"}));

    const json& before = w[51]["robotA"];
    const json& after = w[55]["robotA"];
    EXPECT_EQ(after["parts"][1], 1);
    EXPECT_EQ(before["base"]["dp"], 4);
    EXPECT_EQ(after["base"]["dp"], 5);  // as many DP as the battle's battery meter has cells
    EXPECT_EQ(after["base"]["minDp"].get<int>() - before["base"]["minDp"].get<int>(), 1);
    EXPECT_EQ(after["base"]["weight"].get<int>() - before["base"]["weight"].get<int>(), 10);
    EXPECT_EQ(after["effective"]["dp"], after["base"]["dp"]);
    EXPECT_EQ(w[55]["inventory"]["ownedParts"][1][0], 2);
    EXPECT_EQ(w[55]["inventory"]["ownedParts"][1][1], 0);
    EXPECT_EQ(w[55]["methodStep"], 0);

    EXPECT_EQ(w[100]["sceneName"], "Walk");
    EXPECT_EQ(w[100]["robotA"]["parts"][1], 1);
    fs::remove_all(dir);
}

TEST(Screens, TheMechanicsScreenShowsTheRobot) {
    const std::string dir = makeSampleCopy();
    // A new game: talk to the mechanic and read his line; his screen is open
    // from frame 46 on.
    ReplayRun run = runReplayIn(dir, "2 1 Z\n4 1 Left\n8 1 Z\n40 1 Z\n44 1 Z\n", 46,
                                {"--shot", "46:" + dir + "/maint.ppm"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["world"]["maintenanceList"]["rows"][1], "バッテリー");
    EXPECT_EQ(run.state["world"]["statusShown"], false);  // the town shows no panel of its own
    const Picture robot = readBmp(dir + "/blueValdrenStatus.bmp");
    ASSERT_GT(robot.width, 0);
    // The status panel at (240, 20) draws the picture at (+180, +98).
    EXPECT_EQ(shownShare(readPpm(dir + "/maint.ppm"), robot, 420, 118), 1.0);
    fs::remove_all(dir);
}
