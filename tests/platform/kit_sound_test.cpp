// Sounds and music in a headless run: dummy audio and the logs.
#include <unistd.h>

#include "platform/kit_fixture.h"
#include "support/wav_writer.h"

namespace {

// Shows frames until the music plays, for at most about five seconds.
bool waitForMusic() {
    for (int i = 0; i < 500 && !kit::musicPlaying(); ++i) {
        KitFlipScreen();
        ::usleep(10000);
    }
    return kit::musicPlaying();
}

}  // namespace

TEST_F(HeadlessKit, SoundsAreLoggedByTheNameTheyWereLoadedWith) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("carsol.wav"), testsupport::squareTone(50)));
    const std::string asNamed = dir.file("Carsol.WAV");
    int sound = KitLoadSound(asNamed.c_str());
    ASSERT_GT(sound, 0);
    KitPlaySound(sound, 1, 1);
    KitFlipScreen();
    KitFlipScreen();
    KitPlaySound(sound, 1, 1);
    KitPlaySound(sound, 0, 1);  // played to its end: a headless run does not wait
    ASSERT_EQ(kit::soundLog().size(), 3u);
    EXPECT_EQ(kit::soundLog()[0].frame, 1);
    EXPECT_EQ(kit::soundLog()[0].file, asNamed);
    EXPECT_EQ(kit::soundLog()[1].frame, 3);
    EXPECT_EQ(kit::soundLog()[2].frame, 3);

    KitDeleteSound(sound);
    for (int bad : {0, -1, sound}) {
        KitPlaySound(bad, 1, 1);
        KitDeleteSound(bad);
    }
    EXPECT_EQ(kit::soundLog().size(), 3u);
}

TEST_F(HeadlessKit, SoundHandlesAndFailedLoads) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("a.wav"), testsupport::squareTone(10)));
    int a = KitLoadSound(dir.file("a.wav").c_str());
    int b = KitLoadSound(dir.file("a.wav").c_str());
    EXPECT_GE(a, 1);
    EXPECT_GT(b, a);
    EXPECT_EQ(KitLoadSound(dir.file("missing.wav").c_str()), -1);
    ASSERT_TRUE(testsupport::writeBmp(dir.file("picture.wav"), 2, 2, 0u));
    EXPECT_EQ(KitLoadSound(dir.file("picture.wav").c_str()), -1);
    EXPECT_EQ(KitLoadSound(nullptr), -1);
}

TEST_F(HeadlessKit, MusicStartsAreLoggedWithTheirType) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("title.wav"), testsupport::squareTone(100)));
    KitPlayMusic(dir.file("TITLE.wav").c_str(), 3);
    KitFlipScreen();
    KitStopMusic();
    KitPlayMusic(dir.file("missing.mid").c_str(), 1);
    KitStopMusic();
    ASSERT_EQ(kit::musicLog().size(), 2u);
    EXPECT_EQ(kit::musicLog()[0].frame, 1);
    EXPECT_EQ(kit::musicLog()[0].file, dir.file("TITLE.wav"));
    EXPECT_EQ(kit::musicLog()[0].type, 3);
    EXPECT_EQ(kit::musicLog()[1].frame, 2);
    EXPECT_EQ(kit::musicLog()[1].type, 1);
}

TEST_F(HeadlessKit, MusicPlaysLoopedUntilStoppedOrReplaced) {
    ASSERT_TRUE(testsupport::writeWav(dir.file("field.wav"), testsupport::squareTone(50)));
    KitPlayMusic(dir.file("Field.WAV").c_str(), 3);
    ASSERT_TRUE(waitForMusic());
    ::usleep(200000);  // four times its length: still going round
    EXPECT_TRUE(kit::musicPlaying());
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());
    // A start followed at once by a stop plays nothing.
    KitPlayMusic(dir.file("field.wav").c_str(), 3);
    KitStopMusic();
    ::usleep(100000);
    KitFlipScreen();
    EXPECT_FALSE(kit::musicPlaying());
    // Played once, it ends by itself.
    KitPlayMusic(dir.file("field.wav").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    for (int i = 0; i < 300 && kit::musicPlaying(); ++i) ::usleep(10000);
    EXPECT_FALSE(kit::musicPlaying());
}
