// The ground of the current map: two layers of chip numbers, one cell per
// 32 x 32 tile, and the chip images of the map's tileset.
//
// Lower layer: chips 0..49 are walkable ground, 50..99 are drawn walls, and
// a negative chip is a wall that draws nothing. Upper layer: chips 0..49 are
// drawn under the characters, 50..99 over them. A chip number outside 0..99
// has no image and draws nothing.
#pragma once

#include "field/field_units.h"

class Camera;

class TileMap {
public:
    static constexpr int kChipCount = 100;

    int tileset;  // number of the chip sheets in use
    int width;    // in tiles, 20..200 after a load
    int height;   // in tiles, 15..150 after a load
    int lower[field::kGridSize][field::kGridSize];  // [y][x]
    int upper[field::kGridSize][field::kGridSize];  // [y][x]
    int lowerChips[kChipCount];  // chips of "mapunder%d.bmp"
    int upperChips[kChipCount];  // chips of "mapup%d.bmp"

    // Empties both layers, releases the chips and loads those of tileset 0.
    void clear();
    // Reads a map file (see map_file.h) and gives the camera the map's size
    // in pixels. A file that cannot be opened leaves the map as clear() left
    // it and the camera untouched.
    void load(const char* path, Camera& camera);

    // The lower layer, then the upper chips up to 49.
    void drawBeneath(const Camera& camera) const;
    // The upper chips above 49, drawn in front of the characters.
    void drawAbove(const Camera& camera) const;

    // 1 when the lower chip of the cell is below 0 or above 49; a cell
    // outside the 300 x 300 table counts as a wall.
    int isWall(int x, int y) const;
    int pixelWidth() const { return width * field::kTileSize; }
    int pixelHeight() const { return height * field::kTileSize; }

    void loadChips(int n);
    void freeChips();

    // A cell whose top-left lies at this screen point is drawn.
    static bool isCellOnScreen(int sx, int sy);

private:
    enum class UpperPass { All, Beneath, Above };
    void drawLayer(const Camera& camera, const int (&layer)[field::kGridSize][field::kGridSize],
                   const int (&chips)[kChipCount], UpperPass pass) const;
};
