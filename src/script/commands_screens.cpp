// The field screens an event opens: the save-slot screen ("save") and the
// maintenance screen ("maint"). Until those screens exist, both close at
// once as if cancelled, leaving 0 in stat.
#include "field/world.h"
#include "script/command_support.h"

using namespace script;

void World::cmdSave() {
    drawField();
    stat = 0;
    finishMethod(*this);
}

void World::cmdMaint() {
    drawField();
    stat = 0;
    finishMethod(*this);
}
