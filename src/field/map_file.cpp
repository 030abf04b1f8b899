/*
 * Reads the map file's numbers through a token reader; the first failed read latches stopped, and
 * after that every read fails without touching the reader again.
 */
#include "field/map_file.h"

#include "robots/token_reader.h"

bool MapFile::readNumber(int& value) {
    if (!stopped && !in.readInt(value)) stopped = true;
    return !stopped;
}

void MapFile::readLayer(int (&layer)[field::kGridSize][field::kGridSize], int width, int height) {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            int value = 0;
            if (!readNumber(value)) {
                return;
            }
            if (field::insideGrid(x, y)) {
                // The layer is indexed [y][x] although the file lists cells column by column.
                layer[y][x] = value;
            }
        }
    }
}
