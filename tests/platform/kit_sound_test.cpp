// Sounds and music in a headless run: dummy audio and the logs.
#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/kit_fixture.h"
#include "platform/music_fixture.h"
#include "support/midi_writer.h"
#include "support/wav_writer.h"

namespace {

using testsupport::showFrames;
using testsupport::waitForMusic;
using testsupport::waitForSilence;

int openFiles() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) ++count;
        ::closedir(dir);
    }
    return count;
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

TEST_F(HeadlessKit, FailedLoadsLeaveNoFileOpen) {
    // Damaged files of four bytes: SDL_mixer once kept such a sound's file
    // open on every failed load, so a map that loads one leaked a file per
    // visit until nothing could be opened any more.
    const std::pair<const char*, std::string> damaged[] = {
        {"x.wav", "OggS"}, {"y.wav", std::string(4, '\0')}, {"z.wav", "MThd"}, {"w.ogg", "RIFF"}, {"v.mid", "abcd"},
    };
    for (const auto& [name, bytes] : damaged)
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), {bytes.begin(), bytes.end()}));
    auto loadAll = [&] {
        for (const auto& [name, bytes] : damaged) {
            EXPECT_EQ(KitLoadSound(dir.file(name).c_str()), -1) << name;
            KitPlayMusic(dir.file(name).c_str(), 3);
            showFrames(30);
        }
        KitStopMusic();
    };
    loadAll();  // whatever the first loads open for good (libraries) is open now
    const int before = openFiles();
    for (int round = 0; round < 5; ++round) loadAll();
    EXPECT_EQ(openFiles(), before);
    EXPECT_FALSE(kit::musicPlaying());
}

TEST_F(HeadlessKit, MidiPlaysSilentlyWithoutReadingTheSoundFont) {
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), testsupport::midiFile({testsupport::midiTune(0, 19, 2)})));
    KitPlayMusic(dir.file("Tune.MID").c_str(), 3);
    ASSERT_TRUE(waitForMusic());
    showFrames(400);  // longer than the tune: still going round
    EXPECT_TRUE(kit::musicPlaying());
    EXPECT_LT(kit::musicLatencyMs(), 0);  // nothing was heard: no sound font
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());

    KitPlayMusic(dir.file("tune.mid").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    EXPECT_TRUE(waitForSilence());  // played once, it ends by itself
}

TEST_F(HeadlessKit, LoopedMidiThatCannotBePlayedEnds) {
    // Each would keep the synthesizer reading it again inside the audio
    // callback for ever if it were simply looped.
    const std::pair<const char*, testsupport::MidiBytes> cases[] = {
        {"damaged.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 50}},
        {"empty.mid", testsupport::midiFile({{}})},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(testsupport::writeBytes(dir.file(name), bytes));
        KitPlayMusic(dir.file(name).c_str(), 3);
        showFrames(100);
        EXPECT_TRUE(waitForSilence()) << name;
    }
    ASSERT_TRUE(testsupport::writeBytes(dir.file("tune.mid"), testsupport::midiFile({testsupport::midiTune(0, 0, 2)})));
    KitPlayMusic(dir.file("tune.mid").c_str(), 3);
    EXPECT_TRUE(waitForMusic());  // the synthesizer is free for the next piece
}

TEST_F(HeardMusic, MidiIsHeardAndGivesWayToTheNextPiece) {
    using testsupport::midiFile;
    using testsupport::midiTune;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("organ.mid"), midiFile({midiTune(0, 19, 4), midiTune(9, 0, 4)})));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("strings.mid"), midiFile({midiTune(1, 48, 4)})));
    ASSERT_TRUE(testsupport::writeWav(dir.file("jingle.wav"), testsupport::squareTone(100)));

    KitPlayMusic(dir.file("organ.mid").c_str(), 3);
    ASSERT_TRUE(waitUntilHeard());
    EXPECT_TRUE(kit::musicPlaying());

    // Asked for while the one before still loads, only the last piece plays.
    KitPlayMusic(dir.file("strings.mid").c_str(), 3);
    KitPlayMusic(dir.file("jingle.wav").c_str(), 1);
    ASSERT_TRUE(waitForMusic());
    EXPECT_LT(kit::musicLatencyMs(), 0);  // the WAV plays, not the MIDI piece
    EXPECT_TRUE(waitForSilence());

    KitPlayMusic(dir.file("strings.mid").c_str(), 1);
    ASSERT_TRUE(waitUntilHeard());
    KitStopMusic();
    EXPECT_FALSE(kit::musicPlaying());
}
