/*
 * Exercises how MascotSprite cuts a Bmascot<n>.bmp sheet into square cells whose side is the
 * sheet's height, and how it draws the current cell at twice its size centred on the sprite's
 * position. Each test writes its own sheet, calls loadSheet, then setPosition, setCell or
 * setMirror, and reads screen pixels after draw. The tests also check that the cell index and
 * mirror flag are clamped, and that a missing sheet, an empty table slot or a cell past the sheet
 * draws nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/mascot_sprite.h"
#include "platform/kit.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF;

// A sheet of `count` square cells of side h; each cell's left half is red
// and its right half blue, so mirroring shows.
void writeSheet(int n, int width, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = (x % h) < h / 2 ? kRed : kBlue;
    ASSERT_TRUE(testsupport::writeBmp("Bmascot" + std::to_string(n) + ".bmp", width, h, pixels));
}

class MascotSpriteTest : public HeadlessTest {
protected:
    MascotSprite sprite{};
    void SetUp() override {
        HeadlessTest::SetUp();
        sprite.init();
    }
};

}  // namespace

// 640 / 64 gives ten cells, in slots 0..9. Slot 10 stays 0, the value an unused table slot holds.
// A 64-pixel cell is drawn 128 wide, so it spans 64 pixels on each side of the centre: 200 - 64 =
// 136 up to 263.
TEST_F(MascotSpriteTest, SheetIsCutIntoSquareCellsDrawnAtTwiceTheirSize) {
    writeSheet(4, 640, 64);
    sprite.loadSheet(4);
    int w = 0, h = 0;
    sprite.drawnSize(w, h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    for (int i = 0; i < 10; ++i) EXPECT_GT(sprite.cells[i], 0) << i;
    EXPECT_EQ(sprite.cells[10], 0);

    sprite.setPosition(200, 150);
    sprite.setCell(9);
    sprite.draw();
    // 128 x 128 around the centre: x 136..263, y 86..213.
    EXPECT_EQ(pixel(136, 86), kRed);
    // The red half ends at 199 and the blue half starts at 200, so the doubled halves meet exactly
    // at the centre column.
    EXPECT_EQ(pixel(199, 150), kRed);
    EXPECT_EQ(pixel(200, 150), kBlue);
    EXPECT_EQ(pixel(263, 213), kBlue);
    EXPECT_EQ(pixel(135, 150), 0u);
    EXPECT_EQ(pixel(264, 150), 0u);
    EXPECT_EQ(pixel(200, 214), 0u);
    int x = 0, y = 0;
    sprite.position(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
}

// A 64 x 32 sheet holds two 32-pixel cells, drawn 64 wide. Mirroring puts the blue half on the
// left of the centre. Any nonzero flag is stored as 1 and any negative flag as 0.
TEST_F(MascotSpriteTest, MirrorSwapsTheHalvesAndClampsItsFlag) {
    writeSheet(1, 64, 32);
    sprite.loadSheet(1);
    sprite.setPosition(100, 100);
    sprite.setMirror(7);
    EXPECT_EQ(sprite.mirror, 1);
    sprite.draw();
    EXPECT_EQ(pixel(68, 100), kBlue);  // 64 x 64 around the centre: x 68..131
    EXPECT_EQ(pixel(99, 100), kBlue);
    EXPECT_EQ(pixel(100, 100), kRed);
    EXPECT_EQ(pixel(131, 100), kRed);
    EXPECT_EQ(pixel(132, 100), 0u);
    sprite.setMirror(-3);
    EXPECT_EQ(sprite.mirror, 0);
}

// 100 / 64 leaves one whole cell, so cell 1 has no image even though the sheet has 36 more
// columns. setCell clamps to the range -1..299, and slot 299 is empty here.
TEST_F(MascotSpriteTest, CellsOutsideTheSheetOrTheTableDrawNothing) {
    writeSheet(2, 100, 64);  // one cell
    sprite.loadSheet(2);
    sprite.setPosition(320, 240);
    sprite.setCell(1);
    sprite.draw();
    EXPECT_EQ(pixel(300, 240), 0u);

    sprite.setCell(-5);
    EXPECT_EQ(sprite.cell, -1);
    sprite.setCell(400);
    EXPECT_EQ(sprite.cell, 299);
    sprite.draw();
    EXPECT_EQ(pixel(300, 240), 0u);
}

// A failed loadSheet empties the cell table but keeps the half size and the cell index from the
// last good sheet, so drawing cell 0 still shows nothing.
TEST_F(MascotSpriteTest, NoSheetOrAFailedLoadDrawsNothing) {
    sprite.setPosition(320, 240);
    sprite.draw();  // after init: cell 0, no images
    EXPECT_EQ(pixel(320, 240), 0u);

    writeSheet(3, 128, 64);
    sprite.loadSheet(3);
    sprite.loadSheet(99);  // missing: the old cells are gone
    sprite.setCell(0);
    sprite.draw();
    EXPECT_EQ(pixel(320, 240), 0u);
    EXPECT_EQ(sprite.halfWidth, 64);  // the sizes stay
    EXPECT_EQ(sprite.cell, 0);
}

// A 1-pixel-high sheet 310 wide gives 310 cells, but only slots 0..299 exist. Cell 299, drawn 2 x
// 2 around (2, 2), covers pixels 1..2.
TEST_F(MascotSpriteTest, SheetWiderThanTheTableKeepsItsFirstCells) {
    ASSERT_TRUE(testsupport::writeBmp("Bmascot6.bmp", 310, 1, kRed));
    sprite.loadSheet(6);
    EXPECT_GT(sprite.cells[299], 0);
    sprite.setCell(299);
    sprite.setPosition(2, 2);
    sprite.draw();
    EXPECT_EQ(pixel(1, 1), kRed);
    EXPECT_EQ(pixel(2, 2), kRed);
}
