// Fast: a map settings file run from memory on a new game's world, with no
// frame played after it. The game is built once, in a folder without files
// (the pictures, sounds and music an input names are not found). After
// each input the parts of the world that settings commands change are put
// back as a new game on a freshly loaded map has them, so that every input
// starts alike. Tile events are left: a reading only ever overwrites them,
// and clearing the grid would cost more than the reading.
#include <cstddef>
#include <cstdint>

#include "app/game.h"
#include "app/sound.h"
#include "field/screen_effect.h"
#include "fuzz_support.h"

namespace {

void resetWorld(World& w) {
    fuzz::newRun();
    freeSoundSlots();
    resetSoundSlots();
    w.variables.clear();
    w.inventory.init();
    w.robotA.init();
    w.robotB.init();
    w.currentRobot = &w.robotA;
    w.encounterRate = -1;
    w.encounters.clear();
    for (FieldCharacter& c : w.characters) c.reset();
    w.pictures.clear();
    w.lightOverlay.clear();
    static_cast<ScreenEffect&>(w.weather).reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::startBare([] {
        game.world.init();
        resetWorld(game.world);
    });
    game.world.readMapSettingsText(reinterpret_cast<const char*>(data), size);
    resetWorld(game.world);
    return 0;
}
