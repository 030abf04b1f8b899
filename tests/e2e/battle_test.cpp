// Battles of the sample game run through real frames, one road each: won
// (the junkyard guard robot with its guide events, fought by pressing
// Button1 now and then), escaped (the scout drone) and lost (an enemy far
// too strong). Each road lists the battle's members at the frames where it
// changes step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "replay_support.h"

using nlohmann::json;

namespace {

// The members of world.battle expected after a frame, as JSON; objects are
// compared member by member, so a row names only what it checks.
struct RoadStep {
    int frame;
    const char* battle;
};

void expectMembers(const json& actual, const json& expected, const std::string& path) {
    if (expected.is_object()) {
        ASSERT_TRUE(actual.is_object()) << path;
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(actual.contains(key)) << path << "." << key;
            expectMembers(actual[key], value, path + "." + key);
        }
    } else if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectMembers(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

// Plays the road and checks every row; returns the states, those of `more`
// frames included.
std::map<int, json> playRoad(const std::string& keyScript, const Files& files, const std::vector<RoadStep>& road,
                             std::vector<int> more = {}) {
    for (const RoadStep& step : road) more.push_back(step.frame);
    auto states = replayStatesAt(TORMELIN_SAMPLE_DIR, keyScript, more, files);
    for (const RoadStep& step : road) {
        SCOPED_TRACE("frame " + std::to_string(step.frame));
        expectMembers(states[step.frame]["world"]["battle"], json::parse(step.battle), "battle");
    }
    return states;
}

}  // namespace

TEST(SampleBattle, GuardRobotScriptedBattleIsWon) {
    const std::vector<RoadStep> road = {
        // The enemy file read: its reward, music, labels, AI tables, motions.
        {3, R"({"Gphase": 6, "introStep": 1, "result": 4, "noescape": 1, "money": 60,
                "victoryBGM": "victory.mid", "battleBgm": {"file": "battle.mid", "once": 0},
                "waitEvent": "intro", "atackSelectEvent": "guide", "defenthSelectEvent": "evade",
                "enemyAi": {"GcomandMax": 2,
                            "commands": [{"row": 0, "weapon": 3, "cost": 1, "preference": 0},
                                         {"row": 1, "weapon": 0, "cost": 1, "preference": 10}],
                            "lutin": [{"ownDp": 5, "opponentDp": 5, "row": 1, "bonus": 30}],
                            "defDP": [{"level": 1, "score": 40}, {"level": 2, "score": 10}]},
                "enemy": {"startAnime": 30, "bom": 32, "myTurnAni": 270, "extraTurn": 0}})"},
        {53, R"({"introStep": 2, "result": 0})"},
        // The entrances over: the wait event shows its guide at the top.
        {93, R"({"Gphase": 7, "introStep": 0, "currentLine": {"method": "flag", "params": ["intro", "", ""]},
                 "layers": [{}, {"speed": -1.0, "position": -40.0}, {}, {}, {}, {}, {}, {}]})"},
        {160, R"({"eventStep": 2, "message": {"done": true, "x": 80, "y": 20,
                  "lines": ["警備ロボット「ピピッ!」", "ゲージが満タンになった方から", "行動できる。"]}})"},
        {423, R"({"Gphase": 0, "waitEvent": ""})"},
        {622, R"({"Gphase": 1, "playerStep": 7, "playerGauge": 100.0, "enemyGauge": 70.89375000000027})"},
        // The guide event drives the command input: attack, one more DP, go.
        {651, R"({"Gphase": 8, "playerStep": 1, "keysAccepted": 0,
                  "currentLine": {"method": "flag", "params": ["guide", "", ""]},
                  "commandList": {"rows": [["攻撃"], ["アイテム"], ["充電"], ["逃げる"]], "cursor": 0, "top": 0,
                                  "itemCount": 4},
                  "itemList": {"rows": [["リペアキット", "　×3"]], "cursor": 0, "top": 0, "itemCount": 1}})"},
        {674, R"({"eventStep": 1, "currentLine": {"method": "input", "params": ["b1", "", ""]},
                  "forcedInput": {"up": 0, "down": 0, "right": 0, "left": 0, "b1": 1, "b2": 0}})"},
        {675, R"({"playerInputMode": 2, "forcedInput": {"b1": 0},
                  "chargeBox": {"level": 1, "maximum": 4, "title": "パンチ", "x": 220, "y": 160}})"},
        {697, R"({"chargeBox": {"level": 2}})"},
        {721, R"({"Gphase": 1, "playerStep": 2, "keysAccepted": 1, "atackSelectEvent": ""})"},
        // The guard defends with 3 DP: the punch misses, the popup shows 0.
        {722, R"({"playerStep": 4, "enemyDefenceDp": 3, "enemyAi": {"defenceLevel": 3},
                  "playerAction": {"hit": 0, "hostile": 1, "anime": 1, "hitAnime": 10, "missAnime": 11,
                                   "change": {"hp": -25}}})"},
        {769, R"({"playerStep": 6, "numberPopup": {"value": 0, "x": 160, "y": 240, "frames": 59}})"},
        {828, R"({"Gphase": 0, "playerStep": 7, "playerInputMode": -1})"},
        // The guard's stun rod; the evade event charges one level and confirms.
        {939, R"({"Gphase": 9, "GenemyActiveStep": 1, "keysAccepted": 0, "playerGauge": 41.24117647058823,
                  "chargeBox": {"level": 0, "maximum": 2, "title": "回避"},
                  "enemyAi": {"Gselectno": 0, "selectedWeapon": 3, "selectedCost": 1}})"},
        {985, R"({"GenemyActiveStep": 2, "chargeBox": {"level": 1}})"},
        {988, R"({"Gphase": 2, "GenemyActiveStep": 4,
                  "enemyAction": {"hit": 1, "hostile": 1, "anime": 4, "hitAnime": 12, "change": {"hp": -8}}})"},
        {1031, R"({"GenemyActiveStep": 6, "playerGauge": 0.0, "numberPopup": {"value": 8, "x": 480, "frames": 59}})"},
        // The last blow, then the victory's steps.
        {2519, R"({"Gphase": 4, "victoryStep": 0, "enemy": {"effective": {"hp": 0}}})"},
        {2520, R"({"victoryStep": 1})"},
        {2556, R"({"victoryStep": 2, "battleBgm": {"file": "battle.mid", "once": 0}})"},
        {2557, R"({"victoryStep": 3, "battleBgm": {"file": "victory.mid", "once": 1}})"},
        {2605, R"({"victoryStep": 4})"},
        {2606, R"({"victoryStep": 5, "message": {"lines": ["", "", ""], "done": false}})"},
        {2628, R"({"victoryStep": 6, "result": 0, "message": {"lines": ["62JP手に入れた", "", ""], "done": true}})"},
        {2629, R"({"result": 1})"},
    };
    auto states = playRoad(battleKeys(420, 6000), {battleOnFirstStep("junkbot")}, road, {40, 5500});

    const json& start = states[40]["world"];
    EXPECT_EQ(start["sceneName"], "Battle");
    EXPECT_EQ(start["battle"]["enemy"]["base"]["name"], "警備ロボット");
    EXPECT_EQ(start["battle"]["enemy"]["base"]["hp"], 60);

    // Won: back on the town's walk with the reward, the damage kept.
    const json& end = states[5500];
    const json& w = end["world"];
    EXPECT_EQ(w["sceneName"], "Walk");
    EXPECT_EQ(w["stat"], 1);
    EXPECT_EQ(w["inventory"]["money"], 300 + 62);
    EXPECT_LT(w["robotA"]["effective"]["hp"], 100);
    EXPECT_EQ(w["robotA"]["change"]["dp"], 0);
    std::vector<std::string> music;
    for (const auto& entry : end["musicLog"]) music.push_back(entry[1]);
    const std::vector<std::string> battleThenVictory = {"battle.mid", "victory.mid"};
    EXPECT_NE(std::search(music.begin(), music.end(), battleThenVictory.begin(), battleThenVictory.end()),
              music.end());
}

TEST(SampleBattle, EscapeFromTheDrone) {
    const std::string escape = "330 1 Down\n334 1 Down\n338 1 Down\n342 1 Z\n360 1 Z\n364 1 Z\n";
    const std::vector<RoadStep> road = {
        {3, R"({"Gphase": 6, "introStep": 1, "noescape": 0, "money": 15, "waitEvent": ""})"},
        {93, R"({"Gphase": 0, "introStep": 0})"},
        {292, R"({"Gphase": 1, "playerStep": 7})"},
        {321, R"({"playerStep": 1, "playerInputMode": -1, "commandList": {"cursor": 0}})"},
        {338, R"({"commandList": {"cursor": 3}})"},
        // "逃げる": the turn ends, the escape is rolled in the next frame.
        {342, R"({"Gphase": 5, "playerStep": 7, "escapeStep": 0})"},
        {343, R"({"escapeStep": 1})"},
        {360, R"({"escapeStep": 1, "message": {"lines": ["うまく逃げられた。", "", ""], "done": true}})"},
        {364, R"({"escapeStep": 2, "result": 0})"},
        {365, R"({"result": 3})"},
    };
    auto states = playRoad(battleKeys() + escape, {battleOnFirstStep("drone")}, road);
    EXPECT_EQ(states[365]["world"]["sceneName"], "Walk");
    EXPECT_EQ(states[365]["world"]["stat"], 3);
}

TEST(SampleBattle, LostToAnEnemyFarTooStrong) {
    // Fast enough to act first, strong enough to end the player in one blow.
    const Files files = {battleOnFirstStep("brute"),
                         {"brute.ene", "status 200 999 50 400 1\nname brute\nsetSkil 0 0 1 0\nidMax 1\n"}};
    const std::vector<RoadStep> road = {
        {3, R"({"Gphase": 6, "introStep": 1, "enemy": {"base": {"name": "brute", "dp": 5}}})"},
        {102, R"({"Gphase": 0, "introStep": 0})"},
        {103, R"({"Gphase": 2, "GenemyActiveStep": 7, "enemyGauge": 100.0, "chargeBox": {"level": 0, "maximum": 4}})"},
        {132, R"({"GenemyActiveStep": 1, "chargeBox": {"title": "回避"},
                  "enemyAi": {"Gselectno": 0, "selectedWeapon": 0, "selectedCost": 1}})"},
        // Confirmed at level 0: the punch hits with its critical bonus.
        {136, R"({"GenemyActiveStep": 2, "chargeBox": {"level": 0}})"},
        {137, R"({"GenemyActiveStep": 4, "enemyAction": {"hit": 1, "change": {"hp": -1501}}})"},
        {183, R"({"GenemyActiveStep": 6, "numberPopup": {"value": 1501, "x": 480, "y": 240, "frames": 59}})"},
        {242, R"({"Gphase": 3, "defeatStep": 0})"},
        {243, R"({"defeatStep": 1})"},
        {279, R"({"defeatStep": 2})"},
        {280, R"({"defeatStep": 3, "message": {"lines": ["", "", ""], "done": false}})"},
        {315, R"({"result": 0, "message": {"lines": ["戦闘に負けてしまった……、▼", "", ""], "done": true}})"},
        {316, R"({"result": 2})"},
    };
    auto states = playRoad(battleKeys(100, 320), files, road);
    // A lost random encounter: back on the town's walk, repaired, half the
    // money gone.
    const json& w = states[316]["world"];
    EXPECT_EQ(w["sceneName"], "Walk");
    EXPECT_EQ(w["stat"], 2);
    EXPECT_EQ(w["robotA"]["effective"]["hp"], w["robotA"]["base"]["hp"]);
    EXPECT_EQ(w["inventory"]["money"], 150);
}

// The same battle with its music heard (the sound font read, the MIDI
// pieces rendered and mixed with the sounds): the battle's piece, then the
// victory's, then the town's again, and the run ends cleanly. The build with ThreadSanitizer runs
// this too, for the kit's threads.
TEST(SampleBattle, WonWithItsMusicHeard) {
    const ReplayRun run = runReplay(TORMELIN_SAMPLE_DIR, battleKeys(420, 6000), 2700, {"--music"},
                                    {battleOnFirstStep("junkbot")});
    ASSERT_EQ(run.exitStatus, 0);
    std::vector<std::string> pieces;
    for (const json& entry : run.state["musicLog"]) pieces.push_back(entry[1]);
    const auto battle = std::find(pieces.begin(), pieces.end(), "battle.mid");
    ASSERT_NE(battle, pieces.end());
    EXPECT_EQ(std::vector<std::string>(battle, pieces.end()),
              (std::vector<std::string>{"battle.mid", "victory.mid", "town.mid"}));
}
