// The layers of the field: every lower half of the characters before any
// upper half, and the light tint over them.
#include <gtest/gtest.h>

#include "support/bmp_writer.h"
#include "support/world_fixture.h"

namespace {

constexpr uint32_t kRed = 0xC00000;
constexpr uint32_t kBlue = 0x0000C0;

class FieldDrawingTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        testsupport::writeBmp(dir_ + "/Wchara1.bmp", 72, 128, kRed);
        testsupport::writeBmp(dir_ + "/Wchara2.bmp", 72, 128, kBlue);
        writeFile("start.map", mapText(20, 15));
        world().init();
    }
};

}  // namespace

TEST_F(FieldDrawingTest, UpperHalfCoversTheLegsOfTheCharacterAbove) {
    World& w = world();
    // Character 2 stands directly below character 1, whatever their order.
    for (const auto& [upper, lower] : {std::pair{1, 2}, std::pair{2, 1}}) {
        settings("setch " + std::to_string(upper) + " 2 2 2 1 setch " + std::to_string(lower) + " 2 3 2 2");
        KitClearScreen();
        w.drawField();
        // Tile (2, 2) holds the legs of the upper character and the head of
        // the lower one, which is drawn last.
        EXPECT_EQ(pixel(2 * 32 + 16, 2 * 32 + 16), kBlue) << upper;
        EXPECT_EQ(pixel(2 * 32 + 16, 3 * 32 + 16), kBlue) << upper;
        EXPECT_EQ(pixel(2 * 32 + 16, 1 * 32 + 16), kRed) << upper;
    }
}

TEST_F(FieldDrawingTest, LightTintCoversTheCharacters) {
    World& w = world();
    settings("setch 1 2 2 2 1 light 0 0 255 255");
    KitClearScreen();
    w.drawField();
    EXPECT_EQ(pixel(2 * 32 + 16, 2 * 32 + 16), 0x0000FFu);
}
