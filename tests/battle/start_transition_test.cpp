#include <gtest/gtest.h>

#include "app/sound.h"
#include "battle/battle_start_transition.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/headless_fixture.h"
#include "support/wav_writer.h"

namespace {

constexpr unsigned kGrey = 0x404040;
constexpr unsigned kWhite = 0xFFFFFF;

class StartTransitionTest : public HeadlessTest {
protected:
    BattleStartTransition transition{};

    // One update over a grey "field".
    void update() {
        KitDrawBox(0, 0, 640, 480, KitMakeColor(0x40, 0x40, 0x40), 1);
        transition.update();
    }
};

}  // namespace

TEST_F(StartTransitionTest, SoundFlashesThenStripesInFiftyUpdates) {
    ASSERT_TRUE(testsupport::writeWav("bstart.wav", testsupport::squareTone(20)));
    loadSoundEffects();
    transition.init();
    EXPECT_EQ(transition.state, 1);
    transition.restart();

    for (int n = 1; n <= 50; ++n) {
        update();
        SCOPED_TRACE(n);
        bool white = (n >= 2 && n <= 4) || (n >= 9 && n <= 12) || (n >= 17 && n <= 21);
        if (n <= 21) {
            EXPECT_EQ(pixel(320, 240), white ? kWhite : kGrey);
        } else {
            int length = 24 * (n - 21);
            EXPECT_EQ(pixel(0, 240), 0u);                           // every stripe starts at its edge
            EXPECT_EQ(pixel(639, 250), length >= 640 ? 0u : kGrey);  // an even stripe reaching the right
        }
        EXPECT_EQ(transition.isDone(), n == 50 ? 1 : 0);
        if (n == 21) {
            EXPECT_EQ(transition.state, 2);  // the last flash ended in a white frame
        }
        if (n == 22) {
            // Stripe 0 grows from the left over rows 0..19, stripe 1 from the right over 20..39.
            EXPECT_EQ(pixel(23, 19), 0u);
            EXPECT_EQ(pixel(24, 0), kGrey);
            EXPECT_EQ(pixel(616, 20), 0u);
            EXPECT_EQ(pixel(639, 39), 0u);
            EXPECT_EQ(pixel(615, 39), kGrey);
            EXPECT_EQ(pixel(0, 20), kGrey);
        }
    }
    ASSERT_EQ(kit::soundLog().size(), 1u);
    EXPECT_EQ(kit::soundLog()[0].file, "bstart.wav");
}
