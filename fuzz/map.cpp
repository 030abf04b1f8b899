// A map file "%s.map": read into the tile map, then drawn from the map's
// top-left and bottom-right corners and tested for walls cell by cell, as
// the walk scene uses it.
#include <cstddef>
#include <cstdint>

#include "field/camera.h"
#include "field/tile_map.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start();
    static TileMap* const map = new TileMap();  // 720 KB of tables
    fuzz::writeFile("fuzz.map", data, size);
    Camera camera;
    camera.reset();
    map->clear();
    map->load("fuzz.map", camera);
    for (int corner = 0; corner < 2; ++corner) {
        camera.setPosition(corner * map->pixelWidth(), corner * map->pixelHeight());
        map->drawBeneath(camera);
        map->drawAbove(camera);
    }
    int walls = 0;
    for (int y = -1; y <= map->height; ++y)
        for (int x = -1; x <= map->width; ++x) walls += map->isWall(x, y);
    fuzz::resetFolder();
    (void)walls;
    return 0;
}
