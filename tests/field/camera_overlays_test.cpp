/*
 * Checks the camera, the fade overlay and the light overlay with plain values, with no drawing.
 * The camera cases trace how setPosition clamps the view to the map, how reset and setMapSize
 * bound the map size, how moveBy and toScreen do plain arithmetic that wraps on overflow, and how
 * rectToScreen decides whether a rectangle touches the 640 x 480 screen. The fade case counts the
 * steps of a fade to black, and the light case checks that set keeps its values as given.
 */
#include <gtest/gtest.h>

#include "field/camera.h"
#include "field/fade_overlay.h"
#include "field/light_overlay.h"

namespace {

// Each test camera starts from reset and then gets the map size, since setPosition clamps against
// that size.
Camera cameraOnMap(int width, int height) {
    Camera camera{};
    camera.reset();
    camera.setMapSize(width, height);
    return camera;
}

}  // namespace

// The clamp range is 0 to map size minus the 640 x 480 screen: 1600 - 640 = 960 and 1280 - 480 =
// 800, so -50 becomes 0 and 10000 becomes 800.
TEST(CameraTest, SetPositionKeepsTheScreenInsideTheMap) {
    struct Case {
        int mapW, mapH, x, y, wantX, wantY;
    };
    const Case cases[] = {
        {1600, 1280, -50, 10000, 0, 800},   // 50 x 40 tiles
        {1600, 1280, 500, 300, 500, 300},   // inside: unchanged
        {1600, 1280, 960, 800, 960, 800},   // the far corner itself
        {640, 480, 123, -7, 0, 0},          // one screen: only (0, 0)
        {3200, 3200, 16, 96, 16, 96},
    };
    for (const Case& c : cases) {
        Camera camera = cameraOnMap(c.mapW, c.mapH);
        camera.setPosition(c.x, c.y);
        EXPECT_EQ(camera.x, c.wantX) << c.mapW << "x" << c.mapH << " at " << c.x;
        EXPECT_EQ(camera.y, c.wantY) << c.mapW << "x" << c.mapH << " at " << c.y;
    }
}

TEST(CameraTest, ResetAndMapSizeClamp) {
    Camera camera{};
    camera.x = 77;
    camera.reset();
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera.y, 0);
    EXPECT_EQ(camera.mapWidth, 640);
    EXPECT_EQ(camera.mapHeight, 480);
    camera.setPosition(300, 300);
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera.y, 0);

    // A width of 7000 is capped at 6400 and a height of -5 is raised to 0.
    camera.setMapSize(7000, -5);
    EXPECT_EQ(camera.mapWidth, 6400);
    EXPECT_EQ(camera.mapHeight, 0);
    // The low bound wins when the map is shorter than the screen.
    camera.setPosition(10, 10);
    // A map height of 0 puts the far bound at 0 - 480 = -480, and setPosition returns that bound
    // for a requested y of 10.
    EXPECT_EQ(camera.y, -480);
}

TEST(CameraTest, MoveByIsNotClampedAndToScreenSubtracts) {
    Camera camera = cameraOnMap(640, 480);
    camera.moveBy(5, 0);
    EXPECT_EQ(camera.x, 5);
    camera.moveBy(-10, -3);
    EXPECT_EQ(camera.x, -5);
    EXPECT_EQ(camera.y, -3);

    camera.x = 100;
    camera.y = 50;
    int px = 64, py = 96;
    // toScreen subtracts the camera position: 64 - 100 = -36 and 96 - 50 = 46.
    camera.toScreen(px, py);
    EXPECT_EQ(px, -36);
    EXPECT_EQ(py, 46);

    // Moves wrap around the int range, so moving back always returns.
    camera.moveBy(2147483647, -2147483647 - 1);
    // Two moves of INT_MAX add 2^32 - 2, which is -2 modulo 2^32, so x goes from 100 to 98. Two
    // moves of INT_MIN add 2^32, so y stays at 50.
    camera.moveBy(2147483647, -2147483647 - 1);
    EXPECT_EQ(camera.x, 98);
    EXPECT_EQ(camera.y, 50);
    for (int i = 0; i < 3; ++i) camera.moveBy(1000000000, 0);
    for (int i = 0; i < 3; ++i) camera.moveBy(-1000000000, 0);
    EXPECT_EQ(camera.x, 98);
}

TEST(CameraTest, RectanglesOffTheScreenAreNotPlaced) {
    struct Case {
        int cameraX, left, width;
        bool shown;
        int screenLeft;
    } cases[] = {
        {0, 100, 48, true, 100},
        {0, -47, 48, true, -47},   // one column on the screen
        {0, -48, 48, false, 0},
        {0, 640, 48, false, 0},
        {0, 700, -61, true, 700},  // mirrored: spans 639..700
        {2147483647, 152, 48, false, 0},
        {-2147483647 - 1, 152, 48, false, 0},
        {-2147483647 - 1, 2147483647, 48, false, 0},
    };
    // A rectangle counts as shown when any of its columns lands in 0..639. Left -47 with width 48
    // covers columns -47..0, so it is shown, while -48 ends at -1 and is not.
    for (const Case& c : cases) {
        Camera camera = cameraOnMap(640, 480);
        camera.x = c.cameraX;
        int left = c.left, top = 10;
        SCOPED_TRACE(testing::Message() << c.cameraX << " " << c.left);
        EXPECT_EQ(camera.rectToScreen(left, top, c.width, 32), c.shown);
        if (c.shown) {
            EXPECT_EQ(left, c.screenLeft);
        }
    }
    Camera camera = cameraOnMap(640, 480);
    int left = 0, top = 480;
    // Rows work the same way: top 480 is past row 479, and top -31 with height 32 still reaches
    // row 0.
    EXPECT_FALSE(camera.rectToScreen(left, top, 48, 32));
    top = -31;
    EXPECT_TRUE(camera.rectToScreen(left, top, 48, 32));
}

// Each step adds 20 to the level. alpha() follows the level but is capped at 255, and isDone turns
// 1 only at level 600, which is thirty steps.
TEST(FadeOverlayTest, StepsDarkenAndFinishAfterThirtySteps) {
    FadeOverlay fade{};
    fade.level = 99;
    fade.start();
    EXPECT_EQ(fade.level, 0);
    for (int i = 0; i < 12; ++i) fade.step();
    EXPECT_EQ(fade.alpha(), 240);
    fade.step();
    EXPECT_EQ(fade.alpha(), 255);  // 260, fully black
    for (int i = 13; i < 29; ++i) fade.step();
    EXPECT_EQ(fade.level, 580);
    EXPECT_EQ(fade.isDone(), 0);
    fade.step();
    EXPECT_EQ(fade.level, 600);
    EXPECT_EQ(fade.isDone(), 1);
    EXPECT_EQ(fade.alpha(), 255);
    fade.reset();
    EXPECT_EQ(fade.level, 0);
    EXPECT_EQ(fade.isDone(), 0);
}

TEST(LightOverlayTest, SetStoresValuesUnchangedAndClearZeroes) {
    LightOverlay light{};
    light.set(300, -4, 7, 128);
    EXPECT_EQ(light.red, 300);
    EXPECT_EQ(light.green, -4);
    EXPECT_EQ(light.blue, 7);
    EXPECT_EQ(light.alpha, 128);
    light.clear();
    EXPECT_EQ(light.red + light.green + light.blue + light.alpha, 0);
}
