#include "field/world.h"

void World::init() {}

void World::frame() {}

void World::load(const char*) {}
