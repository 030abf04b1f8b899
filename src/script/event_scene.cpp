// The scene "Event": one method of the current script per frame.
//
// For now the scene knows no command yet: it draws the field and returns
// to the walk at once (leaving the program counter on the event's line),
// so that touch and talk events leave the player walking.
#include "field/world.h"

void World::runMethod() {
    resetMethodStep();
    if (countdownState == 2) {
        returnToMapScript();
    } else {
        changeScene("Walk");
    }
    drawField();
}
