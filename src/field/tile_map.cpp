/*
 * Holds a map's two chip layers and the chip images of its tileset. load reads the tileset number,
 * the size and the layers from a map file. The draw passes put the lower layer and the low upper
 * chips before the characters and the high upper chips after them. isWall judges walkability from
 * the lower layer alone.
 */
#include "field/tile_map.h"

#include <cstdio>
#include <cstring>

#include "app/int_math.h"
#include "field/camera.h"
#include "field/map_file.h"
#include "platform/kit.h"
#include "robots/token_reader.h"

namespace {

constexpr int kChipSheetColumns = 10;
constexpr int kChipSheetRows = 10;
constexpr int kChipPixels = 16;
// Upper chips up to this number are drawn under the characters.
constexpr int kLastBeneathChip = 49;

}  // namespace

void TileMap::clear() {
    std::memset(lower, 0, sizeof lower);
    std::memset(upper, 0, sizeof upper);
    // The old handles are released before loadChips overwrites the arrays, or those images could
    // no longer be reached.
    freeChips();
    tileset = 0;
    loadChips(0);
    width = 0;
    height = 0;
}

void TileMap::load(const char* path, Camera& camera) {
    TokenReader in;
    if (!in.openFile(path)) {
        return;
    }
    MapFile map(in);
    int Lnowchipno = 0;
    // The sheets are reloaded only when the number differs; a number that fails to read keeps the
    // current tileset.
    if (map.readNumber(Lnowchipno) && Lnowchipno != tileset) {
        tileset = Lnowchipno;
        freeChips();
        loadChips(tileset);
    }
    // A size that fails to read stays 0 and the clamp raises it to the minimum: width 0 becomes
    // 20, and width 250 becomes 200.
    width = 0;
    height = 0;
    map.readNumber(width);
    map.readNumber(height);
    width = intmath::clamp(width, 20, 200);
    height = intmath::clamp(height, 15, 150);
    camera.setMapSize(width * field::kTileSize, height * field::kTileSize);
    map.readLayer(lower, width, height);
    map.readLayer(upper, width, height);
}

bool TileMap::isCellOnScreen(int sx, int sy) {
    // Allowing 64 pixels left of and above the screen keeps cells that are only partly visible.
    return sx >= -64 && sx < field::kScreenWidth && sy >= -64 && sy < field::kScreenHeight;
}

void TileMap::drawLayer(const Camera& camera,
                        const int (&layer)[field::kGridSize][field::kGridSize],
                        const int (&chips)[kChipCount], UpperPass pass) const {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int chip = layer[y][x];
            // A negative upper chip passes the Beneath test and is then dropped by the range
            // check.
            if (pass == UpperPass::Beneath && chip > kLastBeneathChip) continue;
            if (pass == UpperPass::Above && chip <= kLastBeneathChip) continue;
            if (chip < 0 || chip >= kChipCount) continue;  // no image for it
            int sx = x * field::kTileSize;
            int sy = y * field::kTileSize;
            camera.toScreen(sx, sy);
            if (!isCellOnScreen(sx, sy)) continue;
            KitDrawImageStretched(sx, sy, sx + field::kTileSize, sy + field::kTileSize, chips[chip], 1);
        }
    }
}

void TileMap::drawBeneath(const Camera& camera) const {
    drawLayer(camera, lower, lowerChips, UpperPass::All);
    drawLayer(camera, upper, upperChips, UpperPass::Beneath);
}

void TileMap::drawAbove(const Camera& camera) const {
    drawLayer(camera, upper, upperChips, UpperPass::Above);
}

int TileMap::isWall(int x, int y) const {
    if (!field::insideGrid(x, y)) {
        return 1;
    }
    const int chip = lower[y][x];
    // For example, chip 49 is ground, while chip 50 and chip -1 are walls.
    return (chip < 0 || chip > kLastBeneathChip) ? 1 : 0;
}

void TileMap::loadChips(int n) {
    char path[64];
    std::snprintf(path, sizeof path, "mapunder%d.bmp", n);
    KitLoadImageTiles(path, kChipCount, kChipSheetColumns, kChipSheetRows, kChipPixels, kChipPixels,
                      lowerChips);
    std::snprintf(path, sizeof path, "mapup%d.bmp", n);
    KitLoadImageTiles(path, kChipCount, kChipSheetColumns, kChipSheetRows, kChipPixels, kChipPixels,
                      upperChips);
}

void TileMap::freeChips() {
    for (int i = 0; i < kChipCount; ++i) {
        KitDeleteImage(lowerChips[i], 0);
        KitDeleteImage(upperChips[i], 0);
    }
}
