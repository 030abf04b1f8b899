// JSON views of the robot records, the inventory and the encounter table for
// the replay tool's state dump. Texts are converted from Shift-JIS to UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include "field/encounter_table.h"
#include "robots/inventory.h"
#include "robots/robot.h"
#include "robots/robot_status.h"

// Every field of the block by its name (the unused reserved field left out).
nlohmann::json dumpRobotStatus(const RobotStatus& status);
// {"base", "change", "effective", "parts": [6 ints], "rightWeapon", "leftWeapon",
//  "bom", "startAnime", "victoryAnime", "myTurnAni", "extraTurn"}
nlohmann::json dumpRobot(const Robot& robot);
// {"money", "weapons": {"index": count}, "items": {...}, "customParts": {...},
//  "ownedParts": [[...] x 6]}; the maps list only non-zero counts.
nlohmann::json dumpInventory(const Inventory& inventory);
// [{"name", "weight"}, ...] for the entries in use.
nlohmann::json dumpEncounterTable(const EncounterTable& table);
