// RobotStatus: the stat block of the game. It is a robot's own status (its
// base), the damage and item effects on top of it (its change), and the
// change that a battle action carries.
#pragma once

#include <cstddef>
#include <cstdint>

struct RobotStatus {
    int power = 0;    // bonus values: summed, negated and cleared with the block
    int defenth = 0;
    int speed = 0;
    char condition[64] = {};
    char name[64] = {};
    int hp = 0;       // base: maximum; change: damage (0 or less)
    int dp = 0;       // base: battery capacity; change: energy spent (0 or less)
    int minDp = 0;    // least DP an attack costs
    int sensor = 0;
    int strength = 0;
    int reserved = 0; // summed, negated and cleared with the block; nothing sets it
    int armour = 0;
    int mobility = 0;
    int weight = 0;
    int weapon = 0;   // index in the WeaponTable

    // Size of the block in a save file.
    static constexpr std::size_t kByteSize = 180;

    RobotStatus() = default;

    // All numbers 0, both texts empty.
    void clear();
    // A new block: the field-by-field sums of this block and `other` (they
    // stop at the int range), `condition` from `other`, `name` and `weapon`
    // from this block.
    RobotStatus add(const RobotStatus& other) const;
    // Changes the sign of every summed field in place; `condition`, `name`
    // and `weapon` stay.
    void negate();
};

// The block at its save-file offsets (kByteSize bytes), little-endian.
// Texts are zero-filled after their NUL; reading makes byte 63 of each text
// a NUL.
void writeBytes(const RobotStatus& status, uint8_t* out);
void readBytes(RobotStatus& status, const uint8_t* in);
