// Fast: a map file "%s.map" read into the tile map, and nothing drawn. The
// reader takes a file name, so the input is written once to the private
// folder. The layers are emptied before each input; the chip sheets are
// loaded again only when a map names another tileset than the last one, as
// in the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "field/camera.h"
#include "field/tile_map.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::startBare();
    static TileMap* const map = [] {
        TileMap* made = new TileMap();  // 720 KB of tables
        made->clear();
        return made;
    }();
    std::memset(map->lower, 0, sizeof map->lower);
    std::memset(map->upper, 0, sizeof map->upper);
    fuzz::writeFile("fuzz.map", data, size);
    Camera camera;
    camera.reset();
    map->load("fuzz.map", camera);
    // A loaded map always has a size the camera and the grid can hold.
    if (map->width < 20 || map->width > 200 || map->height < 15 || map->height > 150) std::abort();
    return 0;
}
