// Event commands that dress the field: script pictures, the status panel,
// the light tint, the rain, event sounds, the field music, and the end of
// the game.
#include <cstdlib>
#include <cstring>

#include "app/sound.h"
#include "field/world.h"
#include "platform/kit.h"
#include "script/command_support.h"

using namespace script;

namespace {

// Bounds for loadwv and playwv: a slot outside 0..kSoundSlotCount-1 does nothing.
bool isSoundSlot(int n) { return n >= 0 && n < kSoundSlotCount; }

// The picture commands: the slot in param 0 (one of 0..299), then `count`
// numbers.
void pictureCommand(World& world, int count, IndexedChange change) {
    indexedCommand(world, count, PictureLayer::isSlot, change);
}

}  // namespace

void World::cmdLoadPict() {
    pictureCommand(*this, 0, [](World& w, int n, const int*) {
        Text file;
        textParam(w, file, 1);
        // The slot's old picture is removed first, so loading into a used slot replaces it.
        w.pictures.remove(n);
        w.pictures.load(n, file);
    });
}

void World::cmdPictDel() {
    pictureCommand(*this, 0, [](World& w, int n, const int*) { w.pictures.remove(n); });
}

void World::cmdPictPos() {
    pictureCommand(*this, 2, [](World& w, int n, const int* v) { w.pictures.setPosition(n, v[0], v[1]); });
}

void World::cmdPictWorld() {
    pictureCommand(*this, 1, [](World& w, int n, const int* v) { w.pictures.setWorld(n, v[0]); });
}

void World::cmdPictVisible() {
    // Any nonzero number shows the picture.
    pictureCommand(*this, 1, [](World& w, int n, const int* v) { w.pictures.setVisible(n, v[0] != 0); });
}

void World::cmdPictSetVector() {
    pictureCommand(*this, 2, [](World& w, int n, const int* v) { w.pictures.setVector(n, v[0], v[1]); });
}

void World::cmdPictMoveVector() {
    pictureCommand(*this, 1, [](World& w, int n, const int* v) { w.pictures.setMoving(n, v[0] != 0); });
}

void World::cmdPictAlpha() {
    pictureCommand(*this, 1, [](World& w, int n, const int* v) { w.pictures.setAlpha(n, v[0]); });
}

void World::cmdPictBright() {
    pictureCommand(*this, 3, [](World& w, int n, const int* v) { w.pictures.setBright(n, v[0], v[1], v[2]); });
}

void World::cmdStPict() {
    drawField();
    // Only the file name is stored here. viewStatus is what loads it, so stPict has to run before
    // viewStatus for the picture to change.
    textParam(*this, statusPicture, 0);
    finishMethod(*this);
}

void World::cmdViewStatus() {
    drawField();
    statusX = screenOffsetParam(*this, 0);
    statusY = screenOffsetParam(*this, 1);
    statusShown = numberParam(*this, 2) != 0;
    // The previous handle is freed before the new image loads, so repeated viewStatus calls keep a
    // single image.
    KitDeleteImage(statusPictureHandle, 0);
    statusPictureHandle = KitLoadImage(statusPicture);
    finishMethod(*this);
}

void World::cmdLight() {
    drawField();
    const int r = numberParam(*this, 0);
    const int g = numberParam(*this, 1);
    const int b = numberParam(*this, 2);
    const int alpha = numberParam(*this, 3);
    lightOverlay.set(r, g, b, alpha);
    finishMethod(*this);
}

void World::cmdRain() {
    drawField();
    // All five settings are written before start() is called.
    weather.settings.count = numberParam(*this, 0);
    weather.settings.dx = numberParam(*this, 1);
    weather.settings.dy = numberParam(*this, 2);
    weather.settings.maxAge = numberParam(*this, 3);
    weather.settings.length = numberParam(*this, 4);
    ScreenEffect& effect = weather;
    effect.start();
    finishMethod(*this);
}

void World::cmdRainStop() {
    drawField();
    ScreenEffect& effect = weather;
    effect.stop();
    finishMethod(*this);
}

void World::cmdLoadwv() {
    drawField();
    int n = numberParam(*this, 0);
    Text file;
    textParam(*this, file, 1);
    // A negative slot becomes slot 0, so loadwv with -5 loads into slot 0. playwv has no such step
    // and ignores a negative slot.
    if (n < 0) n = 0;
    if (isSoundSlot(n)) loadSoundSlot(file, n);
    finishMethod(*this);
}

void World::cmdPlaywv() {
    drawField();
    const int n = numberParam(*this, 0);
    Text mode;
    textParam(*this, mode, 1);
    if (isSoundSlot(n)) {
        // A mode other than "normal" or "wait" plays nothing but still finishes the method.
        if (std::strcmp(mode, "normal") == 0) {
            KitPlaySound(getSoundSlot(n), 1, 1);
        } else if (std::strcmp(mode, "wait") == 0) {
            // Holds the game until the sound has ended; the kit keeps
            // handling the window meanwhile.
            KitPlaySound(getSoundSlot(n), 0, 1);
        }
    }
    finishMethod(*this);
}

void World::cmdPlayBGM() {
    drawField();
    Text file;
    textParam(*this, file, 0);
    // The music playing now is stopped first, so the requested file takes its place.
    fieldBgm.stop();
    fieldBgm.request(file, "r", true);
    fieldBgm.play();
    finishMethod(*this);
}

void World::cmdGameEnd() {
    // The normal shut-down: the kit closes audio and the window, and the
    // process ends with success.
    KitEnd();
    // exit does not return, so this method is never finished.
    std::exit(0);
}
