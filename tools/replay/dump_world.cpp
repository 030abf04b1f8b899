/*
 * dumpWorld gathers the World into a single JSON object. It calls the battle, field and robot
 * dumpers, plus the list, message and BGM dumpers from state_dump. Local helpers cover the script
 * variables, the player and the countdown, whose numbers come from getCountdown() and not from the
 * World. Shift-JIS texts are converted to UTF-8.
 */
#include "dump_world.h"

#include <string>

#include "app/digits.h"
#include "app/sjis.h"
#include "dump_battle.h"
#include "dump_field.h"
#include "dump_robots.h"
#include "field/world.h"
#include "state_dump.h"

using nlohmann::json;

namespace {

std::string text(const char* sjisText) { return sjis::toUtf8(sjisText); }

json dumpVariables(const ScriptVariables& variables) {
    json out = json::object();
    for (int i = 0; i < ScriptVariables::kCount; ++i) {
        // Slots with an empty name are skipped. Named variables become object keys, and operator[]
        // overwrites, so two slots with the same name keep only the later value.
        if (variables.name[i][0] != '\0') out[text(variables.name[i])] = variables.value[i];
    }
    return out;
}

json dumpPlayer(const World& world) {
    // The player is character 0.
    const FieldCharacter& p = world.characters[0];
    return {{"x", p.x},
            {"y", p.y},
            {"tileX", p.x / field::kTileSize},
            {"tileY", p.y / field::kTileSize},
            {"direction", p.direction},
            {"visible", p.visible},
            {"big", p.big},
            {"mascot", p.mascot}};
}

json dumpCountdown(const World& world) {
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    // The locals start at 0 and getCountdown fills them through the pointers.
    getCountdown(&minutes, &seconds, &frames);
    return {{"state", world.countdownState},
            {"minutes", minutes},
            {"seconds", seconds},
            {"frames", frames},
            {"label", text(world.timerLabel)}};
}

}  // namespace

json dumpWorld(const World& world) {
    // The running script is compared with the world's commonScript by address. Any other script,
    // null included, is reported as "map".
    const bool common = world.currentScript == &world.commonScript;
    // The pointer is kept for "pc", which is 0 when no script is running.
    const EventScript* script = world.currentScript;
    return {
        {"sceneName", text(world.sceneName)},
        {"mapName", text(world.mapName)},
        {"returnScene", text(world.returnScene)},
        {"methodStep", world.methodStep},
        {"stat", world.stat},
        {"fieldName", text(world.fieldName)},
        {"stepCount", world.stepCount},
        {"encounterRate", world.encounterRate},
        {"encounterBonus", world.encounterBonus},
        {"reviveMap", text(world.reviveMap)},
        {"reviveX", world.reviveX},
        {"reviveY", world.reviveY},
        {"statusPicture", text(world.statusPicture)},
        {"battleMascot", world.battleMascot},
        {"currentScript", common ? "common" : "map"},
        {"pc", script != nullptr ? script->pc : 0},
        {"lastLookedAt", world.tileGrid.lastLooked},
        {"variables", dumpVariables(world.variables)},
        {"encounterTable", dumpEncounterTable(world.encounters)},
        {"fieldBgm", dumpBgm(world.fieldBgm)},
        {"player", dumpPlayer(world)},
        {"battle", dumpBattle(world.battle)},
        {"robotA", dumpRobot(world.robotA)},
        {"robotB", dumpRobot(world.robotB)},
        {"inventory", dumpInventory(world.inventory)},
        {"camera", dumpCamera(world.camera)},
        {"fade", dumpFade(world.fade)},
        {"light", dumpLight(world.lightOverlay)},
        {"rain", dumpRain(world.weather)},
        {"characters", dumpCharacters(world.characters, World::kCharacterCount)},
        {"pictures", dumpPictures(world.pictures)},
        {"message", dumpMessage(world.messageWindow)},
        {"choiceList", dumpChoiceList(world.choiceList)},
        {"selectX", world.selectX},
        {"selectY", world.selectY},
        {"countdown", dumpCountdown(world)},
        {"statusShown", world.statusShown != 0},
        {"menuState", world.menuState},
        {"fieldMenu", dumpSelectList(world.fieldMenu)},
        {"itemList", dumpSelectList(world.itemList)},
        {"weaponList", dumpSelectList(world.weaponList)},
        {"saveSlotList", dumpSelectList(world.saveSlotList)},
        {"maintenanceList", dumpSelectList(world.maintenanceList)},
        {"ownedPartsList", dumpSelectList(world.ownedPartsList)},
    };
}
