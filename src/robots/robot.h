// Robot: one robot of the game (the player's robots A and B, the battle's
// enemy): its base status, the change on top of it (damage, DP spent, item
// effects), its fitted parts, hand weapons and battle motion numbers.
//
// Everything a robot can do is read through effectiveStatus(): base plus
// change, with floors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "robots/part_slots.h"
#include "robots/robot_status.h"

struct Robot {
    int bom = 0;           // motion played when the robot is defeated
    int startAnime = 0;    // motion of its entrance at the start of a battle
    int victoryAnime = 0;  // motion played when it wins
    int myTurnAni = 0;     // motion played at the start of each of its turns
    uint8_t extraTurn = 0; // 1: the robot acts again at once
    RobotStatus base;
    RobotStatus change;
    PartSlots parts;
    int rightWeapon = 0;   // hand weapons, 0..299
    int leftWeapon = 0;
    // Fields that the save file carries but no game rule reads; kept so that
    // a loaded robot is saved back unchanged.
    int reserved404 = 0;
    int reserved416 = 0;
    int reserved420 = 0;
    int reserved424 = 0;
    int reserved428 = 0;
    uint8_t reservedTail[64] = {};

    static constexpr std::size_t kByteSize = 496;

    // Base and change cleared, no parts fitted, every other field 0.
    Robot() = default;

    // Start of a game or an enemy load: base and change cleared, hand
    // weapons 0, motions 0 except myTurnAni 270, extraTurn 0. The parts are
    // left as they are.
    void init();
    // mode 0: change += block, then a positive change HP or DP becomes 0
    // (the change never lifts HP or DP above the base). mode 1: change :=
    // block. Other modes: nothing.
    void applyChange(const RobotStatus& block, int mode);
    // Full repair: the change is cleared.
    void clearChange();
    // mode 0: base += block (the base keeps its name and weapon, takes the
    // block's condition). mode 1: base := block. Other modes: nothing.
    void setBase(const RobotStatus& block, int mode);
    // side 0 right, 1 left (clamped), weapon clamped to 0..299.
    void setHandWeapon(int side, int weapon);
    // End of a battle: the change is cleared but its HP (damage stays);
    // extraTurn 0.
    void resetAfterBattle();
    // base + change (name and weapon of the base, condition of the change),
    // then hp and dp at least 0, strength, armour, mobility, weight at least 1.
    RobotStatus effectiveStatus() const;
    RobotStatus baseStatus() const { return base; }
    PartSlots getPartSlots() const { return parts; }
    // The six slots in category order; an index outside 0..299 counts as none.
    void setPartSlots(int sensor, int battery, int caul, int armMortor, int hand, int legMortor);
};

// The robot at its save-file offsets, little-endian: bom 0, startAnime 4,
// victoryAnime 8, myTurnAni 12, extraTurn 16 (one byte; 17..19 zero), base
// 20, change 200, parts 380, reserved 404, rightWeapon 408, leftWeapon 412,
// reserved ints 416..428, reserved bytes 432..495.
void writeBytes(const Robot& robot, uint8_t* out);
void readBytes(Robot& robot, const uint8_t* in);
