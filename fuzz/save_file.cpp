// A save file "save0.sv", loaded from the title screen's list as the player
// loads it (Continue, then the first slot), then a few frames of the loaded
// game: walking, the field menu with the status, items and weapons.
#include <cstddef>
#include <cstdint>

#include "app/game.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start();
    fuzz::newRun();
    fuzz::writeFile("save0.sv", data, size);
    game.init();
    fuzz::playFrames(".d.z.z..x.z..x.d.z.d.x.d.z.d.z.x.x..r.l.");
    fuzz::resetFolder();
    return 0;
}
