#include "field/map_file.h"

#include <cstring>

#include "robots/token_reader.h"

namespace {

// True when the token holds more than the number at its start.
bool hasRest(const TokenReader& in) {
    const char* p = in.text();
    if (*p == '+' || *p == '-') ++p;
    while (*p >= '0' && *p <= '9') ++p;
    return *p != '\0' || in.length() != std::strlen(in.text());
}

}  // namespace

bool MapFile::readNumber(int& value) {
    if (stopped) {
        return false;
    }
    if (!in.next() || !in.isNumber()) {
        stopped = true;
        return false;
    }
    value = in.toInt();
    if (hasRest(in)) {
        stopped = true;  // "%d" would stop at what follows inside the token
    }
    return true;
}

void MapFile::readLayer(int (&layer)[field::kGridSize][field::kGridSize], int width, int height) {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            int value = 0;
            if (!readNumber(value)) {
                return;
            }
            if (field::insideGrid(x, y)) {
                layer[y][x] = value;
            }
        }
    }
}
