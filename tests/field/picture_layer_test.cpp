#include <gtest/gtest.h>

#include <memory>

#include "field/picture_layer.h"

class PictureLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = std::make_unique<PictureLayer>();
        layer->init();
    }
    std::unique_ptr<PictureLayer> layer;
};

TEST_F(PictureLayerTest, InitLeavesSlotsEmptyOpaqueAndBright) {
    EXPECT_EQ(layer->image[0], 0);
    EXPECT_EQ(layer->alpha[299], 255);
    EXPECT_EQ(layer->brightRed[150], 255);
    EXPECT_EQ(layer->brightGreen[150], 255);
    EXPECT_EQ(layer->brightBlue[150], 255);
    EXPECT_EQ(layer->visible[10], 0);
}

TEST_F(PictureLayerTest, MovingPictureWrapsAroundTheMapWithItsQuirkyPeriod) {
    // 100 pixels wide at tile x 0, moving right at 8 on a 640 x 480 map.
    layer->width[4] = 100;
    layer->height[4] = 50;
    layer->setPosition(4, 0, 0);
    layer->setVector(4, 8, 0);
    layer->setMoving(4, 1);
    int px = 0, py = 0;
    for (int frame = 1; frame <= 80; ++frame) layer->advance(4, 640, 480, px, py);
    EXPECT_EQ(px, 640);
    layer->advance(4, 640, 480, px, py);
    EXPECT_EQ(px, 648);  // drawn once beyond the edge
    layer->advance(4, 640, 480, px, py);
    EXPECT_EQ(px, 648 - 740 + 8);

    // The period counts the anchor in tiles, not pixels: anchored at tile 3
    // and leaving to the left, it comes back 640 + 100 - 3 pixels further.
    layer->setPosition(5, 3, 2);
    layer->width[5] = 100;
    layer->height[5] = 50;
    layer->setVector(5, -8, 0);
    layer->setMoving(5, 1);
    layer->offsetX[5] = -188;  // position -100 after the next move
    layer->advance(5, 640, 480, px, py);
    EXPECT_EQ(px, -100);       // right edge at 0: not yet gone
    layer->advance(5, 640, 480, px, py);
    EXPECT_EQ(px, -108);
    EXPECT_EQ(layer->positionX(5), -108 + 737);
    EXPECT_EQ(py, 64);

    // Vertical: leaving at the bottom.
    layer->setPosition(6, 0, 14);
    layer->height[6] = 10;
    layer->setVector(6, 0, 40);
    layer->setMoving(6, 1);
    layer->advance(6, 640, 480, px, py);  // 448 + 40 = 488 > 480
    EXPECT_EQ(py, 488);
    EXPECT_EQ(layer->positionY(6), 488 - (480 + 10 - 14));
}

TEST_F(PictureLayerTest, SetPositionReturnsADriftedPictureToItsAnchor) {
    layer->setVector(1, 3, -2);
    layer->setMoving(1, 1);
    int px = 0, py = 0;
    for (int i = 0; i < 5; ++i) layer->advance(1, 640, 480, px, py);
    EXPECT_EQ(layer->offsetX[1], 15);
    layer->setPosition(1, 2, 3);
    EXPECT_EQ(layer->positionX(1), 64);
    EXPECT_EQ(layer->positionY(1), 96);

    // A still picture stays where it is; a hidden moving one keeps moving.
    layer->setMoving(1, 0);
    layer->advance(1, 640, 480, px, py);
    EXPECT_EQ(px, 64);
    layer->setVisible(1, 0);
    layer->setMoving(1, 1);
    layer->advance(1, 640, 480, px, py);
    EXPECT_EQ(px, 67);
}

TEST_F(PictureLayerTest, SlotsOutsideTheLayerAreIgnored) {
    for (int s : {-1, 300, 100000}) {
        layer->setPosition(s, 5, 5);
        layer->setWorld(s, 1);
        layer->setVisible(s, 1);
        layer->setVector(s, 1, 1);
        layer->setMoving(s, 1);
        layer->setAlpha(s, 10);
        layer->setBright(s, 1, 2, 3);
        layer->load(s, "x.bmp");
        layer->remove(s);
        int px = 7, py = 7;
        layer->advance(s, 640, 480, px, py);
        EXPECT_EQ(px, 7);
    }
    // Neighbouring slots are untouched.
    EXPECT_EQ(layer->tileX[0], 0);
    EXPECT_EQ(layer->tileX[299], 0);
    EXPECT_EQ(layer->alpha[299], 255);
}

TEST_F(PictureLayerTest, RemoveForgetsTheHandleAndKeepsTheSettings) {
    layer->image[8] = 12345;  // a handle the kit does not know
    layer->setPosition(8, 4, 4);
    layer->setAlpha(8, 77);
    layer->remove(8);
    EXPECT_EQ(layer->image[8], 0);
    EXPECT_EQ(layer->tileX[8], 4);
    EXPECT_EQ(layer->alpha[8], 77);
}
