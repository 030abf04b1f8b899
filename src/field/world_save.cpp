// Save files "save%d.sv": World::save writes the game's lasting state as the
// 13 blocks of field/save_file.h, World::load reads them back on top of a new
// game and rebuilds the field on the saved map.
#include <cstdio>
#include <vector>

#include "app/int_math.h"
#include "field/save_file.h"
#include "field/world.h"
#include "platform/kit.h"
#include "robots/byte_io.h"

namespace {

// Numbers that the game uses as table indexes are kept inside their tables
// however a file was damaged: hand weapons and the equipped weapon (300
// weapons) and the motion numbers (300 motions). Part slots are already
// read as -1 when outside 0..299.
void keepIndexesInRange(Robot& robot) {
    robot.bom = intmath::clamp(robot.bom, 0, 299);
    robot.startAnime = intmath::clamp(robot.startAnime, 0, 299);
    robot.victoryAnime = intmath::clamp(robot.victoryAnime, 0, 299);
    robot.myTurnAni = intmath::clamp(robot.myTurnAni, 0, 299);
    robot.setHandWeapon(0, robot.rightWeapon);
    robot.setHandWeapon(1, robot.leftWeapon);
    robot.base.weapon = intmath::clamp(robot.base.weapon, 0, 299);
    robot.change.weapon = intmath::clamp(robot.change.weapon, 0, 299);
}

}  // namespace

bool World::save(const char* fileName) {
    using namespace savefile;
    const FieldCharacter& player = characters[0];
    int px = 0;
    int py = 0;
    player.getPosition(px, py);

    std::vector<uint8_t> bytes(kFileSize, 0);
    uint8_t* out = bytes.data();
    byteio::putText(out + kFieldName, fieldName);
    writeBytes(variables, out + kVariables);
    ::writeBytes(robotA, out + kRobotA);
    ::writeBytes(robotB, out + kRobotB);
    byteio::putInt32(out + kWalkMascot, walkMascot);
    ::writeBytes(inventory, out + kInventory);
    byteio::putText(out + kMapName, mapName);
    // A player caught between two tiles is saved on the tile its pixel
    // position truncates to.
    byteio::putInt32(out + kTileX, px / field::kTileSize);
    byteio::putInt32(out + kTileY, py / field::kTileSize);
    byteio::putInt32(out + kDirection, player.getDirection());
    byteio::putInt32(out + kMascot, player.getMascot());
    byteio::putText(out + kStatusPicture, statusPicture);
    byteio::putInt32(out + kBattleMascot, battleMascot);

    // Written beside the old save and renamed over it, so a failed write
    // never destroys the slot's previous game.
    return KitWriteFileReplacing(fileName, out, bytes.size()) == 0;
}

bool World::load(const char* fileName) {
    using namespace savefile;
    FILE* file = KitOpenFile(fileName, "rb");
    if (file == nullptr) return false;
    std::vector<uint8_t> bytes(kFileSize, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // A file too short to hold every block is refused whole, before anything
    // changes: the new game stays as it was built.
    if (got != bytes.size()) return false;

    const uint8_t* in = bytes.data();
    byteio::getText(fieldName, in + kFieldName);
    readBytes(variables, in + kVariables);
    ::readBytes(robotA, in + kRobotA);
    ::readBytes(robotB, in + kRobotB);
    keepIndexesInRange(robotA);
    keepIndexesInRange(robotB);
    walkMascot = byteio::getInt32(in + kWalkMascot);
    ::readBytes(inventory, in + kInventory);
    byteio::getText(mapName, in + kMapName);
    const int tileX = byteio::getInt32(in + kTileX);
    const int tileY = byteio::getInt32(in + kTileY);
    const int direction = byteio::getInt32(in + kDirection);
    const int mascot = byteio::getInt32(in + kMascot);
    byteio::getText(statusPicture, in + kStatusPicture);
    battleMascot = byteio::getInt32(in + kBattleMascot);

    // The map's settings file runs over the loaded values.
    loadMap(mapName);
    // setTile, setDirection and setMascot keep their values in range.
    characters[0].setTile(tileX, tileY);
    characters[0].setDirection(direction);
    characters[0].setMascot(mascot);
    battle.setPlayerMascot(battleMascot);
    currentRobot = &robotA;
    return true;
}
