#include <string>

#include "app/sjis.h"
#include "app/sound.h"
#include "field/world.h"
#include "platform/kit.h"

void World::loadMap(const char* name) {
    // The names are built at full length: a name too long for any file
    // simply fails to open, as a missing file does.
    const std::string base(name);
    const std::string mapFile = base + ".map";
    const std::string eventFile = base + ".eve";
    const std::string settingsFile = base + ".set";

    freeSoundSlots();
    resetSoundSlots();

    encounterRate = -1;
    encounterBonus = 0;
    stepCount = KitRandom(3);
    encounters.clear();
    choiceList.init();
    camera.reset();
    tileMap.clear();
    tileMap.load(mapFile.c_str(), camera);

    for (int k = 1; k < kCharacterCount; ++k) characters[k].reset();
    tileGrid.clear();
    pictures.clear();
    statusShown = 0;

    readMapSettings(settingsFile.c_str());

    for (int k = 0; k < kCharacterCount; ++k) tileGrid.setCharacter(&characters[k], k);

    mapScript.clear();
    mapScript.load(eventFile.c_str());

    methodStep = 0;
    sjis::copy(sceneName, "Walk");
    characters[0].centreCamera(camera);
    sjis::copy(mapName, base);
}
