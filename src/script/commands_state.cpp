// Event commands on the game's numbers: script variables, items, weapons,
// custom parts and money, the player's robot and battle mascot, the
// countdown, and the scripted battle.
#include <cstdio>
#include <string>

#include "app/digits.h"
#include "app/sjis.h"
#include "field/world.h"
#include "app/int_math.h"
#include "script/command_support.h"

using namespace script;

namespace {

// The five numbers of "custom" and "setStatus", in their param order.
RobotStatus statusFromParams(World& world) {
    RobotStatus block;
    block.hp = numberParam(world, 0);
    block.strength = numberParam(world, 1);
    block.armour = numberParam(world, 2);
    block.mobility = numberParam(world, 3);
    block.weight = numberParam(world, 4);
    return block;
}

// "set", "plus" and "mul": the variable named by param 0 changed with the
// number of param 1.
void variableCommand(World& world, int (ScriptVariables::*change)(const char*, int)) {
    world.drawField();
    Text name;
    textParam(world, name, 0);
    (world.variables.*change)(name, numberParam(world, 1));
    finishMethod(world);
}

}  // namespace

void World::cmdSet() { variableCommand(*this, &ScriptVariables::set); }

void World::cmdPlus() { variableCommand(*this, &ScriptVariables::add); }

void World::cmdMul() { variableCommand(*this, &ScriptVariables::multiply); }

void World::cmdSetitem() {
    drawField();
    const int id = numberParam(*this, 0);
    const int n = numberParam(*this, 1);
    inventory.set(kInventoryItem, id, n);
    finishMethod(*this);
}

void World::cmdPlusitem() {
    drawField();
    const int id = numberParam(*this, 0);
    const int n = numberParam(*this, 1);
    inventory.set(kInventoryItem, id, intmath::saturatingAdd(inventory.get(kInventoryItem, id), n));
    finishMethod(*this);
}

void World::cmdSetmoney() {
    drawField();
    inventory.set(kInventoryMoney, 0, numberParam(*this, 0));
    finishMethod(*this);
}

void World::cmdPlusmoney() {
    drawField();
    const int n = numberParam(*this, 0);
    inventory.set(kInventoryMoney, 0, intmath::saturatingAdd(inventory.get(kInventoryMoney, 0), n));
    finishMethod(*this);
}

void World::cmdPlusweapon() {
    drawField();
    const int id = numberParam(*this, 0);
    const int n = numberParam(*this, 1);
    inventory.add(kInventoryWeapon, id, n);
    finishMethod(*this);
}

void World::cmdPluscus() {
    drawField();
    const int id = decimalParam(*this, 0);
    const int n = decimalParam(*this, 1);
    inventory.add(kInventoryCustomPart, id, n);
    finishMethod(*this);
}

void World::cmdCustom() {
    drawField();
    robotA.setBase(statusFromParams(*this), 0);
    finishMethod(*this);
}

void World::cmdSetStatus() {
    drawField();
    RobotStatus block = statusFromParams(*this);
    block.dp = 5;
    block.minDp = 1;
    sjis::copy(block.name, currentRobot->effectiveStatus().name);
    currentRobot->setBase(block, 1);
    finishMethod(*this);
}

void World::cmdRecovery() {
    drawField();
    currentRobot->clearChange();
    finishMethod(*this);
}

void World::cmdBattle() {
    drawField();
    if (methodStep == 0) {
        fieldBgm.stop();
        Text enemy;
        textParam(*this, enemy, 0);
        // The file name is kept whole: a name that has no file fights the
        // reset enemy rather than a file with a cut name.
        const std::string file = std::string(enemy) + ".ene";
        battle.setPlayerRobot(currentRobot);
        battle.loadEnemy(file.c_str());
        // Plain copies: methodStep stays 1, so that the battle's end, which
        // copies "Event" back, resumes this very method.
        methodStep = 1;
        sjis::copy(sceneName, "Battle");
        sjis::copy(returnScene, "Event");
        return;
    }
    finishMethod(*this);
}

void World::cmdSetBmascot() {
    drawField();
    const int n = numberParam(*this, 0);
    battle.setPlayerMascot(n);
    battleMascot = n;
    finishMethod(*this);
}

void World::cmdSettime() {
    drawField();
    Text label;
    textParam(*this, label, 0);
    const int minutes = numberParam(*this, 1);
    const int seconds = numberParam(*this, 2);
    setCountdown(minutes, seconds);
    countdownState = 1;
    sjis::copy(timerLabel, label);
    finishMethod(*this);
}
