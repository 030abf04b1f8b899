// Layout of a save file "save%d.sv": 13 blocks back to back, 32,412 bytes,
// little-endian ints and 64-byte texts, with no header or checksum. The
// layout is the one the original game's files have, so old saves load and
// new saves load in the original game.
//
// The blocks are encoded field by field (robots/byte_io.h); nothing is ever
// copied to or from the file as a memory image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "robots/inventory.h"
#include "robots/robot.h"
#include "script/script_variables.h"

namespace savefile {

// ScriptVariables: 300 values, then 300 names of 64 bytes.
constexpr std::size_t kVariablesBytes =
    ScriptVariables::kCount * 4 + ScriptVariables::kCount * ScriptVariables::kNameSize;

// Offsets of the 13 blocks, in file order.
constexpr std::size_t kFieldName = 0;                                    // 64: the slot title
constexpr std::size_t kVariables = kFieldName + 64;                      // 20,400
constexpr std::size_t kRobotA = kVariables + kVariablesBytes;            // 496
constexpr std::size_t kRobotB = kRobotA + Robot::kByteSize;              // 496
constexpr std::size_t kWalkMascot = kRobotB + Robot::kByteSize;          // 4
constexpr std::size_t kInventory = kWalkMascot + 4;                      // 10,804
constexpr std::size_t kMapName = kInventory + Inventory::kByteSize;      // 64
constexpr std::size_t kTileX = kMapName + 64;                            // 4
constexpr std::size_t kTileY = kTileX + 4;                               // 4
constexpr std::size_t kDirection = kTileY + 4;                           // 4
constexpr std::size_t kMascot = kDirection + 4;                          // 4
constexpr std::size_t kStatusPicture = kMascot + 4;                      // 64
constexpr std::size_t kBattleMascot = kStatusPicture + 64;               // 4
constexpr std::size_t kFileSize = kBattleMascot + 4;

static_assert(kRobotA == 20464 && kInventory == 21460 && kMapName == 32264 &&
              kStatusPicture == 32344 && kFileSize == 32412);

// Every name ends by byte 63 when read back.
void writeBytes(const ScriptVariables& variables, uint8_t* out);
void readBytes(ScriptVariables& variables, const uint8_t* in);

}  // namespace savefile
