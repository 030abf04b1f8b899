/*
 * Tests the named sound effects, the numbered sound slots and BgmPlayer through the headless kit's
 * sound and music logs. SetUp writes three tone files, loads the effects so "carsol" is found, and
 * empties the slots before each test.
 */
#include "app/sound.h"

#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/headless_fixture.h"
#include "support/wav_writer.h"

class SoundTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* name : {"carsol.wav", "a.wav", "b.wav"}) testsupport::writeWav(dir_ + "/" + name, testsupport::squareTone(20));
        loadSoundEffects();
        resetSoundSlots();
    }
    static size_t plays() { return kit::soundLog().size(); }
    static size_t musicStarts() { return kit::musicLog().size(); }
};

// Names match exactly: "Carsol" gives 0 and plays nothing, while a name whose file is missing
// gives -1.
TEST_F(SoundTest, NamedEffectsMatchExactly) {
    EXPECT_GT(getSoundEffect("carsol"), 0);
    EXPECT_EQ(getSoundEffect("Carsol"), 0);
    EXPECT_EQ(getSoundEffect("kettei"), -1);  // file missing: an invalid handle
    playSoundEffect("carsol");
    ASSERT_EQ(plays(), 1u);
    EXPECT_EQ(kit::soundLog().back().file, "carsol.wav");
    playSoundEffect("Carsol");
    EXPECT_EQ(plays(), 1u);
}

// Slot -5 loads into slot 0. Loading over a slot frees its old sound. Slot 100 loads nothing, and
// 100, -1 and the still empty 99 all read -1. freeSoundSlots frees the sounds, and only
// resetSoundSlots sets the handles back to -1.
TEST_F(SoundTest, SlotsLoadReplaceAndStayInRange) {
    loadSoundSlot("a.wav", -5);
    int first = getSoundSlot(0);
    EXPECT_GT(first, 0);
    loadSoundSlot("b.wav", 0);
    EXPECT_NE(getSoundSlot(0), first);
    // The replaced sound was freed: playing its old handle does nothing.
    KitPlaySound(first, 1, 1);
    EXPECT_EQ(plays(), 0u);

    loadSoundSlot("a.wav", 100);
    EXPECT_EQ(getSoundSlot(100), -1);
    EXPECT_EQ(getSoundSlot(-1), -1);
    EXPECT_EQ(getSoundSlot(99), -1);

    freeSoundSlots();
    KitPlaySound(getSoundSlot(0), 1, 1);
    EXPECT_EQ(plays(), 0u);
    resetSoundSlots();
    EXPECT_EQ(getSoundSlot(0), -1);
}

// Mode "r" starts or restarts, "c" leaves the same file playing, and an unknown mode does nothing.
// With false the file is only stored until play(), which after setOnce(1) starts it with type 1
// instead of 3.
TEST_F(SoundTest, BgmRequestModes) {
    BgmPlayer bgm;
    bgm.init();
    bgm.request("town.mid", "r", true);
    ASSERT_EQ(musicStarts(), 1u);
    EXPECT_EQ(kit::musicLog().back().file, "town.mid");
    EXPECT_EQ(kit::musicLog().back().type, 3);

    bgm.request("town.mid", "c", true);  // same file: keeps playing
    EXPECT_EQ(musicStarts(), 1u);
    bgm.request("town.mid", "x", true);  // unknown mode
    EXPECT_EQ(musicStarts(), 1u);
    bgm.request("town.mid", "r", true);  // "r" always restarts
    EXPECT_EQ(musicStarts(), 2u);

    bgm.request("win.mid", "r", false);  // only remembered
    EXPECT_EQ(musicStarts(), 2u);
    EXPECT_STREQ(bgm.file, "win.mid");
    bgm.setOnce(1);
    bgm.play();
    ASSERT_EQ(musicStarts(), 3u);
    EXPECT_EQ(kit::musicLog().back().type, 1);
}
