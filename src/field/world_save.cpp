// Save files "save%d.sv".
//
// Not written yet: saving writes nothing and loading leaves the new game
// as World::init built it.
#include "field/world.h"

void World::save(const char*) {}

void World::load(const char*) {}
