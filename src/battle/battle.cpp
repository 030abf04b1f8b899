#include "battle/battle.h"

#include "app/sjis.h"

void Battle::bind(Inventory* newInventory, Robot* player, WeaponTable* weapons, ItemTable* items) {
    inventory = newInventory;
    playerRobot = player;
    weaponTable = weapons;
    itemTable = items;
}

void Battle::init() {
    enemy.init();
    battleBgm.init();
    Gendflag = 0;
    playerMascot = 0;
    sjis::copy(enemyFile, "");
}

void Battle::setPlayerRobot(Robot* robot) { playerRobot = robot; }

void Battle::setPlayerMascot(int n) { playerMascot = n; }

void Battle::loadEnemy(const char* fileName) {
    sjis::copy(enemyFile, fileName);
    enemy.init();
    Gendflag = 4;
}

void Battle::frame() {
    if (Gendflag == 4 || Gendflag == 0) Gendflag = 1;
}
