// Fast: a save file "save0.sv" decoded from memory block by block, with the
// decoders and in the order that loading a save uses (field/save_file.h): a
// file shorter than the 13 blocks is refused whole, bytes after them are
// not read. What loading does after decoding (keeping indexes in their
// tables, loading the saved map, placing the hero) is the save_file
// target's, which plays the loaded game.
#include <cstddef>
#include <cstdint>

#include "field/save_file.h"
#include "robots/byte_io.h"

namespace {

struct Save {
    char fieldName[64];
    ScriptVariables variables;
    Robot robotA;
    Robot robotB;
    Inventory inventory;
    char mapName[64];
    char statusPicture[64];
    int numbers[6];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace savefile;
    if (size < kFileSize) return -1;  // refused before anything is read: not worth keeping
    static Save* const save = new Save();  // 32 KB
    byteio::getText(save->fieldName, data + kFieldName);
    readBytes(save->variables, data + kVariables);
    ::readBytes(save->robotA, data + kRobotA);
    ::readBytes(save->robotB, data + kRobotB);
    save->numbers[0] = byteio::getInt32(data + kWalkMascot);
    ::readBytes(save->inventory, data + kInventory);
    byteio::getText(save->mapName, data + kMapName);
    save->numbers[1] = byteio::getInt32(data + kTileX);
    save->numbers[2] = byteio::getInt32(data + kTileY);
    save->numbers[3] = byteio::getInt32(data + kDirection);
    save->numbers[4] = byteio::getInt32(data + kMascot);
    byteio::getText(save->statusPicture, data + kStatusPicture);
    save->numbers[5] = byteio::getInt32(data + kBattleMascot);
    return 0;
}
