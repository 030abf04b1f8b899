// Event commands on the field: touch events on tiles, characters (placed,
// turned, walked, called in and sent away), the map change behind a fade,
// and the camera shake.
#include <cstdint>

#include "field/world.h"
#include "app/int_math.h"
#include "script/command_support.h"

using namespace script;

namespace {

// A tile a walking character may enter: inside the tables, no wall, and
// nobody else standing there.
bool isFree(World& world, int x, int y, int self) {
    if (!field::insideGrid(x, y)) return false;
    if (world.tileMap.isWall(x, y)) return false;
    const int who = world.tileGrid.characterAt(x, y);
    return who == -1 || who == self;
}

// The tiles a character enters when it steps one tile in direction dr from
// its top-left tile (tx, ty): one for a small character, two for a big one.
int leadingEdge(int tx, int ty, int dr, bool big, int (&cells)[2][2]) {
    const int size = big ? 2 : 1;
    for (int i = 0; i < size; ++i) {
        int cx = tx;
        int cy = ty;
        switch (dr) {
            case 0: cx = tx + i; cy = ty - 1; break;
            case 1: cx = tx + size; cy = ty + i; break;
            case 2: cx = tx + i; cy = ty + size; break;
            default: cx = tx - 1; cy = ty + i; break;
        }
        cells[i][0] = cx;
        cells[i][1] = cy;
    }
    return size;
}

// The commands on one character: its id in param 0 (one of 0..63), then
// `count` numbers.
void characterCommand(World& world, int count, IndexedChange change) {
    indexedCommand(world, count, isCharacterId, change);
}

// "callch" and "escapech": in step 0 the character is shown and its walk-in
// or walk-out starts; from then on the effect runs a step a frame. True in
// the frame in which it is done.
bool runWalkEffect(World& world, FieldCharacter& c, int effect) {
    if (world.methodStep == 0) {
        c.setVisible("ON");
        c.startEffect(effect);
        world.methodStep = 1;
        return false;
    }
    c.stepEffect();
    return c.isEffectDone() != 0;
}

}  // namespace

void World::cmdSette() {
    drawField();
    const int x = intmath::clamp(numberParam(*this, 0), 0, field::kGridSize - 1);
    const int y = intmath::clamp(numberParam(*this, 1), 0, field::kGridSize - 1);
    Text label;
    textParam(*this, label, 2);
    tileGrid.setTileEvent(x, y, label);
    finishMethod(*this);
}

void World::cmdDelte() {
    drawField();
    const int x = intmath::clamp(numberParam(*this, 0), 0, field::kGridSize - 1);
    const int y = intmath::clamp(numberParam(*this, 1), 0, field::kGridSize - 1);
    tileGrid.setTileEvent(x, y, "");
    finishMethod(*this);
}

void World::cmdSetce() {
    characterCommand(*this, 0, [](World& w, int id, const int*) {
        Text label;
        textParam(w, label, 1);
        w.characters[id].setEventLabel(label);
    });
}

void World::cmdDelce() {
    characterCommand(*this, 0, [](World& w, int id, const int*) { w.characters[id].setEventLabel(""); });
}

void World::cmdSetch() {
    characterCommand(*this, 4, [](World& w, int id, const int* v) {
        FieldCharacter& c = w.characters[id];
        c.setVisible("ON");
        c.setTile(v[0], v[1]);
        c.setDirection(v[2]);
        c.setMascot(v[3]);
    });
}

void World::cmdDelch() {
    characterCommand(*this, 0, [](World& w, int id, const int*) { w.characters[id].setVisible("OFF"); });
}

void World::cmdSetdr() {
    characterCommand(*this, 1, [](World& w, int id, const int* v) { w.characters[id].setDirection(v[0]); });
}

void World::cmdSetmascot() {
    characterCommand(*this, 1, [](World& w, int id, const int* v) { w.characters[id].setMascot(v[0]); });
}

void World::cmdMvch() {
    drawField();
    const int id = intmath::clamp(numberParam(*this, 0), -1, kCharacterCount - 1);
    if (methodStep == 0) {
        const int dr = intmath::clamp(numberParam(*this, 1), 0, 3);
        const int force = numberParam(*this, 2);
        if (id == -1) {
            finishMethod(*this);
            return;
        }
        FieldCharacter& c = characters[id];
        int px = 0;
        int py = 0;
        c.getPosition(px, py);
        int cells[2][2];
        const int count = leadingEdge(px / field::kTileSize, py / field::kTileSize, dr, c.isBig() != 0, cells);
        bool allowed = true;
        for (int i = 0; i < count; ++i) {
            const int x = cells[i][0];
            const int y = cells[i][1];
            // Forced steps go through walls and characters, but never off
            // the map's tables.
            const bool ok = force == 1 ? field::insideGrid(x, y) : isFree(*this, x, y, id);
            if (!ok) allowed = false;
        }
        if (allowed) {
            stat = 1;
            c.startMove(dr, 4);
            methodStep = 1;
        } else {
            stat = 0;
            finishMethod(*this);
        }
        return;
    }
    if (id == -1) {
        finishMethod(*this);
        return;
    }
    FieldCharacter& c = characters[id];
    const int still = c.step() == 0;
    if (id == 0) c.centreCamera(camera);
    if (still) finishMethod(*this);
}

void World::cmdCallch() {
    drawField();
    const int id = numberParam(*this, 0);
    const int x = numberParam(*this, 1);
    const int y = numberParam(*this, 2);
    if (!isCharacterId(id)) {
        finishMethod(*this);
        return;
    }
    FieldCharacter& c = characters[id];
    if (methodStep == 0) c.setTile(x, y);
    if (runWalkEffect(*this, c, FieldCharacter::kWalkIn)) finishMethod(*this);
}

void World::cmdEscapech() {
    drawField();
    const int id = numberParam(*this, 0);
    if (!isCharacterId(id)) {
        finishMethod(*this);
        return;
    }
    FieldCharacter& c = characters[id];
    if (runWalkEffect(*this, c, FieldCharacter::kWalkOut)) {
        c.setVisible("OFF");
        finishMethod(*this);
    }
}

void World::cmdMv() {
    drawField();
    fade.draw();
    if (methodStep == 0) {
        fade.start();
        methodStep = 1;
        return;
    }
    if (methodStep == 1) {
        fade.step();
        if (fade.isDone()) methodStep = 2;
        return;
    }
    Text map;
    Text xText;
    Text yText;
    Text drText;
    textParam(*this, map, 0);
    textParam(*this, xText, 1);
    textParam(*this, yText, 2);
    textParam(*this, drText, 3);
    tileGrid.clearAllDone();
    loadMap(map);
    // Evaluated after the load, so that the new map's settings count.
    const int x = evalValue(xText);
    const int y = evalValue(yText);
    const int dr = evalValue(drText);
    FieldCharacter& player = characters[0];
    player.setVisible("ON");
    player.setTile(x, y);
    player.setDirection(dr);
    player.centreCamera(camera);
    finishMethod(*this);
    fade.reset();
    leaveEvent(*this);
}

void World::cmdShake() {
    drawField();
    const int t = numberParam(*this, 0);
    const int dx = numberParam(*this, 1);
    const int dy = numberParam(*this, 2);
    // A duration of 0 or less has nothing to shake.
    const std::int64_t f = methodStep;
    const std::int64_t length = t;
    if (t <= 0 || f >= 4 * length) {
        finishMethod(*this);
        return;
    }
    if (f < length || f >= 3 * length) {
        camera.moveBy(dx, dy);
    } else {
        camera.moveBy(intmath::wrappingNegate(dx), intmath::wrappingNegate(dy));
    }
    ++methodStep;
}

void World::cmdRobocall() {
    drawField();
    (void)decimalParam(*this, 0);
    finishMethod(*this);
}
