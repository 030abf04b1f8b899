// How an event chooses its script, and how a countdown's event gives the
// field back to the map's own script.
#include "field/world.h"

void World::selectScriptForLabel(const char* label) {
    currentScript = label[0] == '*' ? &commonScript : &mapScript;
}

void World::returnToMapScript() {
    currentScript = &mapScript;
    countdownState = 0;
    changeScene("Walk");
}

void World::resetMethodStep() { methodStep = 0; }
