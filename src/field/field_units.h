// Units and small rules shared by the pieces of the field.
#pragma once

#include "app/int_math.h"

namespace field {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// A tile of the field covers 32 x 32 screen pixels.
constexpr int kTileSize = 32;
// Maps, the tile grid and the map layers are tables of 300 x 300 cells.
constexpr int kGridSize = 300;
// The field's characters: index 0 is the player.
constexpr int kCharacterCount = 64;

// The clamp rule of the field: a value below lo becomes lo; otherwise a value
// above hi becomes hi. The low bound is tested first, so lo wins when hi < lo.
inline void clampValue(int& v, int lo, int hi) {
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    }
}

inline bool insideGrid(int x, int y) {
    return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize;
}

// Script values can be any int: sums of them saturate instead of overflowing.
using intmath::saturate;
inline int addSaturating(int a, int b) { return intmath::saturatingAdd(a, b); }

}  // namespace field
