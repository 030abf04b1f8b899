// Per-tile lookups of the field: the character standing on a tile, the
// tile's touch-event label and whether that event already ran during the
// player's present stay. Tiles are addressed 0..299 in x and y.
#pragma once

#include "field/field_units.h"

class FieldCharacter;

class TileGrid {
public:
    static constexpr int kLabelSize = 64;

    int occupant[field::kGridSize][field::kGridSize];  // [y][x]: character index or -1
    int done[field::kGridSize][field::kGridSize];      // [y][x]: 1 once the event ran
    int lastLooked;                                    // result of the last lookAt
    char label[field::kGridSize][field::kGridSize][kLabelSize];  // [y][x]: "" = none
    FieldCharacter* characterRefs[field::kCharacterCount];

    // No occupants, no events, no done flags; the characters stay registered.
    void clear();
    // Registers character k (0..63; other indexes are ignored).
    void setCharacter(FieldCharacter* character, int k);

    // Coordinates clamped to the grid; "" removes the event.
    void setTileEvent(int x, int y, const char* text);
    // The tile's label while its event has not run; "" otherwise and for a
    // tile outside the grid.
    void getTileEvent(int x, int y, char (&out)[kLabelSize]) const;
    // Coordinates clamped to the grid.
    void setDone(int x, int y);
    // Does nothing outside the grid.
    void clearDone(int x, int y);
    void clearAllDone();

    // The character on a tile (-1 for none or outside the grid), also kept
    // as the last looked-at character.
    int lookAt(int x, int y);
    // The same answer without touching lastLooked.
    int characterAt(int x, int y);
    int lastLookedAt() const { return lastLooked; }

    // Recomputes occupant from the registered visible characters: each
    // covers the tile holding its top-left pixel (2 x 2 tiles when big), the
    // higher index winning. Cells outside the grid are skipped.
    void rebuildOccupancy();
};
