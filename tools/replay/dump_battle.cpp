/*
 * Builds dumpBattle's JSON from the Battle's members, with one small helper for each nested piece.
 * Robots, lists, messages and BGM are passed on to the dump_robots and state_dump helpers. The AI
 * tables are written sparsely: only non-zero entries appear, each tagged with its indices, so a
 * missing entry means zero. The number popup is read from getNumberPopup(), not from the Battle.
 * nlohmann::json objects sort their keys, so fields come out in alphabetical order, not the order
 * written here.
 */
#include "dump_battle.h"

#include <cstddef>

#include "app/digits.h"
#include "app/sjis.h"
#include "battle/battle.h"
#include "dump_robots.h"
#include "state_dump.h"

using nlohmann::json;

namespace {

// Every Shift-JIS char array in the battle goes through this helper, so the JSON holds UTF-8.
std::string text(const char* sjisText) { return sjis::toUtf8(sjisText); }

json dumpChargeBox(const DpChargeBox& box) {
    // The level is read through level(); the other fields are raw members.
    return {{"level", box.level()}, {"maximum", box.maximum}, {"title", text(box.title)}, {"x", box.x}, {"y", box.y}};
}

json dumpAction(const BattleAction& action) {
    return {{"change", dumpRobotStatus(action.change())},
            {"hostile", action.isHostile()},
            {"hit", action.isHit()},
            {"anime", action.anime()},
            {"hitAnime", action.hitAnime()},
            {"missAnime", action.missAnime()},
            {"blindTurns", action.blindTurns()}};
}

// The non-zero entries of an AI table indexed by the enemy's own DP, the
// opponent's DP and a third index.
template <std::size_t Own, std::size_t Opponent, std::size_t Third>
json nonZeroEntries(const int (&table)[Own][Opponent][Third], const char* thirdName, const char* valueName) {
    // The template deduces the three sizes from the array, so the loops cover the whole table.
    // Entries come out ordered by own DP, then opponent DP, then the third index. With
    // "row"/"bonus", table[2][0][5] == 3 gives {"ownDp":2,"opponentDp":0,"row":5,"bonus":3}.
    json out = json::array();
    for (std::size_t own = 0; own < Own; ++own)
        for (std::size_t opponent = 0; opponent < Opponent; ++opponent)
            for (std::size_t third = 0; third < Third; ++third)
                if (table[own][opponent][third] != 0)
                    out.push_back({{"ownDp", own}, {"opponentDp", opponent}, {thirdName, third},
                                   {valueName, table[own][opponent][third]}});
    return out;
}

// The last choices and the non-zero entries of the tables the enemy file
// filled.
json dumpEnemyAi(const EnemyAi& ai) {
    json commands = json::array();
    // A command row is listed when any of weapon, cost or preference is non-zero. All-zero rows
    // are skipped, and "row" keeps the table index so gaps stay visible.
    for (int row = 0; row < EnemyAi::kRows; ++row) {
        const int weapon = ai.commandWeapon(row), cost = ai.commandCost(row), preference = ai.commandPreference(row);
        if (weapon != 0 || cost != 0 || preference != 0)
            commands.push_back({{"row", row}, {"weapon", weapon}, {"cost", cost}, {"preference", preference}});
    }
    json defDp = json::array();
    // Only defence levels with a non-zero score are listed, each tagged with its level index.
    for (int level = 0; level < EnemyAi::kDefenceDp; ++level)
        if (ai.defDP[level] != 0) defDp.push_back({{"level", level}, {"score", ai.defDP[level]}});
    return {{"Gselectno", ai.Gselectno},
            {"selectedWeapon", ai.selectedWeapon()},
            {"selectedCost", ai.selectedCost()},
            {"defenceLevel", ai.defenceLevel()},
            {"GcomandMax", ai.GcomandMax},
            {"fullBokkoMikiri", ai.fullBokkoMikiri},
            {"bigPower", ai.bigPower},
            {"commands", commands},
            {"lutin", nonZeroEntries(ai.lutin, "row", "bonus")},
            {"defLutin", nonZeroEntries(ai.defLutin, "level", "score")},
            {"defDP", defDp}};
}

// The line being run: its method and the params the commands use; null
// before the first enemy file.
json dumpCurrentLine(const BattleEventLine* line) {
    // Returns JSON null, not an empty object, when no line is running.
    if (line == nullptr) return nullptr;
    return {{"method", text(line->method())},
            {"params", {text(line->param(0)), text(line->param(1)), text(line->param(2))}}};
}

json dumpForcedInput(const Battle& battle) {
    // Each name's eventWord becomes a key, and its value is the forcedInput slot at that name's
    // input index. Two names sharing an eventWord would leave only the later one.
    json inputs = json::object();
    for (const Battle::ForcedInputName& name : Battle::kForcedInputNames)
        inputs[name.eventWord] = battle.forcedInput[name.input];
    return inputs;
}

json dumpLayers(const BackgroundLayer (&layers)[Battle::kLayerCount]) {
    json out = json::array();
    // One entry per layer, in array order, so the array always has kLayerCount entries.
    for (const BackgroundLayer& layer : layers) out.push_back({{"speed", layer.speed}, {"position", layer.position}});
    return out;
}

json dumpNumberPopup(const NumberPopup& popup) {
    return {{"value", popup.value}, {"x", popup.x}, {"y", popup.y}, {"frames", popup.frames}};
}

}  // namespace

// result() is the only value computed through a method; the rest are members read as they stand.
json dumpBattle(const Battle& battle) {
    return {{"result", battle.result()},
            {"Gphase", battle.Gphase},
            {"Gendflag", battle.Gendflag},
            {"introStep", battle.introStep},
            {"playerStep", battle.playerStep},
            {"playerInputMode", battle.playerInputMode},
            {"GenemyActiveStep", battle.GenemyActiveStep},
            {"escapeStep", battle.escapeStep},
            {"victoryStep", battle.victoryStep},
            {"defeatStep", battle.defeatStep},
            {"playerGauge", battle.playerGauge},
            {"enemyGauge", battle.enemyGauge},
            {"blindTurns", battle.blindTurns},
            {"money", battle.money},
            {"noescape", battle.noescape},
            {"enemyDefenceDp", battle.enemyDefenceDp},
            {"victoryBGM", text(battle.victoryBGM)},
            {"battleBgm", dumpBgm(battle.battleBgm)},
            {"waitEvent", text(battle.waitEvent)},
            {"atackSelectEvent", text(battle.atackSelectEvent)},
            {"defenthSelectEvent", text(battle.defenthSelectEvent)},
            {"eventStep", battle.eventStep},
            {"keysAccepted", battle.keysAccepted},
            {"forcedInput", dumpForcedInput(battle)},
            {"currentLine", dumpCurrentLine(battle.currentLine)},
            {"chargeBox", dumpChargeBox(battle.chargeBox)},
            {"commandList", dumpListCells(battle.commandList)},
            {"itemList", dumpListCells(battle.itemList)},
            {"message", dumpMessage(battle.messageWindow)},
            {"playerAction", dumpAction(battle.playerAction)},
            {"enemyAction", dumpAction(battle.enemyAction)},
            {"enemyAi", dumpEnemyAi(battle.enemyAi)},
            {"enemy", dumpRobot(battle.enemy)},
            {"layers", dumpLayers(battle.layers)},
            {"numberPopup", dumpNumberPopup(getNumberPopup())}};
}
