/*
 * Loads a sprite's sheet into square cell images and draws the current cell at twice cell size,
 * centred on its position. loadSheet first loads the whole sheet only to measure it, then reloads
 * it as tiles. halfWidth and halfHeight both take the cell side. setCell and setMirror clamp their
 * input, and draw mirrors the cell by swapping the edge order.
 */
#include "battle/mascot_sprite.h"

#include <cstdio>

#include "platform/kit.h"
#include "app/int_math.h"

void MascotSprite::init() {
    x = 0;
    y = 0;
    halfWidth = 0;
    halfHeight = 0;
    mirror = 0;
    cell = 0;
    for (int& handle : cells) handle = 0;
}

void MascotSprite::releaseCells() {
    for (int& handle : cells) {
        KitDeleteImage(handle, 0);
        handle = 0;
    }
}

void MascotSprite::loadSheet(int n) {
    releaseCells();
    char file[64];
    std::snprintf(file, sizeof file, "Bmascot%d.bmp", n);
    int measure = KitLoadImage(file);
    // The old cells were already released above, so a missing sheet leaves every handle 0 and the
    // old sizes in place.
    if (measure == -1) return;
    int w = 0;
    int h = 0;
    KitGetImageSize(measure, &w, &h);
    KitDeleteImage(measure, 0);
    if (h <= 0) return;
    halfWidth = h;
    halfHeight = h;
    // A 640x32 sheet gives 20 cells of 32x32, each drawn as 64x64.
    int count = w / h;
    if (count > kMaxCells) count = kMaxCells;
    if (count <= 0) return;
    KitLoadImageTiles(file, count, count, 1, h, h, cells);
}

void MascotSprite::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void MascotSprite::setMirror(int m) {
    m = intmath::clamp(m, 0, 1);
    mirror = m;
}

void MascotSprite::setCell(int i) {
    i = intmath::clamp(i, -1, kMaxCells - 1);
    cell = i;
}

void MascotSprite::draw() const {
    if (cell < 0 || cell >= kMaxCells) return;
    // Positions come from motion data: the edges stop at the int range.
    int left = intmath::saturatingAdd(x, intmath::saturatingNegate(halfWidth));
    int right = intmath::saturatingAdd(x, halfWidth);
    int top = intmath::saturatingAdd(y, intmath::saturatingNegate(halfHeight));
    int bottom = intmath::saturatingAdd(y, halfHeight);
    if (mirror == 0)
        KitDrawImageStretched(left, top, right, bottom, cells[cell], 1);
    else
        KitDrawImageStretched(right, top, left, bottom, cells[cell], 1);
}

void MascotSprite::position(int& outX, int& outY) const {
    outX = x;
    outY = y;
}

void MascotSprite::drawnSize(int& w, int& h) const {
    w = 2 * halfWidth;
    h = 2 * halfHeight;
}
