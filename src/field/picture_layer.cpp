/*
 * Keeps the picture slots as parallel arrays indexed by slot number, filled by the setters and
 * drawn in three depth bands. Each drawn frame, drawOne calls advance to move a slot by its vector
 * and wrap it around the map. The position from before the wrap goes through the camera for world
 * pictures. Blend and brightness are set only when they differ from full, and are reset
 * afterwards. Positions are computed in long long and saturated back to int.
 */
#include "field/picture_layer.h"

#include "app/int_math.h"
#include "field/camera.h"
#include "field/field_units.h"
#include "field/tile_map.h"
#include "platform/kit.h"

namespace {

// Slots per depth band; drawBack, drawMiddle and drawFront start at 0, 100 and 200.
constexpr int kBandSize = 100;
// Full alpha and full brightness: a slot at these values draws without changing blend or
// brightness state.
constexpr int kFull = 255;

}  // namespace

void PictureLayer::init() {
    for (int s = 0; s < kSlotCount; ++s) {
        image[s] = 0;
        tileX[s] = 0;
        tileY[s] = 0;
        world[s] = 0;
        visible[s] = 0;
        vectorX[s] = 0;
        vectorY[s] = 0;
        offsetX[s] = 0;
        offsetY[s] = 0;
        moving[s] = 0;
        width[s] = 0;
        height[s] = 0;
        // New slots start opaque and untinted, so drawOne skips both the blend and the brightness
        // calls.
        alpha[s] = kFull;
        brightRed[s] = kFull;
        brightGreen[s] = kFull;
        brightBlue[s] = kFull;
    }
}

void PictureLayer::clear() {
    for (int s = 0; s < kSlotCount; ++s) {
        KitDeleteImage(image[s], 0);
    }
    // init() zeroes every handle after the deletes and returns all settings to their defaults.
    init();
}

void PictureLayer::load(int s, const char* file) {
    if (!isSlot(s)) return;
    image[s] = KitLoadImage(file);
    // On a failed load image[s] holds -1, and width and height keep their previous values.
    if (image[s] != -1) {
        KitGetImageSize(image[s], &width[s], &height[s]);
    }
}

void PictureLayer::remove(int s) {
    if (!isSlot(s)) return;
    KitDeleteImage(image[s], 0);
    image[s] = 0;  // forgotten, so that it is never released twice
}

void PictureLayer::setPosition(int s, int tx, int ty) {
    if (!isSlot(s)) return;
    tileX[s] = tx;
    tileY[s] = ty;
    // Resetting the offset puts the picture exactly on the new anchor and drops any movement it
    // had built up.
    offsetX[s] = 0;
    offsetY[s] = 0;
}

void PictureLayer::setWorld(int s, int w) {
    if (isSlot(s)) world[s] = w;
}

void PictureLayer::setVisible(int s, std::uint8_t v) {
    if (isSlot(s)) visible[s] = v;
}

void PictureLayer::setVector(int s, int vx, int vy) {
    if (!isSlot(s)) return;
    vectorX[s] = vx;
    vectorY[s] = vy;
}

void PictureLayer::setMoving(int s, std::uint8_t m) {
    if (isSlot(s)) moving[s] = m;
}

void PictureLayer::setAlpha(int s, int a) {
    if (isSlot(s)) alpha[s] = a;
}

void PictureLayer::setBright(int s, int r, int g, int b) {
    if (!isSlot(s)) return;
    brightRed[s] = r;
    brightGreen[s] = g;
    brightBlue[s] = b;
}

int PictureLayer::positionX(int s) const {
    // Example: tileX 3 and offsetX -10 give 3 * 32 - 10 = 86; the long long product cannot
    // overflow before saturate clamps it to int.
    return isSlot(s) ? intmath::saturate(static_cast<long long>(tileX[s]) * field::kTileSize + offsetX[s]) : 0;
}

int PictureLayer::positionY(int s) const {
    return isSlot(s) ? intmath::saturate(static_cast<long long>(tileY[s]) * field::kTileSize + offsetY[s]) : 0;
}

void PictureLayer::advance(int s, int mapWidth, int mapHeight, int& px, int& py) {
    if (!isSlot(s)) return;
    if (moving[s]) {
        // Saturating adds keep long-running movement from overflowing the offset.
        offsetX[s] = intmath::saturatingAdd(offsetX[s], vectorX[s]);
        offsetY[s] = intmath::saturatingAdd(offsetY[s], vectorY[s]);
    }
    px = positionX(s);
    py = positionY(s);
    // A picture that leaves the map comes back beyond the opposite edge. The
    // period counts the anchor in tiles, not pixels, as it always has.
    const long long periodX = static_cast<long long>(mapWidth) + width[s] - tileX[s];
    // Example: mapWidth 640, width 64, tileX 2 give periodX 702; at px 650 the offset drops from
    // 586 to -116, so the next position is -52, just past the left edge.
    if (px > mapWidth) {
        offsetX[s] = intmath::saturate(offsetX[s] - periodX);
    } else if (static_cast<long long>(px) + width[s] < 0) {
        offsetX[s] = intmath::saturate(offsetX[s] + periodX);
    }
    const long long periodY = static_cast<long long>(mapHeight) + height[s] - tileY[s];
    if (py > mapHeight) {
        offsetY[s] = intmath::saturate(offsetY[s] - periodY);
    } else if (static_cast<long long>(py) + height[s] < 0) {
        offsetY[s] = intmath::saturate(offsetY[s] + periodY);
    }
}

void PictureLayer::drawOne(int s, const Camera& camera, const TileMap& map) {
    if (!isSlot(s)) return;
    int px = 0;
    int py = 0;
    advance(s, map.pixelWidth(), map.pixelHeight(), px, py);
    if (world[s] == 1) {
        // Only world pictures are converted; the others keep the map-independent position as
        // screen pixels.
        camera.toScreen(px, py);
    }
    // Hidden pictures still move and wrap, because advance ran before this check.
    if (!visible[s]) return;
    const bool blended = alpha[s] != kFull;
    const bool tinted = brightRed[s] != kFull || brightGreen[s] != kFull || brightBlue[s] != kFull;
    if (blended) KitSetBlendMode(1, alpha[s]);
    if (tinted) KitSetDrawBrightness(brightRed[s], brightGreen[s], brightBlue[s]);
    KitDrawImagePart(px, py, 0, 0, width[s], height[s], image[s], 1, 0);
    // Only the state that was changed is reset, so later drawing is unaffected.
    if (tinted) KitSetDrawBrightness(kFull, kFull, kFull);
    if (blended) KitSetBlendMode(0, alpha[s]);
}

void PictureLayer::drawBand(int first, const Camera& camera, const TileMap& map) {
    // Within a band, higher slot numbers are drawn later and cover lower ones.
    for (int s = first; s < first + kBandSize; ++s) {
        drawOne(s, camera, map);
    }
}

void PictureLayer::drawBack(const Camera& camera, const TileMap& map) { drawBand(0, camera, map); }

void PictureLayer::drawMiddle(const Camera& camera, const TileMap& map) { drawBand(100, camera, map); }

void PictureLayer::drawFront(const Camera& camera, const TileMap& map) { drawBand(200, camera, map); }
