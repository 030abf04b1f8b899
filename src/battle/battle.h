// The robot battle, as the field starts and ends it.
//
// For now a battle has no fight: it ends as won in its first frame, so
// that random encounters and scripted battles return to the field.
#pragma once

#include "app/sound.h"
#include "robots/robot.h"

struct Inventory;
class WeaponTable;
class ItemTable;

class Battle {
public:
    Inventory* inventory;
    Robot* playerRobot;
    Robot enemy;
    WeaponTable* weaponTable;
    ItemTable* itemTable;
    BgmPlayer battleBgm;
    int Gendflag;           // 4 intro, 0 running, 1 won, 2 lost, 3 escaped
    int playerMascot;
    char enemyFile[256];    // the enemy file of the last battle

    Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    void bind(Inventory* newInventory, Robot* player, WeaponTable* weapons, ItemTable* items);
    void init();
    void setPlayerRobot(Robot* robot);
    void setPlayerMascot(int n);
    // Starts a battle against the enemy of the file.
    void loadEnemy(const char* fileName);
    void frame();
    int result() const { return Gendflag; }
};
