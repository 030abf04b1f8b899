// The robot's status panel drawn on the field.
//
// Nothing is drawn yet; the panel comes with the field menu's screens.
#include "field/world.h"

void World::drawStatusPanel(int, int) {}
