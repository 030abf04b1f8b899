// Boxes, lines, triangles, blending and brightness on the back buffer.
#include "platform/kit_fixture.h"

using V = std::vector<uint32_t>;

TEST_F(HeadlessKit, ClearScreenFillsBlack) {
    // The buffer is filled white first so that the check tells a real clear apart from a buffer
    // that was already black.
    fill(kWhite);
    KitClearScreen();
    EXPECT_EQ(kit::backBufferPixel(0, 0), kBlack);
    EXPECT_EQ(kit::backBufferPixel(639, 479), kBlack);
}

TEST_F(HeadlessKit, MakeColorClampsEachComponent) {
    // Each component is held to 0..255 and packed as 0xRRGGBB: 300 gives FF and -4 gives 00.
    EXPECT_EQ(KitMakeColor(1, 2, 3), 0x010203);
    EXPECT_EQ(KitMakeColor(300, -4, 255), 0xFF00FF);
}

TEST_F(HeadlessKit, FilledBoxExcludesRightAndBottomEdgesInEitherCornerOrder) {
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{10, 20, 14, 23}, {14, 23, 10, 20}, {14, 20, 10, 23}, {10, 23, 14, 20}};
    for (const Case& c : cases) {
        KitClearScreen();
        KitDrawBox(c.x1, c.y1, c.x2, c.y2, KitMakeColor(255, 0, 0), 1);
        EXPECT_EQ(row(21, 9, 15), (V{kBlack, kRed, kRed, kRed, kRed, kBlack})) << c.x1 << "," << c.y1;
        EXPECT_EQ(column(12, 19, 24), (V{kBlack, kRed, kRed, kRed, kBlack})) << c.x1 << "," << c.y1;
    }
}

TEST_F(HeadlessKit, BoxOutlineAndEmptyBox) {
    // The outline also leaves out its right and bottom edge: it spans x 10..14 and y 10..14, with
    // row 15 untouched.
    KitDrawBox(10, 10, 15, 15, KitMakeColor(255, 0, 0), 0);
    EXPECT_EQ(row(10, 9, 16), (V{kBlack, kRed, kRed, kRed, kRed, kRed, kBlack}));
    EXPECT_EQ(row(12, 9, 16), (V{kBlack, kRed, kBlack, kBlack, kBlack, kRed, kBlack}));
    EXPECT_EQ(row(14, 10, 11), (V{kRed}));
    EXPECT_EQ(row(15, 10, 11), (V{kBlack}));
    // A box without width or height draws nothing; one far off the screen is cut.
    KitDrawBox(30, 30, 30, 40, KitMakeColor(255, 0, 0), 1);
    EXPECT_EQ(kit::backBufferPixel(30, 35), kBlack);
    // The box reaches far past both sides, and only its on-screen part from x 0 to x 639 is filled
    // on row 100.
    KitDrawBox(-2000000000, 100, 2000000000, 101, KitMakeColor(0, 0, 255), 1);
    EXPECT_EQ(row(100, 0, 2), (V{kBlue, kBlue}));
    EXPECT_EQ(kit::backBufferPixel(639, 100), kBlue);
}

TEST_F(HeadlessKit, LineLeavesOutItsEndPoint) {
    int white = KitMakeColor(255, 255, 255);
    // In every direction the start point is drawn and the end point is left out. Going right
    // covers 10..13, and going left from 14 covers 14..11.
    KitDrawLine(10, 5, 14, 5, white);  // to the right
    EXPECT_EQ(row(5, 9, 15), (V{kBlack, kWhite, kWhite, kWhite, kWhite, kBlack}));
    KitDrawLine(14, 7, 10, 7, white);  // to the left
    EXPECT_EQ(row(7, 9, 15), (V{kBlack, kBlack, kWhite, kWhite, kWhite, kWhite}));
    KitDrawLine(20, 10, 20, 13, white);  // down
    EXPECT_EQ(column(20, 9, 14), (V{kBlack, kWhite, kWhite, kWhite, kBlack}));
    KitDrawLine(30, 30, 33, 33, white);  // diagonal
    EXPECT_EQ(kit::backBufferPixel(30, 30), kWhite);
    EXPECT_EQ(kit::backBufferPixel(32, 32), kWhite);
    EXPECT_EQ(kit::backBufferPixel(33, 33), kBlack);
    KitDrawLine(50, 50, 50, 50, white);  // only an end point: nothing
    EXPECT_EQ(kit::backBufferPixel(50, 50), kBlack);
    // A line from far off the screen still reaches it.
    KitDrawLine(-1000000000, 60, 100, 60, white);
    EXPECT_EQ(row(60, 0, 2), (V{kWhite, kWhite}));
    // The end point at x 100 is left out, as with any other line.
    EXPECT_EQ(row(60, 99, 101), (V{kWhite, kBlack}));
}

TEST_F(HeadlessKit, FilledTriangleCoversItsInside) {
    // This right triangle has its legs along y 100 and x 100, and its long side runs where x + y =
    // 240. (135, 135) sums to 270 and so lies outside.
    KitDrawTriangle(100, 100, 140, 100, 100, 140, KitMakeColor(0, 0, 255), 1);
    EXPECT_EQ(kit::backBufferPixel(105, 105), kBlue);
    EXPECT_EQ(kit::backBufferPixel(130, 102), kBlue);
    EXPECT_EQ(kit::backBufferPixel(135, 135), kBlack);
    EXPECT_EQ(kit::backBufferPixel(99, 105), kBlack);
}

TEST_F(HeadlessKit, BlendModeMixesLaterDrawingUntilSetBackToOpaque) {
    fill(kWhite);
    // Mode 1 at strength 128 mixes black over white to 255 * 127 / 255 = 127 in each channel. The
    // line and the triangle drawn after it are mixed in the same way until mode 0 is set.
    KitSetBlendMode(1, 128);
    KitDrawBox(0, 0, 10, 10, KitMakeColor(0, 0, 0), 1);
    uint32_t mixed = kit::backBufferPixel(5, 5);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 1);
    EXPECT_EQ(mixed, (mixed & 0xFF) * 0x010101);
    KitDrawLine(20, 5, 30, 5, KitMakeColor(0, 0, 0));
    EXPECT_EQ(kit::backBufferPixel(25, 5), mixed);
    KitDrawTriangle(40, 0, 60, 0, 40, 20, KitMakeColor(0, 0, 0), 1);
    EXPECT_NEAR(static_cast<int>(kit::backBufferPixel(42, 2) & 0xFF), 127, 1);

    KitSetBlendMode(0, 128);
    KitDrawBox(0, 0, 10, 10, KitMakeColor(0, 0, 0), 1);
    EXPECT_EQ(kit::backBufferPixel(5, 5), kBlack);

    // The strength is clamped to 0..255: above 255 is opaque, below 0 invisible.
    KitSetBlendMode(1, 1000);
    KitDrawBox(20, 20, 30, 30, KitMakeColor(255, 0, 0), 1);
    EXPECT_EQ(kit::backBufferPixel(25, 25), kRed);
    KitSetBlendMode(1, -5);
    KitDrawBox(20, 20, 30, 30, KitMakeColor(0, 0, 255), 1);
    EXPECT_EQ(kit::backBufferPixel(25, 25), kRed);
}

// Blended boxes keep SDL's integer arithmetic, pixel for pixel, whatever
// the box's width: d * (255 - a) / 255 + c * a / 255 in each channel.
TEST_F(HeadlessKit, BlendedBoxMixesEveryPixelAlike) {
    // The loops cover channel extremes and mixed values. With the division taken per term, d 255
    // under c 255 at strength 128 gives 127 + 128 = 255. The pixel at x 2 checks that the box
    // starts at x 3.
    for (uint32_t under : {0x000000u, 0xFFFFFFu, 0x336699u, 0x01FE80u}) {
        for (int strength : {1, 50, 128, 254}) {
            for (int colour : {0x000000, 0xFFFFFF, 0x5A2800}) {
                fill(under);
                KitSetBlendMode(1, strength);
                KitDrawBox(3, 0, 10, 1, colour, 1);  // 7 pixels wide
                KitSetBlendMode(0, 0);
                uint32_t want = 0;
                for (int shift : {16, 8, 0}) {
                    const uint32_t d = (under >> shift) & 0xFF, c = (static_cast<uint32_t>(colour) >> shift) & 0xFF;
                    want |= (d * (255 - strength) / 255 + c * strength / 255) << shift;
                }
                EXPECT_EQ(row(0, 3, 10), V(7, want)) << std::hex << under << " " << strength << " " << colour;
                EXPECT_EQ(row(0, 2, 3), V{under});
            }
        }
    }
}

TEST_F(HeadlessKit, BrightnessMultipliesPrimitivesAndImages) {
    // Brightness scales each channel by its value / 255, so white becomes FF, 80 and 00. Images
    // are scaled the same way, and setting 255, 255, 255 restores their plain colour.
    KitSetDrawBrightness(255, 128, 0);
    KitDrawBox(0, 0, 10, 10, KitMakeColor(255, 255, 255), 1);
    EXPECT_EQ(kit::backBufferPixel(5, 5), 0xFF8000u);
    int image = loadPicture("white.bmp", 4, 4, V(16, kWhite));
    KitDrawImage(20, 0, image, 1);
    EXPECT_EQ(kit::backBufferPixel(21, 1), 0xFF8000u);
    KitSetDrawBrightness(255, 255, 255);
    KitDrawImage(20, 0, image, 1);
    EXPECT_EQ(kit::backBufferPixel(21, 1), kWhite);
}

TEST_F(HeadlessKit, BlendedImageKeepsItsColourKey) {
    fill(kBlack);
    // The image has a white pixel and a green pixel. With the last argument 1 the green pixel is
    // skipped and the black under it stays black. With 0 the green pixel is blended at about 128
    // like any other pixel.
    int image = loadPicture("keyed.bmp", 2, 1, V{kWhite, kGreen});
    KitSetBlendMode(1, 128);
    KitDrawImage(0, 0, image, 1);
    uint32_t mixed = kit::backBufferPixel(0, 0);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 128, 1);
    EXPECT_EQ(kit::backBufferPixel(1, 0), kBlack);
    KitDrawImage(0, 1, image, 0);
    EXPECT_NEAR(static_cast<int>((kit::backBufferPixel(1, 1) >> 8) & 0xFF), 128, 1);
}
