// BattleAction: the worked-out result of one action of a battle turn (an
// attack with a weapon or the use of an item): the change it makes to the
// receiving robot, whether it hits, whom it goes to, and the motions to
// play. It only computes; the turn that owns it applies the change.
#pragma once

#include "robots/robot.h"
#include "robots/robot_status.h"

class WeaponTable;
class ItemTable;

class BattleAction {
public:
    // Cleared change, every flag and motion 0.
    BattleAction() { change_.clear(); }

    void setTables(const WeaponTable* weapons, const ItemTable* items);
    // hostile and hit := 0; every other field keeps its value.
    void clear();

    // An attack of `attacker` on `target` with weapon `weapon` (clamped to
    // 0..299); `attackLevel` and `defenceLevel` are the DP levels both sides
    // spent, already paid when this is called.
    void resolveWeaponAttack(const Robot& attacker, const Robot& target, int weapon,
                             int attackLevel, int defenceLevel);
    // The use of item `item` (clamped to 0..299); the robots are not read.
    void resolveItemUse(const Robot& user, const Robot& opponent, int item);

    // The change when the action hits, otherwise a cleared block.
    RobotStatus resultStatus() const;
    int isHostile() const { return hostile_; }
    int isHit() const { return hit_; }
    int anime() const { return anime_; }
    int hitAnime() const { return hitAnime_; }
    int missAnime() const { return missAnime_; }
    int blindTurns() const { return blindTurns_; }
    // The change as worked out, hit or not (for the state dump).
    const RobotStatus& change() const { return change_; }

    // The damage bonus of an attack level: plusPower[level - 1] for levels
    // 1..5; a level above 5 keeps the level-5 bonus, a level below 1 has none.
    static int levelBonus(const int (&plusPower)[5], int level);

private:
    const WeaponTable* weaponTable_ = nullptr;
    const ItemTable* itemTable_ = nullptr;
    RobotStatus change_;
    int hostile_ = 0;
    int hit_ = 0;
    int anime_ = 0;
    int hitAnime_ = 0;
    int missAnime_ = 0;
    int blindTurns_ = 0;
};
