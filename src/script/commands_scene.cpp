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

bool isSoundSlot(int n) { return n >= 0 && n < kSoundSlotCount; }

}  // namespace

void World::cmdLoadPict() {
    drawField();
    const int n = numberParam(*this, 0);
    Text file;
    textParam(*this, file, 1);
    if (PictureLayer::isSlot(n)) {
        pictures.remove(n);
        pictures.load(n, file);
    }
    finishMethod(*this);
}

void World::cmdPictDel() {
    drawField();
    const int n = numberParam(*this, 0);
    if (PictureLayer::isSlot(n)) pictures.remove(n);
    finishMethod(*this);
}

void World::cmdPictPos() {
    drawField();
    const int n = numberParam(*this, 0);
    const int x = numberParam(*this, 1);
    const int y = numberParam(*this, 2);
    if (PictureLayer::isSlot(n)) pictures.setPosition(n, x, y);
    finishMethod(*this);
}

void World::cmdPictWorld() {
    drawField();
    const int n = numberParam(*this, 0);
    const int flag = numberParam(*this, 1);
    if (PictureLayer::isSlot(n)) pictures.setWorld(n, flag);
    finishMethod(*this);
}

void World::cmdPictVisible() {
    drawField();
    const int n = numberParam(*this, 0);
    const int flag = numberParam(*this, 1);
    if (PictureLayer::isSlot(n)) pictures.setVisible(n, flag != 0);
    finishMethod(*this);
}

void World::cmdPictSetVector() {
    drawField();
    const int n = numberParam(*this, 0);
    const int vx = numberParam(*this, 1);
    const int vy = numberParam(*this, 2);
    if (PictureLayer::isSlot(n)) pictures.setVector(n, vx, vy);
    finishMethod(*this);
}

void World::cmdPictMoveVector() {
    drawField();
    const int n = numberParam(*this, 0);
    const int flag = numberParam(*this, 1);
    if (PictureLayer::isSlot(n)) pictures.setMoving(n, flag != 0);
    finishMethod(*this);
}

void World::cmdPictAlpha() {
    drawField();
    const int n = numberParam(*this, 0);
    const int alpha = numberParam(*this, 1);
    if (PictureLayer::isSlot(n)) pictures.setAlpha(n, alpha);
    finishMethod(*this);
}

void World::cmdPictBright() {
    drawField();
    const int n = numberParam(*this, 0);
    const int r = numberParam(*this, 1);
    const int g = numberParam(*this, 2);
    const int b = numberParam(*this, 3);
    if (PictureLayer::isSlot(n)) pictures.setBright(n, r, g, b);
    finishMethod(*this);
}

void World::cmdStPict() {
    drawField();
    textParam(*this, statusPicture, 0);
    finishMethod(*this);
}

void World::cmdViewStatus() {
    drawField();
    statusX = screenOffsetParam(*this, 0);
    statusY = screenOffsetParam(*this, 1);
    statusShown = numberParam(*this, 2) != 0;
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
    fieldBgm.stop();
    fieldBgm.request(file, "r", true);
    fieldBgm.play();
    finishMethod(*this);
}

void World::cmdGameEnd() {
    // The normal shut-down: the kit closes audio and the window, and the
    // process ends with success.
    KitEnd();
    std::exit(0);
}
