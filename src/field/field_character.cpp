/*
 * Moves and draws one field character from its tile position. startMove arms a step, and step()
 * advances it by speed pixels per call until x and y both land on tile multiples again;
 * walkCounter meanwhile drives the pose column. Walk-in and walk-out effects change only offsetY
 * and the stretch values, which upperRect and lowerRect add to the drawn rectangles. The sheet's
 * image handles are deleted here before each reload, so big must be set before setMascot chooses
 * the sheet size.
 */
#include "field/field_character.h"

#include <cstdio>
#include <string_view>

#include "app/int_math.h"
#include "app/sjis.h"
#include "field/camera.h"
#include "field/field_units.h"
#include "platform/kit.h"

namespace {

constexpr int kMaxMascot = 299;
// Step pose column by walk phase (walkCounter / 8): standing, left,
// standing, right.
constexpr int kWalkColumns[4] = {1, 0, 1, 2};

}  // namespace

void FieldCharacter::releaseFrames() {
    for (int& handle : frames) {
        KitDeleteImage(handle, 0);
    }
}

void FieldCharacter::reset() {
    releaseFrames();
    x = 0;
    y = 0;
    direction = 0;
    walkCounter = 0;
    moving = 0;
    visible = 0;
    big = 0;
    mascot = 0;
    stretchX = 0;
    stretchY = 0;
    offsetY = 0;
    effectPhase = 0;
    effectDone = 0;
    // Zeroed after deletion, so the array holds no handle that has already been deleted.
    for (int& handle : frames) {
        handle = 0;
    }
    sjis::copy(label, "");
}

void FieldCharacter::setTile(int tx, int ty) {
    tx = intmath::clamp(tx, 0, field::kGridSize - 1);
    ty = intmath::clamp(ty, 0, field::kGridSize - 1);
    x = tx * field::kTileSize;
    y = ty * field::kTileSize;
    moving = 0;
}

void FieldCharacter::getPosition(int& px, int& py) const {
    px = x;
    py = y;
}

void FieldCharacter::setDirection(int d) {
    d = intmath::clamp(d, 0, 3);
    direction = d;
}

void FieldCharacter::setVisible(const char* text) {
    if (text == nullptr) return;
    if (std::string_view(text) == "ON") {
        visible = 1;
    } else if (std::string_view(text) == "OFF") {
        visible = 0;
    }
}

void FieldCharacter::setBig(std::uint8_t value) { big = value; }

void FieldCharacter::setMascot(int n) {
    n = intmath::clamp(n, 0, kMaxMascot);
    loadSheet(n);
    mascot = n;
}

void FieldCharacter::loadSheet(int n) {
    releaseFrames();
    char path[64];
    if (big) {
        std::snprintf(path, sizeof path, "WcharaB%d.bmp", n);
        KitLoadImageTiles(path, kFrameCount, 3, 8, 48, 32, frames);
    } else {
        std::snprintf(path, sizeof path, "Wchara%d.bmp", n);
        KitLoadImageTiles(path, kFrameCount, 3, 8, 24, 16, frames);
    }
}

void FieldCharacter::setEventLabel(const char* text) { sjis::copy(label, text); }

void FieldCharacter::getEventLabel(char (&out)[kLabelSize]) const { sjis::copy(out, label); }

void FieldCharacter::startMove(int d, int newSpeed) {
    if (!visible) return;
    speed = newSpeed;
    // A direction is taken only on a tile boundary, so a step already under way cannot turn
    // halfway between tiles.
    if (x % field::kTileSize == 0 && y % field::kTileSize == 0) {
        moving = 1;
        direction = d;
    }
}

int FieldCharacter::step() {
    if (!moving) return 0;
    switch (direction) {
        // Landing is detected by exact tile multiples, so the speed has to divide the tile size
        // for a step to end.
        case 0: y = intmath::saturatingAdd(y, -speed); break;
        case 1: x = intmath::saturatingAdd(x, speed); break;
        case 2: y = intmath::saturatingAdd(y, speed); break;
        case 3: x = intmath::saturatingAdd(x, -speed); break;
        default: break;
    }
    // Wraps from 31 to 0: one walk cycle takes 32 calls.
    walkCounter = walkCounter >= 31 ? 0 : walkCounter + 1;
    if (x % field::kTileSize == 0 && y % field::kTileSize == 0) {
        moving = 0;
        return 0;
    }
    return 1;
}

void FieldCharacter::stopWalk() {
    // Phases 1 and 3 are stepping poses. Repeated calls advance the counter one count at a time
    // until it reaches a standing phase; for example, counter 10 moves on until 16, phase 2.
    const int phase = walkCounter / 8;
    if (phase == 1 || phase == 3) {
        walkCounter = walkCounter >= 31 ? 0 : walkCounter + 1;
    }
}

void FieldCharacter::startEffect(int kind) {
    effectPhase = 0;
    effectDone = 0;
    effect = kind;
    if (kind == kWalkIn) {
        // The walk-in starts 320 pixels up, 32 narrower and 16 taller.
        offsetY = -320;
        stretchX = -32;
        stretchY = 16;
    } else if (kind == kWalkOut) {
        // Only the height offset is reset, so the walk-out starts from whatever stretch the
        // character already has.
        offsetY = 0;
    }
}

void FieldCharacter::stepEffect() {
    if (effect == kWalkIn) {
        if (effectPhase == 0) {
            // Falling at 16 per call takes 20 calls to reach offset 0.
            offsetY += 16;
            if (offsetY >= 0) effectPhase = 1;  // dropped onto its tile
        } else if (effectPhase == 1) {
            // This phase takes 8 calls to bring stretchX from -32 to 0; stretchY goes from 16 to
            // -16, so the character lands wide and flat.
            stretchX += 4;
            stretchY -= 4;
            if (stretchX >= 0) effectPhase = 2;  // squashed
        } else if (effectPhase == 2) {
            // This phase takes 4 calls; stretchX is left at -16, so both stretches are zeroed when
            // the effect ends.
            stretchX -= 4;
            stretchY += 4;
            if (stretchY >= 0) {
                stretchX = 0;
                stretchY = 0;
                effectDone = 1;
            }
        }
    } else if (effect == kWalkOut) {
        if (effectPhase == 0) {
            // Starting from no stretch, the crouch takes 4 calls and ends with stretchX 16 and
            // stretchY -16.
            stretchX += 4;
            stretchY -= 4;
            if (stretchX >= 16) effectPhase = 1;  // crouched
        } else if (effectPhase == 1) {
            // The character rises 16 per call, so it takes 20 calls to reach -320. Meanwhile it
            // grows taller up to about 36 and narrower down to about -14.
            offsetY -= 16;
            if (stretchY <= 32) stretchY += 4;
            if (stretchX >= -8) stretchX -= 6;
            if (offsetY <= -320) effectDone = 1;
        }
    }
}

int FieldCharacter::walkColumn() const {
    // Guards a counter set outside 0..31 from reading past the column table.
    const int phase = intmath::clamp(walkCounter / 8, 0, 3);
    return kWalkColumns[phase];
}

// Direction d uses sheet row 2d, six cells per direction pair. Direction 2 with column 1 gives
// upper 13 and lower 16.
int FieldCharacter::upperFrame() const { return direction * 6 + walkColumn(); }

int FieldCharacter::lowerFrame() const { return direction * 6 + 3 + walkColumn(); }

FieldCharacter::Rect FieldCharacter::upperRect() const {
    const int scale = big ? 2 : 1;
    // The upper half sits one cell height above the tile, at twice the cell size. The stretch
    // stays centred: widening by 32 moves the left edge 16 to the left.
    Rect r{x - 8 * scale, y - 32 * scale, 48 * scale, 32 * scale};
    r.left += -stretchX / 2;
    r.width += stretchX;
    r.height += stretchY / 2;
    r.top += offsetY;
    return r;
}

FieldCharacter::Rect FieldCharacter::lowerRect() const {
    const int scale = big ? 2 : 1;
    Rect r{x - 8 * scale, y, 48 * scale, 32 * scale};
    r.left += -stretchX / 2;
    r.width += stretchX;
    r.height += stretchY / 2;
    // The upper half grows down by stretchY / 2, so the lower half starts that much lower and the
    // two halves stay joined.
    r.top += stretchY / 2 + offsetY;
    return r;
}

void FieldCharacter::drawHalf(const Camera& camera, const Rect& rect, int frame) const {
    // A hidden character, or a frame outside the sheet, draws nothing.
    if (!visible || frame < 0 || frame >= kFrameCount) return;
    int left = rect.left;
    int top = rect.top;
    // Off-screen halves are skipped; otherwise left and top become screen coordinates.
    if (!camera.rectToScreen(left, top, rect.width, rect.height)) return;
    KitDrawImageStretched(left, top, left + rect.width, top + rect.height, frames[frame], 1);
}

void FieldCharacter::drawLower(const Camera& camera) const { drawHalf(camera, lowerRect(), lowerFrame()); }

void FieldCharacter::drawUpper(const Camera& camera) const { drawHalf(camera, upperRect(), upperFrame()); }

void FieldCharacter::centreCamera(Camera& camera) const {
    // 304 and 224 are 16 short of the screen centre (320, 240): map point (x + 16, y + 16) lands
    // there, and a big character adds another 16 on each axis.
    camera.setPosition(x + 16 * big - 304, y + 16 * big - 224);
}
