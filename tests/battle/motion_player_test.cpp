/*
 * Drives MotionPlayer frame by frame against three sprites: right, left and a shared effect
 * sprite. All three are cut from the same 4 x 4 white sheet and drawn 8 x 8, and the left one is
 * mirrored. The player advances tick once per drawFrame call, with three ticks per frame. Each
 * frame places the acting robot and the effect, draws after-images, and plays sounds and flashes.
 * The tests read screen pixels, sprite fields and the headless sound log, and they check clamping
 * of out-of-range motion values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "battle/mascot_sprite.h"
#include "battle/motion_player.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"
#include "support/wav_writer.h"

namespace {

constexpr unsigned kWhite = 0xFFFFFF;

// Robots and the effect are 4 x 4 white cells, drawn 8 x 8; the motion
// under test is motion 7.
class MotionPlayerTest : public HeadlessTest {
protected:
    std::unique_ptr<MotionPlayer> player = std::make_unique<MotionPlayer>();
    MascotSprite right{}, left{}, effect{};
    Motion* m = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(testsupport::writeBmp("Bmascot1.bmp", 4, 4, kWhite));
        ASSERT_TRUE(testsupport::writeWav("Bsound3.wav", testsupport::squareTone(20)));
        // Clears and then reloads the battle sounds, so the Bsound3.wav written just above is
        // among them.
        clearBattleSounds();
        loadBattleSounds();
        for (MascotSprite* s : {&right, &left, &effect}) {
            s->init();
            s->loadSheet(1);
        }
        left.setMirror(1);
        player->init();
        player->attachSprites(&right, &left, &effect);
        player->setEffectsEnabled(1);
        m = &player->motions[7];
    }

    // Draws the frame that `tick` selects onto a black screen.
    void drawAtTick(int tick) {
        KitClearScreen();
        player->tick = tick;
        player->drawFrame();
    }

    // Repeats one byte in all three channels, so grey(175) is 0xAFAFAF.
    static unsigned grey(int b) { return static_cast<unsigned>(b) * 0x010101u; }
};

}  // namespace

// A length of 0 means a single frame, which finishes after three calls. On the fourth call, tick
// is held at 3 and frame 0 plays its sound again, which makes four log entries. Motion 8 has
// default length 30, so frames 0..30 take 31 * 3 = 93 calls.
TEST_F(MotionPlayerTest, EachFrameLastsThreeCallsAndTheLastFrameIsHeld) {
    m->length = 0;
    m->sound[0] = 3;
    player->start(7);
    player->drawFrame();
    player->drawFrame();
    EXPECT_EQ(player->isFinished(), 0);
    player->drawFrame();
    EXPECT_EQ(player->isFinished(), 1);
    player->drawFrame();  // over: frame 0 again, its sound again
    EXPECT_EQ(player->tick, 3);
    ASSERT_EQ(kit::soundLog().size(), 4u);
    EXPECT_EQ(kit::soundLog()[3].file, "Bsound3.wav");

    player->start(8);  // the default motion: frames 0..30
    int calls = 0;
    while (!player->isFinished() && calls < 1000) {
        player->drawFrame();
        ++calls;
    }
    EXPECT_EQ(calls, 93);
}

TEST_F(MotionPlayerTest, ArgumentsAreClamped) {
    player->start(400);
    EXPECT_EQ(player->motion, 299);
    player->start(-4);
    EXPECT_EQ(player->motion, 0);
    player->setSide(5);
    EXPECT_EQ(player->side, 1);
    player->setEffectsEnabled(-2);
    EXPECT_EQ(player->effectsEnabled, 0);
}

// On side 0 the right robot acts around x 480, so actorX 30 puts it at 510 and effectX 50 puts the
// effect at 530. On side 1 the left robot acts around 160 and x is negated, giving 130 and 110,
// with the effect mirrored. Y values are offsets from 240.
TEST_F(MotionPlayerTest, SidePlacesTheActorAndMirrorsTheEffect) {
    m->actorCell[0] = 0;
    m->actorX[0] = 30;
    m->actorY[0] = -20;
    m->effectCell[0] = 0;
    m->effectX[0] = 50;
    struct Case {
        int side;
        MascotSprite* actor;
        int actorX, effectX, mirror;
    };
    const Case cases[] = {{0, &right, 510, 530, 0}, {1, &left, 130, 110, 1}};
    for (const Case& c : cases) {
        player->setSide(c.side);
        player->start(7);
        player->drawFrame();
        EXPECT_EQ(c.actor->x, c.actorX) << c.side;
        EXPECT_EQ(c.actor->y, 220) << c.side;
        EXPECT_EQ(c.actor->cell, 0) << c.side;
        EXPECT_EQ(effect.x, c.effectX) << c.side;
        EXPECT_EQ(effect.y, 240) << c.side;
        EXPECT_EQ(effect.mirror, c.mirror) << c.side;
    }
}

// The robot moves 20 pixels per frame from x 480, and after-images trail it. At frame 5 with a
// count of 3, frame 5 is drawn white at 580, frame 4 at grey(175) and frame 3 at grey(135). Frame
// 2 at 520 is not drawn. Hiding the left robot keeps it off these pixels.
TEST_F(MotionPlayerTest, AfterImagesTrailTheActorDarkerEachStep) {
    player->zanzou[7] = 3;
    m->length = 10;
    for (int f = 0; f <= 10; ++f) {
        m->actorCell[f] = 0;
        m->actorX[f] = 20 * f;
    }
    left.setCell(-1);
    player->setSide(0);
    player->start(7);

    drawAtTick(3);  // frame 1: images of frames 1 and 0
    EXPECT_EQ(pixel(500, 240), kWhite);
    EXPECT_EQ(pixel(480, 240), grey(175));
    EXPECT_EQ(pixel(460, 240), 0u);

    drawAtTick(15);  // frame 5: images of frames 5, 4 and 3
    EXPECT_EQ(pixel(580, 240), kWhite);
    EXPECT_EQ(pixel(560, 240), grey(175));
    EXPECT_EQ(pixel(540, 240), grey(135));
    EXPECT_EQ(pixel(520, 240), 0u);
}

// On side 1 the effect moves from 160 by -20 per frame. At frame 2 with effects off, only its
// after-images remain: frame 2 at 120 drawn at grey(215), and frame 1 at 140. There is also no
// flash and no sound. The other robot is drawn where it stands.
TEST_F(MotionPlayerTest, DisabledEffectsKeepOnlyTheEffectsAfterImages) {
    player->zanzou[7] = 2;
    for (int f = 0; f <= 30; ++f) {
        m->effectCell[f] = 0;
        m->effectX[f] = 20 * f;
    }
    m->sound[2] = 3;
    m->flash[2] = 1;
    right.setCell(0);
    right.setPosition(100, 100);  // the other side's robot, drawn where it stands
    player->setSide(1);           // the actor (left) has cell -1 in every frame
    player->start(7);

    player->setEffectsEnabled(0);
    drawAtTick(6);  // frame 2
    EXPECT_EQ(pixel(120, 240), grey(215));  // frame 2 only as its after-image
    EXPECT_EQ(pixel(140, 240), grey(175));
    EXPECT_EQ(pixel(160, 240), 0u);         // no actor
    EXPECT_EQ(pixel(100, 100), kWhite);
    EXPECT_EQ(pixel(10, 10), 0u);           // no flash
    EXPECT_TRUE(kit::soundLog().empty());

    player->setEffectsEnabled(1);
    drawAtTick(6);
    EXPECT_EQ(pixel(10, 10), kWhite);
    ASSERT_EQ(kit::soundLog().size(), 1u);
}

// Lengths of 0 or less finish after one frame (3 calls), and lengths of 299 or more stop at frame
// 299 (900 calls). Sound 999, extreme coordinates and a huge after-image count must not play
// anything. The draw after each finish exercises the held last frame.
TEST_F(MotionPlayerTest, DamagedValuesStayInsideTheTables) {
    struct Case {
        int length;
        int callsToFinish;
    };
    const Case cases[] = {{-7, 3}, {0, 3}, {299, 900}, {5000, 900}, {INT_MAX, 900}};
    for (const Case& c : cases) {
        m->length = c.length;
        m->sound[0] = 999;
        m->actorCell[0] = 0;
        m->actorX[0] = INT_MAX;
        m->effectX[0] = INT_MIN;
        player->zanzou[7] = INT_MAX;
        player->start(7);
        int calls = 0;
        while (!player->isFinished() && calls < 2000) {
            player->drawFrame();
            ++calls;
        }
        EXPECT_EQ(calls, c.callsToFinish) << c.length;
        player->drawFrame();
    }
    EXPECT_TRUE(kit::soundLog().empty());
}
