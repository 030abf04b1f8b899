/*
 * Keeps an event label and a done flag for each tile, and answers which character stands on a
 * tile. Occupancy is not updated as characters move; it is rebuilt from the registered characters
 * on every query.
 */
#include "field/tile_grid.h"

#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "field/field_character.h"

void TileGrid::clear() {
    for (auto& row : occupant) {
        for (int& cell : row) cell = -1;
    }
    std::memset(done, 0, sizeof done);
    std::memset(label, 0, sizeof label);
    lastLooked = -1;
}

void TileGrid::setCharacter(FieldCharacter* character, int k) {
    if (k >= 0 && k < field::kCharacterCount) {
        characterRefs[k] = character;
    }
}

void TileGrid::setTileEvent(int x, int y, const char* text) {
    x = intmath::clamp(x, 0, field::kGridSize - 1);
    y = intmath::clamp(y, 0, field::kGridSize - 1);
    // Clamping sends out-of-range coordinates to an edge tile: (-5, 400) writes tile (0, 299).
    sjis::copy(label[y][x], text);
}

void TileGrid::getTileEvent(int x, int y, char (&out)[kLabelSize]) const {
    // A label stays stored after its event runs; only the done flag hides it until the flag is
    // cleared.
    if (field::insideGrid(x, y) && label[y][x][0] != '\0' && done[y][x] == 0) {
        sjis::copy(out, label[y][x]);
    } else {
        sjis::copy(out, "");
    }
}

void TileGrid::setDone(int x, int y) {
    x = intmath::clamp(x, 0, field::kGridSize - 1);
    y = intmath::clamp(y, 0, field::kGridSize - 1);
    done[y][x] = 1;
}

void TileGrid::clearDone(int x, int y) {
    if (field::insideGrid(x, y)) {
        done[y][x] = 0;
    }
}

void TileGrid::clearAllDone() { std::memset(done, 0, sizeof done); }

int TileGrid::lookAt(int x, int y) {
    lastLooked = -1;
    lastLooked = characterAt(x, y);
    return lastLooked;
}

int TileGrid::characterAt(int x, int y) {
    if (!field::insideGrid(x, y)) {
        return -1;
    }
    // Rebuilt on each call, so the answer follows the characters' present positions.
    rebuildOccupancy();
    return occupant[y][x];
}

void TileGrid::rebuildOccupancy() {
    for (auto& row : occupant) {
        for (int& cell : row) cell = -1;
    }
    auto occupy = [this](int cx, int cy, int k) {
        if (field::insideGrid(cx, cy)) occupant[cy][cx] = k;
    };
    for (int k = 0; k < field::kCharacterCount; ++k) {
        const FieldCharacter* character = characterRefs[k];
        // Unregistered or hidden characters occupy nothing.
        if (character == nullptr || !character->isVisible()) continue;
        int px = 0;
        int py = 0;
        character->getPosition(px, py);
        // So a character at pixel x -10 counts as standing on tile 0, as does one at x 31.
        const int cx = px / field::kTileSize;  // rounds toward zero
        const int cy = py / field::kTileSize;
        occupy(cx, cy, k);
        if (character->isBig()) {
            occupy(cx, cy + 1, k);
            occupy(cx + 1, cy + 1, k);
            occupy(cx + 1, cy, k);
        }
    }
}
