// Units and small rules shared by the pieces of the field.
#pragma once

namespace field {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// A tile of the field covers 32 x 32 screen pixels.
constexpr int kTileSize = 32;
// Maps, the tile grid and the map layers are tables of 300 x 300 cells.
constexpr int kGridSize = 300;
// The field's characters: index 0 is the player.
constexpr int kCharacterCount = 64;

inline bool insideGrid(int x, int y) {
    return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize;
}

}  // namespace field
