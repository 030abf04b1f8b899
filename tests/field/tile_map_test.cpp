/*
 * Tests TileMap's loading of text map files, its wall test and its screen culling. Each fixture
 * test writes map text to a file through the headless fixture and loads it together with a Camera,
 * which receives the map's size in pixels at 32 pixels per cell. The header gives tileset, width
 * and height; width is held to 20..200 and height to 15..150. Both layers are then read column by
 * column into arrays indexed [y][x], and reading stops at the end of the file or at the first
 * token that is not a number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "field/camera.h"
#include "field/tile_map.h"
#include "platform/kit.h"
#include "support/headless_fixture.h"

namespace {

// A map file: header, then the lower and upper layers given per cell by the
// two functions, column by column.
template <typename Lower, typename Upper>
std::string mapText(int tileset, int width, int height, Lower lower, Upper upper) {
    // The x loop is outside and the y loop inside, so the first `height` numbers of each layer
    // fill column 0. Each layer ends with a newline, but the cases below show that any whitespace
    // separates numbers.
    std::ostringstream out;
    out << tileset << " " << width << " " << height << "\n";
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) out << lower(x, y) << " ";
    out << "\n";
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) out << upper(x, y) << " ";
    out << "\n";
    return out.str();
}

}  // namespace

// SetUp clears the map and resets the camera before every test; TearDown frees the chips before
// the base fixture's own teardown.
class TileMapTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        map = std::make_unique<TileMap>();
        camera.reset();
        map->clear();
    }
    void TearDown() override {
        map->freeChips();
        HeadlessTest::TearDown();
    }
    // Every call writes the same file name, so each load replaces the previous file's text.
    void load(const std::string& text) {
        writeFile("m.map", text);
        map->load("m.map", camera);
    }

    std::unique_ptr<TileMap> map;
    Camera camera{};
};

TEST_F(TileMapTest, ReadsLayersColumnByColumnAndSizesTheCamera) {
    // A lower value of x * 100 + y records its own cell. For example, lower[14][0] == 14 can only
    // come from x 0, y 14, which shows the array is indexed [y][x].
    load(mapText(0, 20, 15, [](int x, int y) { return x * 100 + y; },
                 [](int x, int y) { return (x + y) % 50; }));
    EXPECT_EQ(map->tileset, 0);
    EXPECT_EQ(map->width, 20);
    EXPECT_EQ(map->height, 15);
    EXPECT_EQ(camera.mapWidth, 640);
    EXPECT_EQ(camera.mapHeight, 480);
    EXPECT_EQ(map->lower[14][0], 14);      // the first 15 numbers are column 0
    EXPECT_EQ(map->lower[0][1], 100);
    EXPECT_EQ(map->lower[14][19], 1914);
    EXPECT_EQ(map->upper[14][19], (19 + 14) % 50);
    // Column 20 lies past the map's width and keeps the zero left by clear() in SetUp.
    EXPECT_EQ(map->lower[0][20], 0);       // outside the map: untouched
}

TEST_F(TileMapTest, SizesAreClampedAndTheRestIsReadWithTheClampedGrid) {
    // Width 10 becomes 20, height 200 becomes 150: 3,000 lower numbers then
    // 3,000 upper ones.
    std::ostringstream out;
    out << "0 10 200\n";
    for (int i = 0; i < 3000; ++i) out << "1 ";
    for (int i = 0; i < 3000; ++i) out << "7 ";
    load(out.str());
    EXPECT_EQ(map->width, 20);
    EXPECT_EQ(map->height, 150);
    EXPECT_EQ(camera.mapWidth, 640);
    // 150 cells * 32 pixels = 4800.
    EXPECT_EQ(camera.mapHeight, 4800);
    EXPECT_EQ(map->lower[149][19], 1);
    // The upper layer starting with 7 at [0][0] shows the reader took exactly 3,000 lower numbers,
    // which is 20 * 150 from the clamped grid and not 10 * 200 = 2,000 from the header.
    EXPECT_EQ(map->upper[0][0], 7);
    EXPECT_EQ(map->upper[149][19], 7);

    // 500 is cut down to 200 and a height of 1 is raised to 15. No layer data follows.
    load("0 500 1\n");
    EXPECT_EQ(map->width, 200);
    EXPECT_EQ(map->height, 15);
}

TEST_F(TileMapTest, ReadingStopsAtTheEndOrAtATokenThatIsNoNumber) {
    struct Case {
        const char* text;
        int width, height, lower00, lower10, lower20;
    };
    // lower00, lower10 and lower20 are rows 0, 1 and 2 of column 0, which are the first three
    // numbers after the header.
    const Case cases[] = {
        {"0 20 15 5 6", 20, 15, 5, 6, 0},       // file ends early
        {"0 20 15 5 x 6", 20, 15, 5, 0, 0},     // "x" stops the reading
        {"0 20 15 5 6ab 8", 20, 15, 5, 6, 0},   // "6ab" gives 6, then stops
        {"0 abc 15 5", 20, 15, 0, 0, 0},        // no width: 20, nothing more
        {"0\f20\v15\f5\v6", 20, 15, 5, 6, 0},   // form feeds and vertical tabs separate
        {"", 20, 15, 0, 0, 0},                  // empty file
    };
    for (const Case& c : cases) {
        // The map is cleared before each case; otherwise a case that reads fewer numbers would
        // still see the previous case's values where it expects zeros.
        map->clear();
        load(c.text);
        EXPECT_EQ(map->width, c.width) << c.text;
        EXPECT_EQ(map->height, c.height) << c.text;
        EXPECT_EQ(map->lower[0][0], c.lower00) << c.text;
        EXPECT_EQ(map->lower[1][0], c.lower10) << c.text;
        EXPECT_EQ(map->lower[2][0], c.lower20) << c.text;
    }
}

TEST_F(TileMapTest, MissingFileLeavesTheClearedMapAndTheCamera) {
    // The camera size is set beforehand so that a load which touched the camera would show up.
    camera.setMapSize(1000, 1000);
    map->load("nowhere.map", camera);
    EXPECT_EQ(map->width, 0);
    EXPECT_EQ(map->height, 0);
    EXPECT_EQ(camera.mapWidth, 1000);
}

TEST_F(TileMapTest, WallsComeFromTheLowerChipNumbers) {
    // Column 0 holds 49, column 1 holds 50, column 2 holds -1 and the rest hold 99. Every upper
    // chip is 60, yet 49 stays open, so the upper layer does not make a cell a wall here.
    load(mapText(0, 20, 15, [](int x, int) { return x == 0 ? 49 : x == 1 ? 50 : x == 2 ? -1 : 99; },
                 [](int, int) { return 60; }));
    EXPECT_EQ(map->isWall(0, 0), 0);
    EXPECT_EQ(map->isWall(1, 0), 1);
    EXPECT_EQ(map->isWall(2, 0), 1);
    EXPECT_EQ(map->isWall(3, 0), 1);
    // Outside the 300 x 300 table every cell is a wall.
    EXPECT_EQ(map->isWall(-1, 0), 1);
    EXPECT_EQ(map->isWall(0, 300), 1);
    // The map is 20 x 15, but (299, 299) lies inside the table and its cleared chip 0 is open, so
    // the bounds check is against the table and not the map.
    EXPECT_EQ(map->isWall(299, 299), 0);
}

// The screen is 640 x 480. Cells whose screen position is up to 64 pixels left of or above it are
// still drawn, but nothing at or past the right or bottom edge is.
TEST(TileMapCulling, CellsAreDrawnWithinSixtyFourPixelsBeforeTheScreen) {
    struct Case {
        int sx, sy;
        bool drawn;
    };
    const Case cases[] = {{-64, 0, true},  {-65, 0, false}, {639, 0, true},  {640, 0, false},
                          {0, -64, true},  {0, -65, false}, {0, 479, true},  {0, 480, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TileMap::isCellOnScreen(c.sx, c.sy), c.drawn) << c.sx << "," << c.sy;
    }
}

TEST_F(TileMapTest, SampleTownIsWalledExceptForItsGate) {
    // The sample map is 30 x 20, so the camera gets 960 x 640. Its top row and side columns are
    // all walls, the bottom row has exactly two open cells including (14, 19), and every upper
    // chip lies in 0..99.
    map->load(TORMELIN_SAMPLE_DIR "/start.map", camera);
    ASSERT_EQ(map->width, 30);
    ASSERT_EQ(map->height, 20);
    EXPECT_EQ(camera.mapWidth, 960);
    EXPECT_EQ(camera.mapHeight, 640);
    int openings = 0;
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(map->isWall(x, 0), 1) << x;
        openings += map->isWall(x, 19) == 0;
    }
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(map->isWall(0, y), 1) << y;
        EXPECT_EQ(map->isWall(29, y), 1) << y;
    }
    EXPECT_EQ(openings, 2);  // the south gate
    EXPECT_EQ(map->isWall(14, 19), 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            EXPECT_GE(map->upper[y][x], 0);
            EXPECT_LT(map->upper[y][x], 100);
        }
}
