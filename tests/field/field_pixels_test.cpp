// Pixel checks of the field's pieces on the headless back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "field/camera.h"
#include "field/fade_overlay.h"
#include "field/field_character.h"
#include "field/light_overlay.h"
#include "field/picture_layer.h"
#include "field/tile_map.h"
#include "field/weather_effect.h"
#include "platform/kit.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

// Pure green is the colour key, so any pixel of this colour on a sheet is left out when the sheet
// is drawn.
constexpr uint32_t kKey = 0x00FF00;  // pure green: the colour key
constexpr uint32_t kUpperHalf = 0xC00000;
constexpr uint32_t kLowerHalf = 0x0000C0;
constexpr uint32_t kAboveChip = 0xFFFF00;  // upper chip 60
constexpr uint32_t kBeneathChip = 0x00FFFF;  // upper chip 20

// The chip number goes in the green byte, so each of chips 0..99 gets its own colour, and none of
// them equals the key.
uint32_t lowerChipColour(int n) { return 0x200040u | (static_cast<uint32_t>(n) << 8); }

// A chip sheet of 10 x 10 chips of 16 x 16, each one colour.
void writeChipSheet(const std::string& path, uint32_t (*colour)(int)) {
    // A 160 x 160 sheet holds ten rows of ten 16 x 16 chips, numbered row * 10 + column.
    std::vector<uint32_t> pixels(160 * 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) pixels[y * 160 + x] = colour((y / 16) * 10 + x / 16);
    ASSERT_TRUE(testsupport::writeBmp(path, 160, 160, pixels));
}

// Only upper chips 60 and 20 are opaque. Every other upper chip is the key and so draws nothing.
uint32_t upperChipColour(int n) {
    if (n == 60) return kAboveChip;
    if (n == 20) return kBeneathChip;
    return kKey;
}

// Blended colours are compared per channel with a tolerance, to allow for rounding.
bool near(uint32_t got, int r, int g, int b, int tolerance = 2) {
    const int gr = (got >> 16) & 0xFF, gg = (got >> 8) & 0xFF, gb = got & 0xFF;
    return std::abs(gr - r) <= tolerance && std::abs(gg - g) <= tolerance && std::abs(gb - b) <= tolerance;
}

}  // namespace

class FieldPixelsTest : public HeadlessTest {
protected:
    // Each test gets sheets for tileset 0 in its directory, an empty map, a camera at the origin
    // and a black screen.
    void SetUp() override {
        HeadlessTest::SetUp();
        writeChipSheet(dir_ + "/mapunder0.bmp", lowerChipColour);
        writeChipSheet(dir_ + "/mapup0.bmp", upperChipColour);
        map = std::make_unique<TileMap>();
        camera.reset();
        map->clear();
        KitClearScreen();
    }
    void TearDown() override {
        // The map's chip images are freed before the headless base fixture tears down.
        map->freeChips();
        HeadlessTest::TearDown();
    }
    // A map whose lower layer is chip 3 and upper layer chip 0 except for
    // the cells given as (x, y, chip).
    struct Cell {
        int x, y, chip;
    };
    // The map file begins with "tileset width height". The lower layer follows, with x in the
    // outer loop and y in the inner one, and then the upper layer in the same order. The tileset
    // written is always 0.
    void loadMap(int width, int height, std::vector<Cell> lowerCells, std::vector<Cell> upperCells) {
        auto chipAt = [](const std::vector<Cell>& cells, int x, int y, int fallback) {
            for (const Cell& c : cells)
                if (c.x == x && c.y == y) return c.chip;
            return fallback;
        };
        std::ostringstream out;
        out << "0 " << width << " " << height << "\n";
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) out << chipAt(lowerCells, x, y, 3) << " ";
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) out << chipAt(upperCells, x, y, 0) << " ";
        writeFile("town.map", out.str());
        map->load("town.map", camera);
    }

    std::unique_ptr<TileMap> map;
    Camera camera{};
};

// Each 16-pixel chip fills a 32-pixel tile. Tile (5, 4) spans map pixels (160, 128)..(191, 159),
// which is (120, 108)..(151, 139) on screen with the camera at (40, 20). Pixel 119 falls in tile
// (4, 4), which holds chip 3.
TEST_F(FieldPixelsTest, ChipIsDrawnDoubledAtItsTileThroughTheCamera) {
    loadMap(40, 30, {{5, 4, 7}, {6, 4, 150}, {7, 4, -1}}, {});
    camera.setPosition(40, 20);
    map->drawBeneath(camera);
    // Tile (5, 4) is map pixels (160, 128)..(191, 159), on screen 40, 20 less.
    EXPECT_EQ(pixel(120, 108), lowerChipColour(7));
    EXPECT_EQ(pixel(151, 139), lowerChipColour(7));
    EXPECT_EQ(pixel(119, 108), lowerChipColour(3));
    // Chips outside the sheet and negative walls draw nothing.
    EXPECT_EQ(pixel(152 + 10, 108), 0u);
    EXPECT_EQ(pixel(184 + 10, 108), 0u);
    EXPECT_EQ(map->isWall(6, 4), 1);
    // Upper chip 0 is pure green: transparent.
    EXPECT_EQ(pixel(300, 300), lowerChipColour(3));
}

// The sheet alternates kUpperHalf and kLowerHalf every 16 rows.
TEST_F(FieldPixelsTest, CharacterHalvesAreDrawnAroundTheUpperLayer) {
    std::vector<uint32_t> sheet(72 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 72; ++x) sheet[y * 72 + x] = (y / 16) % 2 == 0 ? kUpperHalf : kLowerHalf;
    ASSERT_TRUE(testsupport::writeBmp(dir_ + "/Wchara0.bmp", 72, 128, sheet));
    // The character's tile carries an upper chip over the characters; the
    // tile above it one under them.
    loadMap(20, 15, {}, {{5, 5, 60}, {5, 4, 20}});

    FieldCharacter hero{};
    hero.reset();
    hero.setVisible("ON");
    hero.setTile(5, 5);
    hero.setDirection(2);
    hero.setMascot(0);

    // The order is: beneath layer, lower halves, upper halves, above layer.
    map->drawBeneath(camera);
    hero.drawLower(camera);
    hero.drawUpper(camera);
    map->drawAbove(camera);

    // Tile (5, 5) spans pixels 160..191, and the legs, 48 wide, span 152..199. Inside the tile,
    // chip 60 is drawn last and covers the legs, while columns 154 and 197 lie outside the tile.
    EXPECT_EQ(pixel(170, 170), kAboveChip);   // its tile: the chip covers the legs
    EXPECT_EQ(pixel(154, 170), kLowerHalf);   // legs stick out 8 pixels each side
    EXPECT_EQ(pixel(197, 170), kLowerHalf);
    // On tile (5, 4), chip 20 is drawn first, so the upper half covers it. Column 200 is past the
    // sprite, which leaves the lower chip 3 showing.
    EXPECT_EQ(pixel(170, 140), kUpperHalf);   // the body covers the chip beneath
    EXPECT_EQ(pixel(198, 140), kUpperHalf);
    EXPECT_EQ(pixel(200, 140), lowerChipColour(3));
    hero.reset();
}

TEST_F(FieldPixelsTest, LightTintAndFadeAreBlendedOverTheField) {
    const int white = KitMakeColor(255, 255, 255);
    KitDrawBox(0, 0, 640, 480, white, 1);
    LightOverlay light{};
    light.set(0, 0, 0, 0);
    light.draw();
    EXPECT_EQ(pixel(320, 240), 0xFFFFFFu);

    // Red at alpha 128 over white keeps red at 255 and brings green and blue to about 255 * 127 /
    // 255 = 127.
    light.set(255, 0, 0, 128);
    light.draw();
    EXPECT_TRUE(near(pixel(0, 0), 255, 127, 127)) << std::hex << pixel(0, 0);
    EXPECT_TRUE(near(pixel(639, 479), 255, 127, 127));

    // Later drawing is opaque again.
    KitDrawBox(0, 0, 10, 10, white, 1);
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);

    FadeOverlay fade{};
    fade.start();
    // Thirteen steps bring the fade to level 260, which gives alpha 255, so the white box turns
    // black.
    for (int i = 0; i < 13; ++i) fade.step();
    fade.draw();
    EXPECT_EQ(pixel(5, 5), 0u);
}

TEST_F(FieldPixelsTest, PictureIsDrawnAtItsTileOnScreenOrOnTheMap) {
    ASSERT_TRUE(testsupport::writeBmp(dir_ + "/pict.bmp", 20, 10, 0xFFFFFFu));
    loadMap(40, 30, {}, {});
    auto layer = std::make_unique<PictureLayer>();
    layer->init();
    layer->load(120, "pict.bmp");
    EXPECT_EQ(layer->width[120], 20);
    EXPECT_EQ(layer->height[120], 10);
    // By default a picture's tile (2, 3) is a screen position, (64, 96), and the camera at (50,
    // 50) does not move it. The 20 x 10 image covers 64..83 by 96..105.
    layer->setPosition(120, 2, 3);
    layer->setVisible(120, 1);
    camera.setPosition(50, 50);

    KitClearScreen();
    layer->drawMiddle(camera, *map);
    EXPECT_EQ(pixel(64, 96), 0xFFFFFFu);
    EXPECT_EQ(pixel(83, 105), 0xFFFFFFu);
    EXPECT_EQ(pixel(84, 96), 0u);
    EXPECT_EQ(pixel(64, 106), 0u);

    // setWorld makes the tile a map position, so the picture appears at (64 - 50, 96 - 50) = (14,
    // 46).
    layer->setWorld(120, 1);
    KitClearScreen();
    layer->drawMiddle(camera, *map);
    EXPECT_EQ(pixel(14, 46), 0xFFFFFFu);
    EXPECT_EQ(pixel(64, 96), 0u);
    layer->drawBack(camera, *map);  // other bands leave it alone
    layer->drawFront(camera, *map);
    EXPECT_EQ(pixel(64, 96), 0u);

    // Half transparent and tinted red; afterwards drawing is plain again.
    layer->setAlpha(120, 128);
    // White tinted to (255, 128, 128), at half alpha over black, comes to about (128, 64, 64).
    layer->setBright(120, 255, 128, 128);
    KitClearScreen();
    layer->drawMiddle(camera, *map);
    EXPECT_TRUE(near(pixel(14, 46), 128, 64, 64, 3)) << std::hex << pixel(14, 46);
    KitDrawBox(0, 0, 10, 10, KitMakeColor(255, 255, 255), 1);
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);

    // A removed picture draws nothing and its slot keeps its settings.
    layer->remove(120);
    KitClearScreen();
    layer->drawMiddle(camera, *map);
    EXPECT_EQ(pixel(14, 46), 0u);
    layer->clear();
}

TEST_F(FieldPixelsTest, SameTilesetKeepsItsChipsAndAnotherReleasesThem) {
    // The test expects chip handles to be present after SetUp, before any load.
    const int lowerChip = map->lowerChips[12];
    const int upperChip = map->upperChips[60];
    ASSERT_GT(lowerChip, 0);
    loadMap(20, 15, {}, {});
    EXPECT_EQ(map->lowerChips[12], lowerChip);
    EXPECT_EQ(map->upperChips[60], upperChip);

    writeChipSheet(dir_ + "/mapunder2.bmp", lowerChipColour);
    writeChipSheet(dir_ + "/mapup2.bmp", upperChipColour);
    // Tileset 2 has its own sheets. Loading it gives new handles, and KitGetImageSize reports
    // width 0 for the old handle. The new chip is 16 pixels wide, its size on the sheet.
    writeFile("other.map", "2 20 15");
    map->load("other.map", camera);
    EXPECT_EQ(map->tileset, 2);
    EXPECT_NE(map->lowerChips[12], lowerChip);
    int w = -1, h = -1;
    KitGetImageSize(lowerChip, &w, &h);  // released
    EXPECT_EQ(w, 0);
    KitGetImageSize(map->lowerChips[12], &w, &h);
    EXPECT_EQ(w, 16);
}

namespace {
// The numbers are handed out in order, the requested bound is ignored, and 0 is returned once the
// queue is empty.
std::vector<int> rainNumbers;
int rainRandom(int) {
    if (rainNumbers.empty()) return 0;
    const int v = rainNumbers.front();
    rainNumbers.erase(rainNumbers.begin());
    return v;
}
}  // namespace

TEST_F(FieldPixelsTest, RainDrawsHalfTransparentStreaksAndMovesThem) {
    auto rain = std::make_unique<WeatherEffect>();
    rain->setRandomSource(rainRandom);
    rain->reset();
    rain->settings = RainSettings{2, 0, 8, 9, 15};
    // start takes three numbers for each drop, and the first drop begins at (100, 100).
    rainNumbers = {100, 100, 0, 300, 200, 0};
    rain->start();
    rain->draw();
    // The streak is drawn in grey of about 120 over rows 100..114, and row 115 is not drawn. After
    // the draw, the drop's y has moved from 100 to 108.
    EXPECT_TRUE(near(pixel(100, 100), 120, 120, 120, 2)) << std::hex << pixel(100, 100);
    EXPECT_TRUE(near(pixel(100, 114), 120, 120, 120, 2));
    EXPECT_EQ(pixel(100, 115), 0u);  // the end point is left out
    EXPECT_EQ(rain->drops[0].y, 108);

    // No direction: no streak, and nothing breaks.
    rain->settings = RainSettings{1, 0, 0, 9, 15};
    rainNumbers = {400, 400, 0};
    rain->start();
    KitClearScreen();
    rain->draw();
    EXPECT_EQ(pixel(400, 400), 0u);
}
