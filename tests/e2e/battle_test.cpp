// A scripted battle of the sample game, run through real frames: the
// junkyard guard robot met on the town's first step, with its guide events,
// fought to the end by pressing Button1 now and then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "replay_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The sample town's settings with a battle against the guard robot on the
// first step.
std::pair<std::string, std::string> guardOnFirstStep() {
    std::ifstream in(std::string(TORMELIN_SAMPLE_DIR) + "/start.set", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {"start.set", text + "\nenemyencounter 1\nsetenemy junkbot 1000\n"};
}

// Start, one step right, then Button1 every 12 frames from frame 420.
std::string keys() {
    std::string k = "1 1 LShift\n2 30 Right\n";
    for (int f = 420; f < 6000; f += 12) k += std::to_string(f) + " 1 Z\n";
    return k;
}

std::map<int, json> statesAt(const std::vector<int>& frames) {
    return replayStatesAt(TORMELIN_SAMPLE_DIR, keys(), frames, {guardOnFirstStep()});
}

}  // namespace

TEST(SampleBattle, GuardRobotScriptedBattleIsWon) {
    auto states = statesAt({40, 400, 5500});

    const json& start = states[40]["world"];
    EXPECT_EQ(start["sceneName"], "Battle");
    EXPECT_EQ(start["battle"]["result"], 4);  // the start transition
    EXPECT_EQ(start["battle"]["enemy"]["base"]["name"], "警備ロボット");
    EXPECT_EQ(start["battle"]["enemy"]["base"]["hp"], 60);

    // After the entrances the wait event shows its guide.
    const json& intro = states[400]["world"]["battle"];
    EXPECT_EQ(intro["Gphase"], 7);
    EXPECT_EQ(intro["result"], 0);
    EXPECT_EQ(intro["message"]["lines"][0], "警備ロボット「ピピッ!」");

    // Won: back on the town's walk with the reward, the damage kept.
    const json& end = states[5500];
    const json& w = end["world"];
    EXPECT_EQ(w["sceneName"], "Walk");
    EXPECT_EQ(w["stat"], 1);
    EXPECT_EQ(w["battle"]["result"], 1);
    EXPECT_EQ(w["battle"]["enemy"]["effective"]["hp"], 0);
    const int money = w["inventory"]["money"];
    EXPECT_GE(money, 300 + 60);
    EXPECT_LE(money, 300 + 70);
    EXPECT_LT(w["robotA"]["effective"]["hp"], 100);
    EXPECT_EQ(w["robotA"]["change"]["dp"], 0);
    std::vector<std::string> music;
    for (const auto& entry : end["musicLog"]) music.push_back(entry[1]);
    const std::vector<std::string> battleThenVictory = {"battle.mid", "victory.mid"};
    EXPECT_NE(std::search(music.begin(), music.end(), battleThenVictory.begin(), battleThenVictory.end()),
              music.end());
}
