// The sample story played through real frames: talking to the engineer,
// his choice and gifts, and the ending that closes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "replay_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kSample = TORMELIN_SAMPLE_DIR;

// はじめから on the title screen, then three tiles right from the start
// (5, 5) to stand above the engineer at (8, 6), turn down to him, talk.
const std::string kToEngineer = "2 1 Z\n4 24 Right\n29 1 Down\n31 1 Z\n";

// A press of Z every 8 frames, `count` of them from frame `first`.
std::string pressesOfZ(int first, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += std::to_string(first + 8 * i) + " 1 Z\n";
    return keys;
}

struct Played {
    ReplayRun run;
    std::map<int, json> states;  // the world after each frame
};

// Plays `frames` frames of the sample and keeps the world after each of
// the frames `kept` (every frame when it is empty).
Played play(const std::string& keys, int frames, const Files& files = {},
            std::vector<int> kept = {}) {
    if (kept.empty())
        for (int f = 1; f <= frames; ++f) kept.push_back(f);
    const std::string dir = freshDir();
    if (dir.empty()) return {};  // the test has failed
    std::vector<std::string> args;
    for (int f : kept) {
        args.push_back("--state-at");
        args.push_back(std::to_string(f) + ":" + dir + "/" + std::to_string(f) + ".json");
    }
    Played out;
    out.run = runReplay(kSample, keys, frames, args, files);
    for (int f : kept) {
        std::ifstream in(dir + "/" + std::to_string(f) + ".json");
        if (in) out.states[f] = json::parse(in, nullptr, false)["world"];
    }
    fs::remove_all(dir);
    return out;
}

bool logged(const json& log, const std::string& file) {
    for (const auto& entry : log)
        if (entry[1] == file) return true;
    return false;
}

// The first frame whose world matches; 0 for none.
int firstFrame(const Played& p, const std::function<bool(const json&)>& match) {
    for (const auto& [f, w] : p.states)
        if (match(w)) return f;
    return 0;
}

bool showsLine(const json& w, const std::string& line) {
    for (const auto& shown : w["message"]["lines"])
        if (shown == line) return true;
    return false;
}

}  // namespace

TEST(Story, EngineerAsksForTheCoreAndGivesMoneyAndKits) {
    Played p = play(kToEngineer + pressesOfZ(39, 12), 170);
    ASSERT_EQ(p.run.exitStatus, 0);
    EXPECT_EQ(p.states[30]["player"]["tileX"], 8);
    EXPECT_EQ(p.states[30]["player"]["direction"], 2);
    EXPECT_EQ(p.states[31]["sceneName"], "Event");

    // The first message is revealed a character at a time.
    const int first = firstFrame(p, [](const json& w) { return w["message"]["lines"][0] != ""; });
    ASSERT_GT(first, 0);
    EXPECT_EQ(p.states[first]["message"]["lines"][0], "技");
    EXPECT_EQ(p.states[first]["message"]["done"], false);

    // The question goes straight on to the choice, the message still shown.
    const int choice = firstFrame(
        p, [](const json& w) { return showsLine(w, "ジャンク置き場で、") && w["message"]["done"] == true; });
    ASSERT_GT(choice, 0);
    const json& c = p.states[choice + 1];  // the frame after it is complete: the list
    EXPECT_EQ(c["choiceList"]["rows"][0]["text"], "引き受ける");
    EXPECT_EQ(c["choiceList"]["rows"][1]["label"], "engineerNo");
    EXPECT_EQ(c["choiceList"]["cursor"], 0);
    EXPECT_EQ(c["selectX"], 160);
    EXPECT_EQ(c["selectY"], -40);

    // Accepted: 200 JP more, shown with the money in the text.
    const int gift = firstFrame(p, [](const json& w) { return showsLine(w, "所持金は500JP。"); });
    ASSERT_GT(gift, 0);
    EXPECT_EQ(p.states[gift]["variables"]["quest"], 1);
    EXPECT_EQ(p.states[gift]["inventory"]["money"], 500);

    const json& last = p.states[170];
    EXPECT_EQ(last["sceneName"], "Walk");
    EXPECT_EQ(last["selectX"], 0);
    EXPECT_EQ(last["inventory"]["items"]["0"], 5);  // three from the start, two given
    bool itemSound = false;
    for (const auto& entry : p.run.state["soundLog"]) itemSound = itemSound || entry[1] == "item.wav";
    EXPECT_TRUE(itemSound);
}

TEST(Story, TheEndingClosesTheGame) {
    // The core is in: the engineer offers to end the story.
    const Files files = {
        {"start.set", readFile(kSample + "/start.set") + "\nset quest 2\n"}};
    const std::string keys = kToEngineer + "39 1 Z\n47 1 Down\n55 1 Z\n" + pressesOfZ(71, 12);
    Played p = play(keys, 400, files);
    EXPECT_EQ(p.run.exitStatus, 0);
    ASSERT_TRUE(p.run.state.is_object());
    EXPECT_EQ(p.run.state["exited"], true);
    EXPECT_EQ(p.run.state["exitCode"], 0);
    const int lastFrame = p.run.state["frame"];
    EXPECT_LT(lastFrame, 400);
    // The last frame drawn showed the closing words over the sunset.
    const json& w = p.states[lastFrame];
    EXPECT_TRUE(showsLine(w, "おしまい。"));
    ASSERT_EQ(w["pictures"].size(), 2u);
    EXPECT_EQ(w["pictures"][0]["slot"], 260);
    EXPECT_EQ(w["pictures"][0]["alpha"], 160);
    EXPECT_EQ(w["pictures"][1]["visible"], true);
}

TEST(Story, JunkYardCoreRaceGuardBattleAndRain) {
    // The quest taken, the player starts at the town's south gate; the junk
    // yard's random battles are left out so that the walk keeps its time,
    // the guard called in by the alarm falls to one hit, and the dealer's
    // minute is cut to fifty seconds, which leaves time for the battle.
    std::string town = readFile(kSample + "/start.set");
    town.replace(town.find("setch 0 5 5 2 0"), 15, "setch 0 14 18 2 0");
    std::string junk = readFile(kSample + "/junk.set");
    junk.replace(junk.find("enemyencounter 12"), 17, "");
    std::string script = readFile(kSample + "/junk.eve");
    script.replace(script.find("settime *timeUp 1 0"), 19, "settime *timeUp 0 50");
    const Files files = {
        {"start.set", town + "\nset quest 1\n"},
        {"junk.set", junk},
        {"junk.eve", script},
        {"junkbot.ene", "status 1 1 1 1 100 noescape"}};
    std::string keys = "2 1 Z\n4 8 Down\n";  // onto the gate: the map changes
    keys += "50 88 Right\n140 1 Up\n142 1 Z\n" + pressesOfZ(150, 6);  // the dealer starts the race
    keys += "200 56 Right\n260 24 Up\n" + pressesOfZ(290, 25);        // to the heap of junk
    keys += pressesOfZ(490, 200);                                       // the battle and what follows
    keys += pressesOfZ(3170, 20);                                       // the race's end
    Played p = play(keys, 3400, files, {46, 194, 300, 392, 1990, 2100, 3400});
    ASSERT_EQ(p.run.exitStatus, 0);

    const json& arrived = p.states[46];
    EXPECT_EQ(arrived["mapName"], "junk");
    EXPECT_EQ(arrived["sceneName"], "Walk");
    EXPECT_EQ(arrived["player"]["tileX"], 1);
    EXPECT_EQ(arrived["player"]["tileY"], 7);

    const json& race = p.states[194];
    EXPECT_EQ(race["countdown"]["state"], 1);
    EXPECT_EQ(race["countdown"]["seconds"], 50);
    EXPECT_EQ(race["countdown"]["label"], "*timeUp");

    EXPECT_EQ(p.states[300]["variables"]["stashTaken"], 1);
    EXPECT_EQ(p.states[300]["inventory"]["items"]["5"], 1);  // the core

    // The guard called in by the alarm is fought, and beaten.
    const json& fighting = p.states[392];
    EXPECT_EQ(fighting["sceneName"], "Battle");
    EXPECT_EQ(fighting["battle"]["enemy"]["base"]["hp"], 1);
    const json& fought = p.states[1990];
    EXPECT_EQ(fought["stat"], 1);
    EXPECT_EQ(fought["battle"]["result"], 1);

    const json& after = p.states[2100];
    EXPECT_EQ(after["sceneName"], "Walk");
    EXPECT_EQ(after["variables"]["guardBeaten"], 1);
    EXPECT_EQ(after["inventory"]["weapons"]["2"], 1);
    EXPECT_EQ(after["rain"]["active"], true);
    bool guardGone = true;
    for (const auto& c : after["characters"]) guardGone = guardGone && c["index"] != 6;
    EXPECT_TRUE(guardGone);
    EXPECT_TRUE(logged(p.run.state["soundLog"], "item.wav"));
    EXPECT_TRUE(logged(p.run.state["soundLog"], "rain.wav"));

    // The time runs out into the common script's label: found in time. The
    // battle's reward (0 to 10 JP) comes on top of the dealer's.
    const json& end = p.states[3400];
    EXPECT_EQ(end["sceneName"], "Walk");
    EXPECT_EQ(end["countdown"]["state"], 0);
    EXPECT_EQ(end["currentScript"], "map");
    EXPECT_GE(end["inventory"]["money"], 800);
    EXPECT_LE(end["inventory"]["money"], 810);
    EXPECT_EQ(end["inventory"]["customParts"]["0"], 1);
}
