/*
 * Writes JSON for robot status blocks, robots, the inventory and the encounter table. dumpRobot
 * reuses dumpRobotStatus for the base, change and effective status. dumpInventory lists weapon,
 * item and custom-part counts sparsely, but owned parts in full.
 */
#include "dump_robots.h"

#include <string>

#include "app/sjis.h"

using nlohmann::json;

json dumpRobotStatus(const RobotStatus& s) {
    // Only condition and name are text and go through the Shift-JIS conversion; the rest are
    // numbers copied as they are.
    return json{
        {"power", s.power},
        {"defenth", s.defenth},
        {"speed", s.speed},
        {"condition", sjis::toUtf8(s.condition)},
        {"name", sjis::toUtf8(s.name)},
        {"hp", s.hp},
        {"dp", s.dp},
        {"minDp", s.minDp},
        {"sensor", s.sensor},
        {"strength", s.strength},
        {"armour", s.armour},
        {"mobility", s.mobility},
        {"weight", s.weight},
        {"weapon", s.weapon},
    };
}

json dumpRobot(const Robot& robot) {
    json parts = json::array();
    // One number per slot, in parts.slots order.
    for (int slot : robot.parts.slots) parts.push_back(slot);
    // "effective" is computed by effectiveStatus() at dump time, unlike base and change, which are
    // stored members.
    return json{
        {"base", dumpRobotStatus(robot.base)},
        {"change", dumpRobotStatus(robot.change)},
        {"effective", dumpRobotStatus(robot.effectiveStatus())},
        {"parts", parts},
        {"rightWeapon", robot.rightWeapon},
        {"leftWeapon", robot.leftWeapon},
        {"bom", robot.bom},
        {"startAnime", robot.startAnime},
        {"victoryAnime", robot.victoryAnime},
        {"myTurnAni", robot.myTurnAni},
        {"extraTurn", robot.extraTurn},
    };
}

namespace {

// Keys are the index as a string, so counts[3] == 2 gives {"3":2} and an all-zero array gives {}.
// Keys sort as strings, so "10" comes before "2".
json nonZeroCounts(const int (&counts)[Inventory::kSize]) {
    json out = json::object();
    for (int i = 0; i < Inventory::kSize; ++i)
        if (counts[i] != 0) out[std::to_string(i)] = counts[i];
    return out;
}

}  // namespace

json dumpInventory(const Inventory& inventory) {
    json owned = json::array();
    // Owned parts are written as full nested arrays, zeros included, so both indices are kept by
    // position.
    for (const auto& row : inventory.parts.counts) {
        json counts = json::array();
        for (int count : row) counts.push_back(count);
        owned.push_back(counts);
    }
    return json{
        {"money", inventory.money},
        {"weapons", nonZeroCounts(inventory.weapons)},
        {"items", nonZeroCounts(inventory.items)},
        {"customParts", nonZeroCounts(inventory.customParts)},
        {"ownedParts", owned},
    };
}

json dumpEncounterTable(const EncounterTable& table) {
    json entries = json::array();
    // Only the first count() entries are written.
    for (int i = 0; i < table.count(); ++i)
        entries.push_back(json{{"name", sjis::toUtf8(table.name(i))}, {"weight", table.weight(i)}});
    return entries;
}
