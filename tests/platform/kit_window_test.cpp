// The window backend, run on SDL's dummy video and audio drivers: start,
// draw, show, pump events, wait for a sound, close.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

TEST(KitWindow, RunsAndClosesLikeTheGame) {
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeWav(dir.file("short.wav"), testsupport::squareTone(150)));
    ASSERT_TRUE(testsupport::writeWav(dir.file("long.wav"), testsupport::squareTone(5000)));
    // Never a real window or sound card in a test.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit::useWindow();
    KitSetWindowCaption("Tormelin");
    ChangeWindowMode(1);
    KitSetScreenMode(640, 480, 16, -1);
    ASSERT_EQ(KitInit(), 0);
    KitSetDrawTarget(-2);
    KitSetTransparentColor(0, 255, 0);

    KitClearScreen();
    KitDrawBox(0, 0, 10, 10, KitMakeColor(255, 0, 0), 1);
    EXPECT_EQ(kit::backBufferPixel(5, 5), 0xFF0000u);
    KitFlipScreen();
    EXPECT_EQ(KitProcessMessages(), 0);
    EXPECT_EQ(KitGetPadState(0x1001), 0);
    EXPECT_EQ(KitIsKeyDown(KIT_KEY_ESCAPE), 0);
    int r = KitRandom(5);
    EXPECT_TRUE(r >= 0 && r <= 5);

    // A sound played to its end holds the caller for about its length.
    int shortSound = KitLoadSound(dir.file("short.wav").c_str());
    int longSound = KitLoadSound(dir.file("long.wav").c_str());
    if (shortSound > 0) {
        uint32_t start = KitGetMillis(0);
        KitPlaySound(shortSound, 0, 1);
        EXPECT_GE(KitGetMillis(0) - start, 100u);
    }
    // Closing the window ends that wait at once, and the game hears of it.
    kit::requestClose();
    uint32_t start = KitGetMillis(0);
    KitPlaySound(longSound, 0, 1);
    EXPECT_LT(KitGetMillis(0) - start, 2000u);
    EXPECT_NE(KitProcessMessages(), 0);

    uint32_t before = KitGetMillis(0);
    KitDelay(20);
    EXPECT_GE(KitGetMillis(0) - before, 15u);
    KitEnd();
    KitEnd();  // a second shut-down does nothing
}

TEST(KitWindow, FailsToStartWithoutAVideoDriver) {
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    kit::useWindow();
    EXPECT_EQ(KitInit(), -1);
    // Nothing was started, and nothing breaks.
    EXPECT_EQ(KitLoadImage("title.bmp"), -1);
    EXPECT_EQ(KitLoadSound("carsol.wav"), -1);
    KitDrawBox(0, 0, 10, 10, KitMakeColor(255, 255, 255), 1);
    KitDrawTextFormat(0, 0, KitMakeColor(255, 255, 255), "%s", "abc");
    KitFlipScreen();
    EXPECT_EQ(kit::backBufferPixel(0, 0), 0u);
    KitEnd();
}
