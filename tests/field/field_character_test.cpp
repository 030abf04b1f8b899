/*
 * Drives a FieldCharacter through its public methods. The fixture resets it before and after each
 * test. The tests cover the clamping of tile, direction and mascot, the case-sensitive visibility
 * switch, and stepping a move tile by tile. They also cover the walk animation frames, the drawing
 * rectangles of the upper and lower halves, centring a camera, the walk-in and walk-out effects,
 * and cutting a label to fit a 64-byte buffer.
 */
#include <gtest/gtest.h>

#include "field/camera.h"
#include "field/field_character.h"

class FieldCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = FieldCharacter{};
        c.reset();
    }
    void TearDown() override { c.reset(); }
    FieldCharacter c{};
};

// A tile column of 300 lands on 9568 = 299 * 32, so the column is capped at 299 and -1 is raised
// to 0. A direction of 7 is capped at 3 and -2 is raised to 0.
TEST_F(FieldCharacterTest, SettersClampOnEntry) {
    c.setTile(300, -1);
    EXPECT_EQ(c.x, 9568);
    EXPECT_EQ(c.y, 0);
    c.setDirection(7);
    EXPECT_EQ(c.getDirection(), 3);
    c.setDirection(-2);
    EXPECT_EQ(c.getDirection(), 0);
    c.setMascot(1000);
    EXPECT_EQ(c.getMascot(), 299);

    // setVisible only acts on exactly "ON" or "OFF". Any other spelling leaves the flag as it was.
    c.setVisible("on");  // lower case: nothing
    EXPECT_EQ(c.isVisible(), 0);
    c.setVisible("ON");
    EXPECT_EQ(c.isVisible(), 1);
    c.setVisible("Off");
    EXPECT_EQ(c.isVisible(), 1);
    c.setVisible("OFF");
    EXPECT_EQ(c.isVisible(), 0);
}

// Tile (1, 1) is pixel (32, 32). Direction 0 moves up, 1 right, 2 down and 3 left, and a step of
// one tile takes 32 / speed frames.
TEST_F(FieldCharacterTest, AStepCoversOneTileAtSpeedsThatDivideThirtyTwo) {
    struct Case {
        int direction, speed, frames, endX, endY;
    };
    const Case cases[] = {
        {1, 4, 8, 64, 32}, {3, 8, 4, 0, 32}, {0, 4, 8, 32, 0}, {2, 8, 4, 32, 64}};
    for (const Case& t : cases) {
        c.reset();
        c.setVisible("ON");
        c.setTile(1, 1);
        c.walkCounter = 28;
        c.startMove(t.direction, t.speed);
        ASSERT_EQ(c.isMoving(), 1);
        for (int i = 1; i < t.frames; ++i) EXPECT_EQ(c.step(), 1) << "frame " << i;
        EXPECT_EQ(c.step(), 0);
        EXPECT_EQ(c.isMoving(), 0);
        EXPECT_EQ(c.x, t.endX);
        EXPECT_EQ(c.y, t.endY);
        // The walk counter goes up once per frame and wraps modulo 32: starting at 28, 8 frames
        // give 36 % 32 = 4.
        EXPECT_EQ(c.walkCounter, (28 + t.frames) % 32);  // wraps after 31
        EXPECT_EQ(c.step(), 0);  // nothing under way
    }
}

TEST_F(FieldCharacterTest, StartMoveNeedsAVisibleCharacterOnATile) {
    c.setTile(1, 1);
    c.startMove(1, 4);  // hidden: nothing, not even the speed
    EXPECT_EQ(c.isMoving(), 0);
    EXPECT_EQ(c.speed, 0);

    c.setVisible("ON");
    c.startMove(1, 4);
    c.step();
    EXPECT_EQ(c.x, 36);
    // One step at speed 4 left x at 36. The new speed 2 covers the remaining 28 pixels in 14
    // frames, counting the last step that returns 0, and the direction stays 1.
    c.startMove(2, 2);  // between tiles: only the speed changes
    EXPECT_EQ(c.direction, 1);
    EXPECT_EQ(c.speed, 2);
    int frames = 1;
    while (c.step() && frames < 100) ++frames;
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(c.x, 64);
    EXPECT_EQ(c.y, 32);
}

TEST_F(FieldCharacterTest, WalkAnimationColumnsAndStopWalk) {
    // The walk column is taken from walkCounter / 8, so each of the four poses lasts 8 frames.
    const int columns[4] = {1, 0, 1, 2};
    for (int counter = 0; counter < 32; ++counter) {
        c.walkCounter = counter;
        EXPECT_EQ(c.walkColumn(), columns[counter / 8]) << counter;
    }
    c.direction = 1;
    c.walkCounter = 8;
    // The expected frames fit upper = direction * 6 + column and lower = upper + 3: with direction
    // 1 and column 0 this gives 6 and 9.
    EXPECT_EQ(c.upperFrame(), 6);
    EXPECT_EQ(c.lowerFrame(), 9);
    // stopWalk keeps advancing the counter until it reaches a standing pose, then leaves it there.
    // From 8 it stops at 16, and from 31 it wraps to 0.
    for (int i = 0; i < 8; ++i) c.stopWalk();
    EXPECT_EQ(c.walkCounter, 16);
    c.stopWalk();
    EXPECT_EQ(c.walkCounter, 16);  // standing pose: stays
    c.walkCounter = 31;
    c.stopWalk();
    EXPECT_EQ(c.walkCounter, 0);
}

TEST_F(FieldCharacterTest, HalvesAreDrawnAboveAndOnTheTile) {
    c.x = 64;
    c.y = 64;
    c.direction = 2;
    c.big = 1;
    EXPECT_EQ(c.upperFrame(), 13);
    EXPECT_EQ(c.lowerFrame(), 16);
    // A big character is 96 x 64 per half, centred on the tile: 64 - 16 = 48 and 64 - 64 = 0.
    FieldCharacter::Rect upper = c.upperRect();
    FieldCharacter::Rect lower = c.lowerRect();
    EXPECT_EQ(upper.left, 48);
    EXPECT_EQ(upper.top, 0);
    EXPECT_EQ(upper.width, 96);
    EXPECT_EQ(upper.height, 64);
    EXPECT_EQ(lower.left, 48);
    EXPECT_EQ(lower.top, 64);
    EXPECT_EQ(lower.width, 96);
    EXPECT_EQ(lower.height, 64);

    c.big = 0;
    c.stretchX = -14;
    c.stretchY = 36;
    c.offsetY = -320;
    upper = c.upperRect();
    lower = c.lowerRect();
    // A stretch of -14 narrows the width to 34 and shifts the left edge by 7. A stretch of 36 adds
    // 18 to each half's height and moves the lower half down by 18, and offsetY moves both halves
    // up by 320.
    EXPECT_EQ(upper.left, 64 - 8 + 7);
    EXPECT_EQ(upper.width, 48 - 14);
    EXPECT_EQ(upper.top, 64 - 32 - 320);
    EXPECT_EQ(upper.height, 32 + 18);
    EXPECT_EQ(lower.top, 64 + 18 - 320);
    EXPECT_EQ(lower.height, 32 + 18);
}

TEST_F(FieldCharacterTest, CentreCameraPutsTheTileCentreOnTheScreenCentre) {
    Camera camera{};
    camera.reset();
    camera.setMapSize(3200, 3200);
    c.x = 320;
    c.y = 320;
    // The tile centre (336, 336) goes to the screen centre: 336 - 320 = 16 and 336 - 240 = 96. A
    // big character's centre is 16 pixels further on, which gives 32 and 112.
    c.centreCamera(camera);
    EXPECT_EQ(camera.x, 16);
    EXPECT_EQ(camera.y, 96);
    c.big = 1;
    c.centreCamera(camera);
    EXPECT_EQ(camera.x, 32);
    EXPECT_EQ(camera.y, 112);
    c.x = 0;
    c.y = 0;
    c.centreCamera(camera);
    // For a character at (0, 0), the result is clamped to the map's start.
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera.y, 0);
}

TEST_F(FieldCharacterTest, WalkInTakesThirtyTwoFramesAndEndsAtRest) {
    // Walk-in starts high and squashed. Over 32 steps the drop reaches 0 by step 20 and the width
    // by step 28, and all three values are 0 at the end.
    c.startEffect(FieldCharacter::kWalkIn);
    EXPECT_EQ(c.offsetY, -320);
    EXPECT_EQ(c.stretchX, -32);
    EXPECT_EQ(c.stretchY, 16);
    for (int frame = 1; frame <= 31; ++frame) {
        c.stepEffect();
        EXPECT_EQ(c.isEffectDone(), 0) << frame;
        if (frame == 20) {
            EXPECT_EQ(c.offsetY, 0);
        }
        if (frame == 28) {
            EXPECT_EQ(c.stretchX, 0);
            EXPECT_EQ(c.stretchY, -16);
        }
    }
    c.stepEffect();
    EXPECT_EQ(c.isEffectDone(), 1);
    EXPECT_EQ(c.stretchX, 0);
    EXPECT_EQ(c.stretchY, 0);
    EXPECT_EQ(c.offsetY, 0);
}

TEST_F(FieldCharacterTest, WalkOutTakesTwentyFourFramesAndKeepsItsFinalShape) {
    // Walk-out ends after 24 steps on the same shape that the rectangle test uses (-14, 36, -320),
    // and it stays there.
    c.startEffect(FieldCharacter::kWalkOut);
    for (int frame = 1; frame <= 23; ++frame) {
        c.stepEffect();
        EXPECT_EQ(c.isEffectDone(), 0) << frame;
    }
    c.stepEffect();
    EXPECT_EQ(c.isEffectDone(), 1);
    EXPECT_EQ(c.stretchX, -14);
    EXPECT_EQ(c.stretchY, 36);
    EXPECT_EQ(c.offsetY, -320);

    // A reset clears the shape but keeps the effect kind and the speed.
    c.speed = 8;
    c.reset();
    EXPECT_EQ(c.stretchX, 0);
    EXPECT_EQ(c.offsetY, 0);
    EXPECT_EQ(c.effect, FieldCharacter::kWalkOut);
    EXPECT_EQ(c.speed, 8);
}

TEST_F(FieldCharacterTest, LabelsAreCutToSixtyThreeBytes) {
    const std::string longLabel(80, 'a');
    // The label keeps 63 bytes, leaving room in the 64-byte buffer for the terminating zero.
    c.setEventLabel(longLabel.c_str());
    char out[64];
    c.getEventLabel(out);
    EXPECT_EQ(std::string(out), std::string(63, 'a'));
}
